// The labels of list items, run by node as the page's module is: each numbering style's numerals
// and suffix for an item's place in its list, as the core's number types format them, and a
// bullet style's character, both from the list rules of the page's settings block.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { settingsDocument } from './page-settings.mjs';

// The rules as the shell writes them, for a few of the file's styles.
globalThis.document = settingsDocument({
  lists: {
    indentStep: 18,
    numbers: {
      NUMBER_TYPE_NUMBER_DOT: { numerals: 'decimal', suffix: '.' },
      NUMBER_TYPE_NUMBER_TRE: { numerals: 'decimal', suffix: '-' },
      NUMBER_TYPE_CHAR_BIG_DOT: { numerals: 'upper-alpha', suffix: '.' },
      NUMBER_TYPE_CHAR_SMALL_PARENTHESIS: { numerals: 'lower-alpha', suffix: ')' },
      NUMBER_TYPE_ROMAN_BIG_DOT: { numerals: 'upper-roman', suffix: '.' },
      NUMBER_TYPE_ROMAN_SMALL_PARENTHESIS: { numerals: 'lower-roman', suffix: ')' }
    },
    bullets: { BULLET_TYPE_ELLIPSE: '\u25CF', BULLET_TYPE_DASH: '-' }
  }
});
const { bulletLabel, numberLabel } = await import('../../../../app/editor/page/list-labels.js');

test('numbers are written in their style\'s numerals with its suffix', () => {
  const cases = [
    ['NUMBER_TYPE_NUMBER_DOT', 1, '1.'], ['NUMBER_TYPE_NUMBER_DOT', 12, '12.'], ['NUMBER_TYPE_NUMBER_TRE', 3, '3-'],
    ['NUMBER_TYPE_CHAR_BIG_DOT', 1, 'A.'], ['NUMBER_TYPE_CHAR_BIG_DOT', 26, 'Z.'], ['NUMBER_TYPE_CHAR_BIG_DOT', 27, 'AA.'],
    ['NUMBER_TYPE_CHAR_BIG_DOT', 52, 'AZ.'], ['NUMBER_TYPE_CHAR_BIG_DOT', 702, 'ZZ.'], ['NUMBER_TYPE_CHAR_BIG_DOT', 703, 'AAA.'],
    ['NUMBER_TYPE_CHAR_SMALL_PARENTHESIS', 28, 'ab)'],
    ['NUMBER_TYPE_ROMAN_BIG_DOT', 4, 'IV.'], ['NUMBER_TYPE_ROMAN_BIG_DOT', 9, 'IX.'], ['NUMBER_TYPE_ROMAN_BIG_DOT', 14, 'XIV.'],
    ['NUMBER_TYPE_ROMAN_BIG_DOT', 1994, 'MCMXCIV.'], ['NUMBER_TYPE_ROMAN_BIG_DOT', 3999, 'MMMCMXCIX.'],
    // Past the largest Roman number, the largest.
    ['NUMBER_TYPE_ROMAN_BIG_DOT', 5000, 'MMMCMXCIX.'],
    ['NUMBER_TYPE_ROMAN_SMALL_PARENTHESIS', 49, 'xlix)']
  ];
  for (const [type, count, label] of cases) {
    assert.equal(numberLabel(type, count), label, `${type} ${count}`);
  }
});

test('a style the rules do not know is labelled as the default style', () => {
  assert.equal(numberLabel('NUMBER_TYPE_UNKNOWN', 7), '7.');
  assert.equal(numberLabel(null, 2), '2.');
  assert.equal(bulletLabel('BULLET_TYPE_DASH'), '-');
  assert.equal(bulletLabel('BULLET_TYPE_UNKNOWN'), '\u25CF');
  assert.equal(bulletLabel(null), '\u25CF');
});
