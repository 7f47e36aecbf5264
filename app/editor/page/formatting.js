// The formatting the markup gives text, as the snapshot reads it: a paragraph's own family,
// size and alignment, what each element around a text changes of it, and the attributes of the
// file's elements that the page keeps unread. Distinct styles and attribute texts are read once
// and kept, a bounded number of them.

import { cssPxToPt, firstFamilyName, integerOf, numberOf } from './helpers.js';
import { edgeTextNode } from './nodes.js';
import { ALIGNMENT_CODES, DEFAULT_FAMILY, DEFAULT_SIZE } from './settings.js';

// Styles read once and kept (below) are bounded in number, so that a long session of varied
// pastes cannot grow them without end.
var MAX_KEPT_STYLES = 4096;

// What a paragraph's inline style says of its family, size and alignment, read once for each
// distinct style attribute (the paragraphs of a document share a handful).
var paragraphStyles = new Map();

function paragraphStyleOf(element) {
  var key = element.getAttribute('style') || '';
  var values = paragraphStyles.get(key);
  if (values === undefined) {
    if (paragraphStyles.size >= MAX_KEPT_STYLES) {
      paragraphStyles.clear();
    }
    var style = element.style;
    values = { family: firstFamilyName(style.fontFamily), fontSize: style.fontSize, textAlign: style.textAlign };
    paragraphStyles.set(key, values);
  }
  return values;
}

export function paragraphFamily(element) {
  var family = paragraphStyleOf(element).family;
  return family || DEFAULT_FAMILY;
}

export function paragraphSize(element) {
  var fontSize = paragraphStyleOf(element).fontSize;
  var size = fontSize ? cssPxToPt(fontSize) : DEFAULT_SIZE;
  return size > 0 ? size : 12;
}

// The file's code of the alignment CSS's `textAlign` shows; null for one the file has no code of.
export function alignmentCodeOf(textAlign) {
  return Object.prototype.hasOwnProperty.call(ALIGNMENT_CODES, textAlign) ? ALIGNMENT_CODES[textAlign] : null;
}

// The CSS text-align that shows the file's alignment `code`; "left" for a code it does not know.
export function textAlignOf(code) {
  var shown = Object.keys(ALIGNMENT_CODES).filter(function (textAlign) { return ALIGNMENT_CODES[textAlign] === code; });
  return shown.length ? shown[0] : 'left';
}

export function alignmentOf(element) {
  var shown = alignmentCodeOf(paragraphStyleOf(element).textAlign);
  if (shown !== null) {
    return shown;
  }
  var code = integerOf(element.getAttribute('data-udf-align'));
  return isNaN(code) ? ALIGNMENT_CODES.left : code;
}

export function numberAttribute(element, name, fallback, zeroMeansDefault) {
  var value = numberOf(element.getAttribute(name));
  if (!isFinite(value) || (zeroMeansDefault && value === 0)) {
    return fallback;
  }
  return value;
}

export function integerAttribute(element, name, fallback, zeroMeansDefault) {
  var value = integerOf(element.getAttribute(name));
  if (isNaN(value) || (zeroMeansDefault && value === 0)) {
    return fallback;
  }
  return value;
}

// A run's element states what the page does not show of the run (its style name and the
// attributes the model keeps unread); its text, and text typed into it, keeps them.
export function runContext(element, ctx) {
  var resolver = element.getAttribute('data-udf-resolver');
  var preserved = preservedAttributesOf(element.getAttribute('data-udf-preserved'));
  if (resolver === null && preserved === null) {
    return ctx;
  }
  var inner = Object.assign({}, ctx);
  if (resolver !== null) { inner.resolver = resolver; }
  if (preserved !== null) { inner.preserved = preserved; }
  return inner;
}

// The elements of a form repeat a few such texts: each is read once.
var preservedTexts = new Map();

// [[name, value], ...] as the page was given it; null for anything else.
export function preservedAttributesOf(text) {
  if (!text) {
    return null;
  }
  var known = preservedTexts.get(text);
  if (known !== undefined) {
    return known;
  }
  var pairs;
  try {
    pairs = JSON.parse(text);
  } catch (e) {
    pairs = null;
  }
  var wellFormed = Array.isArray(pairs) && pairs.every(function (pair) {
    return Array.isArray(pair) && pair.length === 2 && typeof pair[0] === 'string' && typeof pair[1] === 'string';
  });
  if (preservedTexts.size >= MAX_KEPT_STYLES) {
    preservedTexts.clear();
  }
  preservedTexts.set(text, wellFormed ? pairs : null);
  return wellFormed ? pairs : null;
}

// The formatting an element gives its content. An explicit normal weight, style or
// decoration switches the flag off again, so that text that looks plain is saved plain.
// The change depends on nothing but the element's tag and its style, face and color
// attributes, and a long document repeats a few of those in every paragraph: reading the
// inline style is most of a snapshot's time, so each distinct element is read once.
export function innerContext(element, ctx, onlyStyle) {
  var change = contextChangeOf(element, onlyStyle);
  return change === NO_CONTEXT_CHANGE ? ctx : Object.assign({}, ctx, change);
}

var NO_CONTEXT_CHANGE = {};
var contextChanges = new Map();

// `onlyStyle`: the element is known to have no attribute but its style. Each piece of the
// key is preceded by its length, so that no two elements share a key by accident.
function contextChangeOf(element, onlyStyle) {
  var style = element.getAttribute('style') || '';
  var key = element.tagName + ' ' + style.length + ':' + style;
  if (!onlyStyle) {
    var face = element.getAttribute('face') || '';
    key += ' ' + face.length + ':' + face + ' ' + (element.getAttribute('color') || '');
  }
  var change = contextChanges.get(key);
  if (change === undefined) {
    if (contextChanges.size >= MAX_KEPT_STYLES) {
      contextChanges.clear();
    }
    change = readContextChange(element);
    contextChanges.set(key, change);
  }
  return change;
}

// The values the element sets, each the last one set, as the content's formatting takes them.
function readContextChange(element) {
  var change = {};
  var tag = element.tagName;
  var style = element.style;
  if (tag === 'B' || tag === 'STRONG') { change.bold = true; }
  if (tag === 'I' || tag === 'EM') { change.italic = true; }
  if (tag === 'U') { change.underline = true; }
  if (tag === 'S' || tag === 'STRIKE') { change.strikethrough = true; }
  if (tag === 'SUB') { change.isSubscript = true; }
  if (tag === 'SUP') { change.isSuperscript = true; }
  var weight = style.fontWeight;
  if (weight) {
    var numeric = Number(weight);
    if (weight === 'bold' || weight === 'bolder' || (isFinite(numeric) && numeric >= 600)) {
      change.bold = true;
    } else if (weight === 'normal' || weight === 'lighter' || (isFinite(numeric) && numeric < 600)) {
      change.bold = false;
    }
  }
  if (style.fontStyle === 'italic' || style.fontStyle === 'oblique') {
    change.italic = true;
  } else if (style.fontStyle === 'normal') {
    change.italic = false;
  }
  var decoration = style.textDecorationLine || style.textDecoration || '';
  if (decoration.indexOf('underline') >= 0) { change.underline = true; }
  if (decoration.indexOf('line-through') >= 0) { change.strikethrough = true; }
  if (/^none\b/.test(decoration)) {
    change.underline = false;
    change.strikethrough = false;
  }
  var family = firstFamilyName(style.fontFamily) || firstFamilyName(element.getAttribute('face'));
  if (family) { change.family = family; }
  var size = Math.round(cssPxToPt(style.fontSize) * 10) / 10;
  if (size > 0) { change.size = size; }
  var colour = style.color || element.getAttribute('color');
  if (colour) { change.foreground = colour; }
  var background = style.backgroundColor;
  if (background && background !== 'transparent' && background !== 'rgba(0, 0, 0, 0)') {
    change.background = background;
  }
  return Object.keys(change).length === 0 ? NO_CONTEXT_CHANGE : change;
}

// A field holds one value in one formatting, but the engine formats a field's value inside
// the field (Ctrl+B on it wraps its text in a bold element): the value takes the formatting
// its text shows at its start, within `ctx`, the field's own.
export function fieldValueContext(field, ctx) {
  if (field.firstChild && field.firstChild.nodeType === 3) {
    return ctx;
  }
  var text = edgeTextNode(field, false);
  return text ? contextWithin(field, text, ctx) : ctx;
}

// `ctx` changed by every element from below `outer` down to the one holding `node`.
export function contextWithin(outer, node, ctx) {
  elementsWithin(outer, node).forEach(function (element) {
    ctx = innerContext(element, ctx);
  });
  return ctx;
}

// The same, with the style names and unread attributes of the runs among those elements: text
// typed into a space element in a run of its own keeps that run's.
export function runContextWithin(outer, node, ctx) {
  elementsWithin(outer, node).forEach(function (element) {
    ctx = runContext(element, innerContext(element, ctx));
  });
  return ctx;
}

// The elements from below `outer` down to the one holding `node`, outermost first.
export function elementsWithin(outer, node) {
  var chain = [];
  for (var up = node.parentNode; up && up !== outer; up = up.parentNode) {
    chain.unshift(up);
  }
  return chain;
}

// Most elements inside a paragraph are runs with a style attribute and no other: for them
// every attribute asked for below reads as absent, and one look at the names saves asking
// for each (asking is a good part of a long document's snapshot).
export function hasOnlyStyleAttribute(element) {
  var names = element.getAttributeNames();
  return names.length === 0 || (names.length === 1 && names[0] === 'style');
}

// The formatting a paragraph element gives the text standing directly in it.
export function paragraphContext(element) {
  return {
    family: paragraphFamily(element), size: paragraphSize(element), bold: false, italic: false, underline: false,
    strikethrough: false, isSubscript: false, isSuperscript: false, foreground: null, background: null,
    typedSpacesUnbroken: !element.classList.contains('udf-p')
  };
}

// Where white space collapses (text typed outside the document's own paragraphs: after a table
// that ends the body, or in a paragraph the engine made for it) the engine writes each typed
// space that would collapse as a no-break space. There the no-break spaces are the spaces the
// user typed; the document's own text stands in its paragraphs, which keep white space as it
// is, so a no-break space of the file stays one.
export function withTypedSpaces(text) {
  return text.replace(/\u00a0/g, ' ');
}
