// A tab typed or pasted as text: the box goes in as one of the engine's edits, in the face and
// with the run attributes of the text before it, and text typed right after a box takes the
// box's face; so does text typed at the start of a line that opens with a box.

import { isEmptyParagraph } from './closing-runs.js';
import { editCommand } from './engine-edits.js';
import { formattingAt, isPlainRun, sameFormatting } from './field-typing.js';
import { contextWithin, elementsWithin, innerContext, paragraphContext, preservedAttributesOf } from './formatting.js';
import { escapeHTML, putCaretAfter } from './helpers.js';
import { indexOf, isAtLineStart } from './lines.js';
import { scheduleDirtyNotify } from './messages.js';
import { edgeTextNode } from './nodes.js';
import { newBlockElement } from './settings.js';
import { moveToNeighbourCell } from './tables.js';
import { INSERTED_TAB_MARKUP, TAB_SELECTOR, isInsertedTab, isTabBox, moveCaretOutOf } from './tabs.js';
import { anchorNode, findClosestCell, findClosestParagraph } from './zones.js';

export function onTab(event) {
  event.preventDefault();
  var cell = findClosestCell(anchorNode());
  if (cell) {
    moveToNeighbourCell(cell, event.shiftKey);
    return;
  }
  var selection = window.getSelection();
  if (!selection.rangeCount || !findClosestParagraph(selection.anchorNode)) {
    return;
  }
  insertTabBox(selection);
  scheduleDirtyNotify();
}

// A typed tab goes in as one of the engine's own edits, so that its undo and redo take the
// box out and put it back in turn with the typing around it. The engine's HTML insertion
// keeps a span with a style of its own (a bare one it may melt into the text around it),
// but not always a lone span's class and attributes, and a box that is one piece it would
// move out of the paragraph: both are given to the inserted span after, which its undo and
// redo carry along as they carry the span itself.
//
// At a run's end the engine inserts markup beside the run, in the face of the paragraph: the
// box goes in inside copies of the elements that give the text before the caret its face,
// which the engine keeps, or states on the box, so that the tab takes that face as a typed
// character does (and what is typed after it, see typeAfterTabBox).
export function insertTabBox(selection) {
  var face = selection.rangeCount ? faceBefore(selection.getRangeAt(0)) : null;
  editCommand('insertHTML', false, face ? inFace(INSERTED_TAB_MARKUP, face) : INSERTED_TAB_MARKUP);
  var box = insertedBoxBeforeCaret(selection);
  if (!box) {
    return;
  }
  makeTabElement(box, face);
  putCaretAfter(box, selection);
}

// What the engine types right after a tab box that stands beside the runs (a typed tab may:
// the engine puts it there) it would type in the face of the paragraph: it goes into the text
// after the box when that has the box's face, else in as a run in the box's face and of the
// box's run, as one of the engine's edits, the caret at the run's end.
var BOX_FACE_PROPERTIES = ['font-family', 'font-size', 'font-weight', 'font-style', 'text-decoration-line', 'color',
  'background-color'];

function tabBoxBeforeCaret(selection) {
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) {
    return null;
  }
  var range = selection.getRangeAt(0);
  var container = range.startContainer;
  var before = container.nodeType === 1 && range.startOffset > 0 ? container.childNodes[range.startOffset - 1] : null;
  return before && isTabBox(before) && before.getAttribute('data-udf-tab') === 'true' &&
    (before.getAttribute('style') || '').indexOf('font-') >= 0 ? before : null;
}

function typeInFaceOf(box, text, selection) {
  var run = document.createElement('span');
  BOX_FACE_PROPERTIES.forEach(function (name) {
    var value = box.style.getPropertyValue(name);
    if (value) {
      run.style.setProperty(name, value);
    }
  });
  var joined = runAttributesAfterTab(box);
  if (joined.resolver !== null) {
    run.setAttribute('data-udf-resolver', joined.resolver);
  }
  if (joined.preserved.length) {
    run.setAttribute('data-udf-preserved', JSON.stringify(joined.preserved));
  }
  run.textContent = text;
  typeMarkup(run.outerHTML, selection);
}

// Types `markup` as one of the engine's edits, the caret at the end of the text it holds.
function typeMarkup(markup, selection) {
  editCommand('insertHTML', false, markup);
  var at = selection.rangeCount ? selection.getRangeAt(0) : null;
  var typed = at && at.startContainer.nodeType === 3 ? at.startContainer : null;
  if (!typed && at && at.startOffset > 0) {
    var before = at.startContainer.childNodes[at.startOffset - 1];
    typed = before && before.nodeType === 1 ? edgeTextNode(before, true) : null;
  }
  if (typed) {
    var caret = document.createRange();
    caret.setStart(typed, typed.nodeValue.length);
    selection.removeAllRanges();
    selection.addRange(caret);
  }
}

// The formatting the snapshot gives text that the engine types at the collapsed `range`.
function formattingTypedAt(range) {
  var container = range.startContainer;
  var paragraph = findClosestParagraph(container);
  if (!paragraph) {
    return null;
  }
  var ctx = paragraphContext(paragraph);
  if (container.nodeType === 3) {
    return contextWithin(paragraph, container, ctx);
  }
  if (container === paragraph) {
    return ctx;
  }
  return innerContext(container, contextWithin(paragraph, container, ctx));
}

// Whether text typed right after `box` goes in in its face: when the engine's text would
// not, the caret moves into the text after the box that has its face, or the text is typed
// as a run in it (true).
function typesInFaceOf(box, selection) {
  var face = formattingAt(box.firstChild);
  var range = selection.getRangeAt(0);
  var next = range.startContainer.childNodes[range.startOffset];
  var following = next && next.nodeType === 3 ? next : (next && isPlainRun(next) ? edgeTextNode(next, false) : null);
  if (following && sameFormatting(formattingAt(following), face)) {
    var caret = document.createRange();
    caret.setStart(following, 0);
    selection.removeAllRanges();
    selection.addRange(caret);
    return false;
  }
  return !sameFormatting(formattingTypedAt(range), face);
}

export function typeAfterTabBox(event) {
  if (event.inputType !== 'insertText' || !event.data || event.defaultPrevented) {
    return;
  }
  var selection = window.getSelection();
  var box = tabBoxBeforeCaret(selection);
  if (box && typesInFaceOf(box, selection)) {
    event.preventDefault();
    typeInFaceOf(box, event.data, selection);
  }
}

// A tab element of its own lends the text its face and the attributes of its run, as it does to
// the text typed after it; a box that is a tab character of a run lends the run's.
export function typeBeforeOpeningTabBox(event) {
  if (event.inputType !== 'insertText' || !event.data || event.defaultPrevented) {
    return;
  }
  var selection = window.getSelection();
  var box = openingTabBox(selection);
  var ownElement = box !== null && box.getAttribute('data-udf-tab') === 'true';
  var run = box !== null && !ownElement ? faceElementsAround(box) : [];
  if (!ownElement && run.length === 0) {
    return;
  }
  event.preventDefault();
  if (ownElement) {
    typeInFaceOf(box, event.data, selection);
  } else {
    typeMarkup(inFace(escapeHTML(event.data), { elements: run }), selection);
  }
}

// At the start of a line the engine types in the face of the paragraph, also where the line
// opens with a tab box: a letter typed at any other line's start takes the face of the text
// after it, and so does one typed before that box. The box of a line whose caret stands at its
// start, when the box is the first thing of the line; null otherwise.
function openingTabBox(selection) {
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) {
    return null;
  }
  var range = selection.getRangeAt(0);
  var line = findClosestParagraph(range.startContainer);
  // Every typed letter asks: the line's box is looked for first, as most lines have none, and
  // the line's content before the caret, a copy of it, is read only in a line that opens with one.
  var box = line && line.tagName === 'P' ? line.querySelector(TAB_SELECTOR) : null;
  if (!box || !isAtLineStart({ line: line, container: box.parentNode, offset: indexOf(box) })) {
    return null;
  }
  return isAtLineStart({ line: line, container: range.startContainer, offset: range.startOffset }) ? box : null;
}

// Pasted text after a box: its first line in the box's face, as typed; the lines after it
// go on from there.
export function insertTextAfterTabBox(text, selection) {
  var box = tabBoxBeforeCaret(selection);
  var firstLineEnd = text.indexOf('\n');
  var firstLine = firstLineEnd < 0 ? text : text.slice(0, firstLineEnd);
  if (box && firstLine && typesInFaceOf(box, selection)) {
    typeInFaceOf(box, firstLine, selection);
    text = firstLineEnd < 0 ? '' : text.slice(firstLineEnd);
  }
  if (text) {
    editCommand('insertText', false, text);
  }
}

// A line of plain text with its tabs as boxes, in the face at the caret, as one edit of the
// engine; the caret after it, in that face.
export function insertTabbedLine(line, selection) {
  var face = selection.rangeCount ? faceBefore(selection.getRangeAt(0)) : null;
  var markup = line.split('\t').map(escapeHTML).join(INSERTED_TAB_MARKUP);
  editCommand('insertHTML', false, face ? inFace(markup, face) : markup);
  var paragraph = selection.rangeCount ? findClosestParagraph(selection.anchorNode) : null;
  if (paragraph) {
    Array.prototype.filter.call(paragraph.getElementsByTagName('span'), isInsertedTab).forEach(function (box) {
      makeTabElement(box, face);
      moveCaretOutOf(box);
    });
  }
}

// The engine gives an inserted box the face it stands in but its lines (not inherited) only
// at times: they are stated on the box, as a tab element of the file states them.
export function makeTabElement(box, face) {
  var element = newBlockElement('tab', TAB_SELECTOR);
  Array.prototype.forEach.call(element.attributes, function (attribute) {
    if (attribute.name !== 'style') {
      box.setAttribute(attribute.name, attribute.value);
    }
  });
  var joined = face ? tabAttributesOfRun(face) : null;
  if (joined) {
    box.setAttribute('data-udf-preserved', JSON.stringify(joined));
  }
  var lines = face ? formattingAt(face.text) : null;
  var shown = box.style.textDecorationLine || '';
  var wanted = [lines && lines.underline ? 'underline' : '', lines && lines.strikethrough ? 'line-through' : '']
    .filter(function (line) { return line && shown.indexOf(line) < 0; });
  if (wanted.length) {
    box.style.textDecorationLine = (shown && shown !== 'none' ? shown + ' ' : '') + wanted.join(' ');
  }
}

// A tab typed into a run is the run's: its element states the run's style name and the
// attributes the model keeps unread of the run (a form label's header="true", a plain run's
// bold="false"), as the court's editor writes a tab. Null for text that is no such run's.
function tabAttributesOfRun(face) {
  var run = null;
  face.elements.forEach(function (element) {
    if (element.hasAttribute('data-udf-resolver') || element.hasAttribute('data-udf-preserved')) {
      run = element;
    }
  });
  if (!run) {
    return null;
  }
  var resolver = run.getAttribute('data-udf-resolver');
  var pairs = resolver !== null ? [['resolver', resolver]] : [];
  return pairs.concat(preservedAttributesOf(run.getAttribute('data-udf-preserved')) || []);
}

// The run that text typed after a tab box joins: the one the box is in (a typed tab states its
// run's attributes as its own, and so does a tab element of the file), without the lines its
// face states.
var FACE_LINES = { bold: true, italic: true, underline: true, strikethrough: true, subscript: true, superscript: true };

function runAttributesAfterTab(box) {
  var joined = { resolver: null, preserved: [] };
  (preservedAttributesOf(box.getAttribute('data-udf-preserved')) || []).forEach(function (pair) {
    var name = pair[0].toLowerCase();
    if (name === 'resolver') {
      joined.resolver = pair[1];
    } else if (!(FACE_LINES[name] === true && pair[1] === 'true')) {
      joined.preserved.push(pair);
    }
  });
  return joined;
}

// The box that an insertion ending at the caret put in: the caret stands in its en space or
// after it, in the element that holds it or in one around that.
function insertedBoxBeforeCaret(selection) {
  if (!selection.rangeCount) {
    return null;
  }
  var range = selection.getRangeAt(0);
  var node = range.startContainer;
  if (node.nodeType === 3) {
    node = node.parentNode;
  } else {
    node = range.startOffset > 0 ? node.childNodes[range.startOffset - 1] : null;
  }
  while (node && node.nodeType === 1 && !isBoxSpan(node)) {
    node = node.lastChild;
  }
  return node && node.nodeType === 1 ? node : null;
}

function isBoxSpan(node) {
  return node.tagName === 'SPAN' && node.childNodes.length === 1 && node.firstChild.nodeType === 3 &&
    node.firstChild.nodeValue === '\u2002';
}

// `markup` inside copies of the elements of `face`.
export function inFace(markup, face) {
  var holder = document.createElement('div');
  var inner = holder;
  face.elements.forEach(function (element) {
    inner = inner.appendChild(element.cloneNode(false));
  });
  inner.innerHTML = markup;
  return holder.innerHTML;
}

var FACE_TAGS = { B: true, STRONG: true, I: true, EM: true, U: true, S: true, STRIKE: true, SUB: true, SUP: true, FONT: true };

// The text that a character typed at the caret would join, in its paragraph: the text at the
// caret, else the last text before it (the en space of a tab box before it counts); and the
// runs and formatting elements, outermost first, that it stands in (a box is not one). On a line
// without text the engine types in the face of the elements around the line's placeholder line
// break (a line made by Enter starts in a copy of the run it was split from): that line break
// and those elements. None without either.
function faceBefore(range) {
  var paragraph = findClosestParagraph(range.startContainer);
  var text = paragraph ? textTypedInto(range, paragraph) || emptyLineBreak(paragraph) : null;
  if (!text) {
    return null;
  }
  var elements = faceElementsAround(text);
  return text.nodeType === 3 || elements.length ? { text: text, elements: elements } : null;
}

// The runs and formatting elements that `node` stands in within its paragraph, outermost first.
function faceElementsAround(node) {
  return elementsWithin(findClosestParagraph(node), node).filter(function (element) {
    return FACE_TAGS[element.tagName] === true || isPlainRun(element);
  });
}

function emptyLineBreak(paragraph) {
  return isEmptyParagraph(paragraph) ? paragraph.querySelector('br') : null;
}

function textTypedInto(range, paragraph) {
  var node = range.startContainer;
  if (node.nodeType === 3 && !isTabBox(node.parentNode)) {
    return node;
  }
  var before = null;
  var walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT, null);
  for (var text = walker.nextNode(); text && range.comparePoint(text, 0) < 0; text = walker.nextNode()) {
    before = text;
  }
  return before;
}

// The face that typed text takes at the start of the selection: that of a box with a face of
// its own right before it, else that of the text before it (see faceBefore).
export function typedFaceAt(selection) {
  var box = tabBoxBeforeCaret(selection);
  if (box) {
    var run = document.createElement('span');
    BOX_FACE_PROPERTIES.forEach(function (name) {
      var value = box.style.getPropertyValue(name);
      if (value) {
        run.style.setProperty(name, value);
      }
    });
    return { text: box.firstChild, elements: [run] };
  }
  var start = selection.getRangeAt(0).cloneRange();
  start.collapse(true);
  return faceBefore(start);
}
