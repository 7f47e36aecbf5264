// The application's commands on the page: the engine's editing commands (through editCommand of
// engine-edits.js, which every edit of the engine's takes), case, font size, alignment, line
// spacing, indent, page break, field, find and replace.

import { openGroupsForWholeSelection } from './block-groups.js';
import { carryChanges, changeParagraphs, performChange, replacedTextChange } from './carried-edits.js';
import { editCommand, focusEditable, insertHTML } from './engine-edits.js';
import { alignmentCodeOf, textAlignOf } from './formatting.js';
import { numberOf } from './helpers.js';
import { selectedParagraphs } from './lines.js';
import { showIndent } from './lists.js';
import { changed, scheduleDirtyNotify } from './messages.js';
import { noteBlockBeforeChange } from './saved-content.js';
import { newBlockElement } from './settings.js';
import { bodyZone, findClosestParagraph } from './zones.js';

var MAX_INDENT_PT = 240;

// The desk around the paper cannot be selected, so with the focus there the engine's own
// Select All would select nothing; the document's text is what is meant.
export function selectAll() {
  focusEditable();
  openGroupsForWholeSelection(document.activeElement);
  document.execCommand('selectAll', false, null);
}

export function exec(cmd, arg) {
  focusEditable();
  editCommand(cmd, false, arg === undefined ? null : arg);
  changed();
}

function turkishUpper(text) { return text.toLocaleUpperCase('tr-TR'); }
function turkishLower(text) { return text.toLocaleLowerCase('tr-TR'); }

function convertCase(text, mode) {
  if (mode === 'upper') {
    return turkishUpper(text);
  }
  if (mode === 'lower') {
    return turkishLower(text);
  }
  if (mode === 'title') {
    var lower = turkishLower(text);
    var out = '';
    for (var i = 0; i < lower.length; i++) {
      var c = lower.charAt(i);
      out += (i === 0 || /\s/.test(lower.charAt(i - 1))) ? turkishUpper(c) : c;
    }
    return out;
  }
  return text;
}

export function transformCase(mode) {
  var selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || selection.isCollapsed) {
    return;
  }
  var text = selection.toString();
  if (!text) {
    return;
  }
  editCommand('insertText', false, convertCase(text, mode));
  changed();
}

// The engine's size command takes only its seven named sizes. Written as style, its largest
// size goes into the style of the element that already carries the text's face and colour
// (or of a span it wraps the text in), as one step of the editing history; that marker is
// then replaced by the size asked for, in the same element's style. Undo gives the element
// back the style it had, so one step takes back one command; redo puts the marker back,
// and the size it stood for is written again. With a caret and no selection the marker
// comes with the next typed text, as a font element of that size.
var FONT_SIZE_MARKER_SELECTOR = '[style*="xxx-large"], font[size="7"]';
var markedFontSizes = new WeakMap();
// The size of the last size command, and whether it was given at a caret (whose marker the
// next typed text brings).
var pendingFontSizePt = null;
var fontSizeAtCaret = false;

function isFontSizeMarker(element) {
  return /xxx-large/.test(element.style.fontSize) || (element.tagName === 'FONT' && element.getAttribute('size') === '7');
}

// `keepEarlier`: an element marked by an earlier command (its redo) takes that command's size.
function replaceFontSizeMarkers(pt, keepEarlier) {
  var marked = document.querySelectorAll(FONT_SIZE_MARKER_SELECTOR);
  for (var i = 0; i < marked.length; i++) {
    var element = marked[i];
    if (!isFontSizeMarker(element)) {
      continue;
    }
    var size = keepEarlier && markedFontSizes.has(element) ? markedFontSizes.get(element) : pt;
    markedFontSizes.set(element, size);
    element.removeAttribute('size');
    element.style.fontSize = size + 'pt';
  }
}

export function applyFontSizePt(pt) {
  var selection = window.getSelection();
  if (!selection || selection.rangeCount === 0) {
    return;
  }
  document.execCommand('styleWithCSS', false, true);
  try {
    editCommand('fontSize', false, '7');
  } finally {
    document.execCommand('styleWithCSS', false, false);
  }
  pendingFontSizePt = Number(pt);
  fontSizeAtCaret = selection.isCollapsed;
  replaceFontSizeMarkers(pendingFontSizePt, false);
}

// A marker that a redo put back, or that came with the text typed after a size command at a
// caret.
export function replaceFontSizeMarkersAfterInput(event) {
  if (pendingFontSizePt === null || !(fontSizeAtCaret || event.inputType === 'historyRedo')) {
    return;
  }
  replaceFontSizeMarkers(pendingFontSizePt, true);
  if (event.inputType !== 'historyRedo') {
    fontSizeAtCaret = false;
  }
}

// A paragraph's form (alignment, line spacing, indent) is changed on every paragraph the selection
// touches, as one step of the editing history. The engine's own alignment commands took it apart
// around boxes that are not editable (the text before a tab box went into a paragraph of its own).
// An alignment code the page shows no way of is kept for the save alone.
export function setAlignment(code) {
  var shown = textAlignOf(code);
  var known = alignmentCodeOf(shown) === code;
  changeParagraphs(selectedParagraphs(), function (paragraph) {
    if (known) {
      paragraph.style.textAlign = shown;
    }
    paragraph.setAttribute('data-udf-align', String(code));
  });
  changed();
}

export function setLineSpacing(mult) {
  changeParagraphs(selectedParagraphs(), function (paragraph) {
    paragraph.style.lineHeight = String(mult);
    paragraph.setAttribute('data-udf-line-spacing', String(mult));
  });
  changed();
}

export function adjustIndent(deltaPt) {
  changeParagraphs(selectedParagraphs(), function (paragraph) {
    var current = numberOf(paragraph.getAttribute('data-udf-left-indent'));
    var indent = Math.min(MAX_INDENT_PT, Math.max(0, (isFinite(current) ? current : 0) + Number(deltaPt)));
    paragraph.setAttribute('data-udf-left-indent', String(indent));
    showIndent(paragraph);
  });
  changed();
}

export function insertPageBreak() {
  insertHTML(newBlockElement('pageBreak').outerHTML + newBlockElement('emptyLine').outerHTML);
  scheduleDirtyNotify();
}

// The name and value are set as text on the renderer's field, so that a "&lt;" in a value stays
// what the user gave; an unnamed field takes the name the renderer's has.
export function insertField(name, value) {
  name = name === undefined || name === null ? '' : String(name);
  value = value === undefined || value === null ? '' : String(value);
  var field = newBlockElement('field', '.udf-field');
  if (name) {
    field.setAttribute('data-udf-field-name', name);
  }
  field.textContent = value || '{' + name + '}';
  insertHTML(field.outerHTML + '&nbsp;');
  scheduleDirtyNotify();
}

export function find(query, backwards) {
  if (!query) {
    return false;
  }
  return window.find(String(query), false, !!backwards, true, false, false, false);
}

// Replacing compares text as Turkish does: i pairs with the dotted capital I and the dotless
// i with I (plain lower-casing turns the dotted capital into i and a combining dot, and the
// engine's case-blind patterns never pair it with i). Each letter folds to one letter, so a
// place in the folded text is the same place in the text.
function foldTurkish(text) {
  var folded = turkishLower(text);
  if (folded.length === text.length) {
    return folded;
  }
  var out = '';
  for (var i = 0; i < text.length; i++) {
    var letter = turkishLower(text.charAt(i));
    out += letter.length === 1 ? letter : text.charAt(i);
  }
  return out;
}

export function replaceCurrent(query, replacement) {
  if (!query) {
    return false;
  }
  var selection = window.getSelection();
  if (selection && selection.rangeCount > 0 && foldTurkish(selection.toString()) === foldTurkish(String(query))) {
    editCommand('insertText', false, replacement ? String(replacement) : '');
    scheduleDirtyNotify();
  }
  return find(query, false);
}

// The places of `wanted` (folded) in the text node's text, as pieces replaced by `by`.
function placesIn(text, wanted, by) {
  var folded = foldTurkish(text.data);
  var pieces = [];
  for (var at = folded.indexOf(wanted); at >= 0; at = folded.indexOf(wanted, at + wanted.length)) {
    pieces.push({ at: at, length: wanted.length, by: by });
  }
  return pieces;
}

// Every place replaced is one step of the editing history, carried by the line of the first.
export function replaceAll(query, replacement) {
  var zone = bodyZone();
  if (!query || !zone) {
    return 0;
  }
  var wanted = foldTurkish(String(query));
  var by = replacement ? String(replacement) : '';
  var found = [];
  var count = 0;
  var walker = document.createTreeWalker(zone, NodeFilter.SHOW_TEXT, null);
  while (walker.nextNode()) {
    var node = walker.currentNode;
    var parent = node.parentElement;
    if (parent && parent.getAttribute('data-udf-marker') === 'true') {
      continue;
    }
    var pieces = placesIn(node, wanted, by);
    if (pieces.length > 0) {
      found.push({ text: node, pieces: pieces });
      count += pieces.length;
    }
  }
  if (count === 0) {
    return 0;
  }
  var line = null;
  for (var i = 0; i < found.length && line === null; i++) {
    var paragraph = findClosestParagraph(found[i].text);
    line = paragraph && paragraph.tagName === 'P' ? paragraph : null;
  }
  carryChanges(line, function (edit) {
    found.forEach(function (each) { noteBlockBeforeChange(each.text); });
    found.forEach(function (each) { performChange(edit, replacedTextChange(each.text, each.pieces)); });
  });
  changed();
  return count;
}
