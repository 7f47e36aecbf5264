// The labels of list items as the renderer writes them: a numbering style's numerals and suffix
// for the item's place in its list, a bullet style's character (the styles come with the
// settings).

import { LIST_RULES } from './settings.js';

export var DEFAULT_NUMBER_TYPE = 'NUMBER_TYPE_NUMBER_DOT';
export var DEFAULT_BULLET_TYPE = 'BULLET_TYPE_ELLIPSE';

var ROMAN_NUMERALS = [[1000, 'M'], [900, 'CM'], [500, 'D'], [400, 'CD'], [100, 'C'], [90, 'XC'], [50, 'L'], [40, 'XL'],
  [10, 'X'], [9, 'IX'], [5, 'V'], [4, 'IV'], [1, 'I']];

function romanOf(count) {
  var rest = Math.min(count, 3999);
  var text = '';
  ROMAN_NUMERALS.forEach(function (numeral) {
    for (; rest >= numeral[0]; rest -= numeral[0]) {
      text += numeral[1];
    }
  });
  return text;
}

// Letters counted as digits from "A" to "Z": 26 "Z", 27 "AA".
function lettersOf(count) {
  var text = '';
  for (var rest = count; rest > 0; rest = Math.floor((rest - 1) / 26)) {
    text = String.fromCharCode(65 + (rest - 1) % 26) + text;
  }
  return text;
}

// The label of the `count`th item of a list of numbering style `type`, in the style's numerals
// and with its suffix, as the renderer writes it.
export function numberLabel(type, count) {
  var style = LIST_RULES.numbers[type] || LIST_RULES.numbers[DEFAULT_NUMBER_TYPE];
  var numerals = style.numerals;
  var body = String(count);
  if (/alpha$/.test(numerals)) {
    body = lettersOf(count);
  } else if (/roman$/.test(numerals)) {
    body = romanOf(count);
  }
  return (/^lower/.test(numerals) ? body.toLowerCase() : body) + style.suffix;
}

export function bulletLabel(type) {
  return LIST_RULES.bullets[type] || LIST_RULES.bullets[DEFAULT_BULLET_TYPE];
}
