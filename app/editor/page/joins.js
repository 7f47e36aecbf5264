// Backspace at a line's start, or Delete at the end of the line before, joins the two lines. The
// engine moves the second line's content as markup it writes anew from what the page shows, and
// an element that holds all of that content (a line of one run) it writes as its look alone: the
// run lost its style name and what the page keeps of it unread (a plain run's bold="false"). The
// page joins the lines itself, as one edit of the engine: the two paragraphs give way to one with
// the first line's paragraph attributes that holds copies of both lines' content. The line feed
// left is the second line's, so the joined line ends as the second one did (its closing run).

import { adjacentBlock } from './block-groups.js';
import { selectPoints, selectionPoints } from './carried-edits.js';
import { closingRunOf, isEmptyParagraph, showClosingRunOf } from './closing-runs.js';
import { editCommand } from './commands.js';
import { edgeTextNode } from './field-typing.js';
import { paragraphFamily, paragraphSize } from './formatting.js';
import { fontFamilyDeclaration, numberOf } from './helpers.js';
import { isListMarker, renumberListMarkers } from './lists.js';
import { changed } from './messages.js';
import { ZONE_IDS, anchorNode, findClosestParagraph } from './zones.js';

// The paragraph that (container, offset) starts: nothing that it shows stands before the point
// (a list item's marker is not its text). Null for a point anywhere else.
export function paragraphStartedAt(container, offset) {
  var paragraph = findClosestParagraph(container);
  if (!paragraph || paragraph.tagName !== 'P') {
    return null;
  }
  var before = document.createRange();
  before.setStart(paragraph, 0);
  before.setEnd(container, offset);
  var shown = before.cloneContents();
  Array.prototype.forEach.call(shown.querySelectorAll('[data-udf-marker]'), function (marker) { marker.remove(); });
  return shown.textContent === '' && shown.querySelector('img') === null ? paragraph : null;
}

// The table cell or zone whose blocks the paragraph is one of.
function blocksHolderOf(paragraph) {
  return paragraph.parentNode.closest('td, th, #udf-body-zone, #udf-header-zone, #udf-footer-zone');
}

// The input types that join the caret's line to the one before (false) or after it (true).
var JOINING_INPUTS = {
  deleteContentBackward: false, deleteWordBackward: false, deleteContentForward: true, deleteWordForward: true
};

// The paragraph that (container, offset) ends: nothing that it shows stands after the point but
// the line feed of a field that closes the line. Null for a point anywhere else.
function paragraphEndedAt(container, offset) {
  var paragraph = findClosestParagraph(container);
  if (!paragraph || paragraph.tagName !== 'P') {
    return null;
  }
  var after = document.createRange();
  after.setStart(container, offset);
  after.setEnd(paragraph, paragraph.childNodes.length);
  var shown = after.cloneContents();
  return /^\n?$/.test(shown.textContent) && shown.querySelector('img') === null ? paragraph : null;
}

// The two lines that a Backspace (forward false) or a Delete with the caret of `selection`
// joins: { first, second }; null at any other place, and beside anything but a line.
function linesJoinedAt(selection, forward) {
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) {
    return null;
  }
  // Most keys stand inside a text, with letters on the side they take from.
  var node = selection.anchorNode;
  var offset = selection.anchorOffset;
  if (node.nodeType === 3 && (forward ? offset < node.nodeValue.length - 1 : offset > 0)) {
    return null;
  }
  if (forward) {
    var first = paragraphEndedAt(node, offset);
    var next = first ? lineBeside(first, true) : null;
    return next ? { first: first, second: next } : null;
  }
  var second = paragraphStartedAt(node, offset);
  var previous = second ? lineBeside(second, false) : null;
  return previous ? { first: previous, second: second } : null;
}

// A copy of the line's content, without what holds an empty line open (a line break, in an
// element of the engine's or not) and, in a second line, without its list label: the joined line
// is the first line's item, if any.
function lineContentCopy(line, withMarker) {
  var copy = document.createDocumentFragment();
  var empty = isEmptyParagraph(line);
  for (var child = line.firstChild; child; child = child.nextSibling) {
    if (isListMarker(child) ? withMarker : !empty) {
      copy.appendChild(child.cloneNode(true));
    }
  }
  dropClosingBreak(copy);
  return copy;
}

// Takes out of a copy of a line's content the line break that ends it.
export function dropClosingBreak(copy) {
  var breaks = copy.querySelectorAll('br');
  var last = breaks.length ? breaks[breaks.length - 1] : null;
  if (last && showsNothingAfter(copy, last)) {
    last.remove();
  }
}

function showsNothingAfter(copy, node) {
  var after = document.createRange();
  after.setStartAfter(node);
  after.setEnd(copy, copy.childNodes.length);
  var shown = after.cloneContents();
  return shown.textContent === '' && shown.querySelector('img') === null;
}

// A field that ends the first line over its line feed gives that line feed up: the second
// line's is the joined line's.
function giveUpFieldLineFeed(copy) {
  var last = copy.lastChild;
  var field = last && last.nodeType === 1 && last.getAttribute('data-udf-field-name') ? last : null;
  var text = field ? edgeTextNode(field, true) : null;
  if (text && /\n$/.test(text.nodeValue)) {
    text.nodeValue = text.nodeValue.slice(0, -1);
  }
}

// The second line's content stated in the font of its own paragraph where that differs from the
// joined line's: text that stood right in it took its paragraph's font.
function keepLineFont(copy, line, joined) {
  var family = paragraphFamily(line);
  var size = paragraphSize(line);
  if (family === paragraphFamily(joined) && size === paragraphSize(joined)) {
    return;
  }
  Array.prototype.slice.call(copy.childNodes).forEach(function (node) {
    var element = node;
    if (node.nodeType === 3) {
      element = document.createElement('span');
      copy.replaceChild(element, node);
      element.appendChild(node);
    } else if (node.nodeType !== 1 || node.nodeName === 'BR') {
      return;
    }
    if (!element.style.fontFamily) {
      element.style.fontFamily = fontFamilyDeclaration(family);
    }
    if (!element.style.fontSize) {
      element.style.fontSize = size + 'pt';
    }
  });
}

// The joined line is in its own font (an empty first line showed its closing run's, see
// showClosingRunOf), and it ends as the second line did: with its closing run, whose font an
// empty line shows and whose size, larger than the line's font, sizes the last line.
function takeOwnFont(joined) {
  var family = joined.getAttribute('data-udf-family');
  var size = numberOf(joined.getAttribute('data-udf-size'));
  if (family && size > 0) {
    joined.style.fontFamily = fontFamilyDeclaration(family);
    joined.style.fontSize = size + 'pt';
  }
  joined.removeAttribute('data-udf-family');
  joined.removeAttribute('data-udf-size');
  joined.style.removeProperty('--udf-closing-size');
}

function endAsLine(joined, second) {
  var closing = second.getAttribute('data-udf-closing-run');
  if (closing === null) {
    joined.removeAttribute('data-udf-closing-run');
    return;
  }
  joined.setAttribute('data-udf-closing-run', closing);
  if (isEmptyParagraph(joined)) {
    showClosingRunOf(joined);
    return;
  }
  var own = paragraphSize(joined);
  var run = closingRunOf(joined, paragraphFamily(joined), own);
  if (run !== null && run.size > own) {
    joined.style.setProperty('--udf-closing-size', Number(run.size).toFixed(2) + 'pt');
  }
}

// Where each join started from and where its caret stands, so that its undo and redo leave the
// caret there rather than over both lines or at the joined line's end.
var joinsBySecondLine = new WeakMap();
var joinsByJoinedLine = new WeakMap();

// Joins `second` to `first` as one edit of the engine; the caret stands where they met.
export function joinLines(first, second) {
  var firstPart = lineContentCopy(first, true);
  var secondPart = lineContentCopy(second, false);
  giveUpFieldLineFeed(firstPart);
  replaceWithJoinedLine(first, second, firstPart, secondPart);
}

// Replaces the lines from `first` to `last` with one line that holds `firstPart` and then
// `lastPart`, with the attributes of `first` and ending as `last` did, as one edit of the engine;
// the caret stands where the parts met, and undo gives the selection back.
export function replaceWithJoinedLine(first, last, firstPart, lastPart) {
  var selection = window.getSelection();
  // Points, not a range: a range would follow the lines out of the page.
  var before = selectionPoints(selection.getRangeAt(0));
  var joined = first.cloneNode(false);
  var caretOffset = firstPart.textContent.length;
  takeOwnFont(joined);
  keepLineFont(lastPart, last, joined);
  joined.appendChild(firstPart);
  joined.appendChild(lastPart);
  if (!joined.firstChild) {
    joined.appendChild(document.createElement('br'));
  }
  endAsLine(joined, last);
  var lines = document.createRange();
  lines.setStart(first, 0);
  lines.setEnd(last, last.childNodes.length);
  selection.removeAllRanges();
  selection.addRange(lines);
  editCommand('insertHTML', false, joined.outerHTML);
  var inserted = findClosestParagraph(anchorNode());
  if (!inserted) {
    return;
  }
  caretAtTextOffset(inserted, caretOffset, selection);
  var join = { first: first, before: before, text: inserted.textContent, caretOffset: caretOffset };
  joinsBySecondLine.set(last, join);
  joinsByJoinedLine.set(inserted, join);
}

// Puts the caret `offset` characters into the paragraph's text, at the end of the text before
// it, and beside a piece the caret cannot enter rather than in it.
function caretAtTextOffset(paragraph, offset, selection) {
  var caret = document.createRange();
  caret.setStart(paragraph, 0);
  var walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
  for (var node = walker.nextNode(); node; node = walker.nextNode()) {
    if (offset <= node.nodeValue.length) {
      var closed = node.parentNode.closest('[contenteditable="false"]');
      if (closed && paragraph.contains(closed)) {
        if (offset === 0) {
          caret.setStartBefore(closed);
        } else {
          caret.setStartAfter(closed);
        }
      } else {
        caret.setStart(node, offset);
      }
      break;
    }
    offset -= node.nodeValue.length;
  }
  caret.collapse(true);
  selection.removeAllRanges();
  selection.addRange(caret);
}

// The engine's undo of a join selects both lines again, and its redo leaves the caret at the end
// of the joined line: the caret, or the selection, goes back to where the keys left it.
export function keepCaretOfJoin(event) {
  var selection = window.getSelection();
  if ((event.inputType !== 'historyUndo' && event.inputType !== 'historyRedo') || !selection ||
      selection.rangeCount === 0) {
    return;
  }
  var range = selection.getRangeAt(0);
  var end = paragraphEndedAt(range.endContainer, range.endOffset);
  if (event.inputType === 'historyUndo' && end) {
    var undone = joinsBySecondLine.get(end);
    if (undone && paragraphStartedAt(range.startContainer, range.startOffset) === undone.first) {
      selectPoints(undone.before);
    }
  } else if (event.inputType === 'historyRedo' && end && selection.isCollapsed) {
    var redone = joinsByJoinedLine.get(end);
    if (redone && end.textContent === redone.text) {
      caretAtTextOffset(end, redone.caretOffset, selection);
    }
  }
}

export function joinLinesOnDelete(event) {
  var forward = JOINING_INPUTS[event.inputType];
  var lines = event.defaultPrevented || forward === undefined ? null : linesJoinedAt(window.getSelection(), forward);
  if (!lines) {
    return;
  }
  event.preventDefault();
  joinLines(lines.first, lines.second);
  renumberListMarkers();
  changed();
}

// The paragraph right below or above `line` among the blocks of its holder.
export function lineBeside(line, below) {
  var holder = blocksHolderOf(line);
  var beside = ZONE_IDS[holder.id] === true ? adjacentBlock(holder, line, below) :
    (below ? line.nextElementSibling : line.previousElementSibling);
  return beside && beside.tagName === 'P' && beside.getAttribute('data-udf-page-break') !== 'true' ? beside : null;
}
