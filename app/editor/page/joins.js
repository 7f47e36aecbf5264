// Backspace at a line's start, or Delete at the end of the line before, joins the two lines. The
// engine moves the second line's content as markup it writes anew from what the page shows, and
// an element that holds all of that content (a line of one run) it writes as its look alone: the
// run lost its style name and what the page keeps of it unread (a plain run's bold="false"). The
// page joins the lines itself, as one edit of the engine: the two paragraphs give way to one with
// the first line's paragraph attributes that holds copies of both lines' content. The line feed
// left is the second line's, so the joined line ends as the second one did (its closing run).

import { adjacentBlock } from './block-groups.js';
import { finishCarriedEdit, moveChange, performChange, startCarriedEdit } from './carried-edits.js';
import { closingRunOf, isEmptyParagraph, showClosingRunOf } from './closing-runs.js';
import { paragraphFamily, paragraphSize } from './formatting.js';
import { fontFamilyDeclaration, numberOf } from './helpers.js';
import { blockRunsBetween, indexOf, lineLike } from './lines.js';
import { renumberListMarkers } from './lists.js';
import { changed } from './messages.js';
import { edgeTextNode, isListMarker } from './nodes.js';
import { ZONE_IDS, findClosestParagraph } from './zones.js';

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

// The attributes that say how the line ends: its closing run, and where its file put its line
// feed (folded into its last run, say) with the digest of the paragraph it stood in.
var LINE_END_ATTRIBUTES = ['data-udf-closing-run', 'data-udf-line-feed', 'data-udf-line-feed-digest'];

function endAsLine(joined, second) {
  LINE_END_ATTRIBUTES.forEach(function (name) {
    var value = second.getAttribute(name);
    if (value === null) {
      joined.removeAttribute(name);
    } else {
      joined.setAttribute(name, value);
    }
  });
  if (!joined.hasAttribute('data-udf-closing-run')) {
    return;
  }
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

// Joins `second` to `first` as one step of the editing history; the caret stands where they met.
// False, with nothing changed, where the engine would not carry the edit (see startCarriedEdit).
export function joinLines(first, second) {
  var firstPart = lineContentCopy(first, true);
  var secondPart = lineContentCopy(second, false);
  giveUpFieldLineFeed(firstPart);
  return replaceWithJoinedLine(first, second, firstPart, secondPart);
}

// Replaces the lines from `first` to `last` with one line that holds `firstPart` and then
// `lastPart`, with the attributes of `first` and ending as `last` did, as one step of the editing
// history (a carried edit: undo puts the very lines back and gives the selection back, redo takes
// them out again and leaves the caret where the parts met). False, with nothing changed, where the
// engine would not carry the edit.
export function replaceWithJoinedLine(first, last, firstPart, lastPart) {
  var selection = window.getSelection();
  var joined = lineLike(first);
  var caretOffset = firstPart.textContent.length;
  takeOwnFont(joined);
  keepLineFont(lastPart, last, joined);
  joined.appendChild(firstPart);
  joined.appendChild(lastPart);
  if (!joined.firstChild) {
    joined.appendChild(document.createElement('br'));
  }
  endAsLine(joined, last);
  var between = first === last ? [] : blockRunsBetween(first, last);
  var edit = startCarriedEdit(last, selection.getRangeAt(0));
  if (edit === null) {
    return false;
  }
  performChange(edit, moveChange([joined], last.parentNode, last));
  if (first !== last) {
    performChange(edit, moveChange([first], null, null));
  }
  between.forEach(function (run) { performChange(edit, moveChange(run, null, null)); });
  performChange(edit, moveChange([last], null, null));
  finishCarriedEdit(edit, caretPointAt(joined, caretOffset));
  return true;
}

// The point `offset` characters into the paragraph's text, at the end of the text before it, and
// beside a piece the caret cannot enter rather than in it.
function caretPointAt(paragraph, offset) {
  var walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
  for (var node = walker.nextNode(); node; node = walker.nextNode()) {
    if (offset <= node.nodeValue.length) {
      var closed = node.parentNode.closest('[contenteditable="false"]');
      if (closed && paragraph.contains(closed)) {
        return [closed.parentNode, indexOf(closed) + (offset === 0 ? 0 : 1)];
      }
      return [node, offset];
    }
    offset -= node.nodeValue.length;
  }
  return [paragraph, 0];
}

export function joinLinesOnDelete(event) {
  var forward = JOINING_INPUTS[event.inputType];
  var lines = event.defaultPrevented || forward === undefined ? null : linesJoinedAt(window.getSelection(), forward);
  if (!lines) {
    return;
  }
  // Where the engine would not carry the join, it joins the lines itself.
  if (!joinLines(lines.first, lines.second)) {
    return;
  }
  event.preventDefault();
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
