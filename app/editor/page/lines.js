// Lines (the page's paragraphs) and points in them: the line at a selection's end and where in
// it, what of a line stands before a point, whether a point is at a line's start or end, and a
// paragraph made as Enter makes one from a line, and the paragraphs a selection touches.

import { adjacentBlock } from './block-groups.js';
import { blockIn, isBlockGroup, rendersNothingBetweenBlocks } from './nodes.js';
import { LOADED_INDEX_ATTRIBUTE } from './saved-content.js';
import { isTabBox } from './tabs.js';
import { ZONE_IDS, findClosestParagraph, zoneAndBlockOf } from './zones.js';

// The paragraph that holds `node`; null outside the paragraphs of the page.
function lineOf(node) {
  var paragraph = findClosestParagraph(node);
  return paragraph && paragraph.tagName === 'P' ? paragraph : null;
}

// What holds a block's siblings: the zone or cell it stands in, looking through groups.
export function holderOf(block) {
  var holder = block.parentNode;
  while (holder && isBlockGroup(holder)) {
    holder = holder.parentNode;
  }
  return holder;
}

// The block at `node` or the nearest one from it in the direction, looking through groups.
function blockFrom(holder, node, forward) {
  if (isBlockGroup(node) && (forward ? node.firstChild : node.lastChild)) {
    return blockFrom(holder, forward ? node.firstChild : node.lastChild, forward);
  }
  return isBlockGroup(node) || rendersNothingBetweenBlocks(node) ? adjacentBlock(holder, node, forward) : node;
}

// The line at a selection's end, and where in it: a point between the blocks of a zone or
// group stands at the start of the block after it (or, at the end of the selection, at the end
// of the block before it). Null for a point that is in no line.
export function linePoint(container, offset, atEnd) {
  if (container.nodeType === 1 && (ZONE_IDS[container.id] === true || isBlockGroup(container))) {
    var holder = isBlockGroup(container) ? holderOf(container) : container;
    var beside = container.childNodes[atEnd ? offset - 1 : offset];
    var block = beside ? blockFrom(holder, beside, !atEnd)
      : (container === holder ? null : adjacentBlock(holder, container, !atEnd));
    if (!block || block.nodeType !== 1 || block.tagName !== 'P') {
      return null;
    }
    return { line: block, container: block, offset: atEnd ? block.childNodes.length : 0 };
  }
  var line = lineOf(container);
  return line ? { line: line, container: container, offset: offset } : null;
}

// What cannot be split: a tab box, a list label, a picture, anything not editable.
export function isWhole(node) {
  return node.nodeType === 1 && (isTabBox(node) || node.tagName === 'IMG' ||
    node.getAttribute('data-udf-marker') === 'true' || node.getAttribute('contenteditable') === 'false');
}

export function indexOf(node) {
  return Array.prototype.indexOf.call(node.parentNode.childNodes, node);
}

// The children of `line` before `end` (all with null) that are its text, list labels apart.
export function lineContentBefore(line, end) {
  var nodes = [];
  for (var node = line.firstChild; node && node !== end; node = node.nextSibling) {
    if (node.nodeType !== 1 || node.getAttribute('data-udf-marker') !== 'true') {
      nodes.push(node);
    }
  }
  return nodes;
}

// Where text put at the start of a paragraph goes: after its list label.
export function contentStart(paragraph) {
  var node = paragraph.firstChild;
  while (node && node.nodeType === 1 && node.getAttribute('data-udf-marker') === 'true') {
    node = node.nextSibling;
  }
  return node;
}

// A lone line break that keeps an empty paragraph one line high.
export function placeholderBreak(paragraph) {
  var content = lineContentBefore(paragraph, null);
  return content.length === 1 && content[0].nodeType === 1 && content[0].tagName === 'BR' ? content[0] : null;
}

// What of a paragraph's content joins another line: its text and boxes, without its list
// label or the line break that keeps it open.
export function pieceContent(paragraph) {
  var nodes = lineContentBefore(paragraph, null);
  var last = nodes[nodes.length - 1];
  if (last && last.nodeType === 1 && last.tagName === 'BR') {
    nodes.pop();
  }
  return nodes;
}

// A paragraph made as Enter makes one from `line`: its attributes, but not the page's note of
// the block it was loaded as.
export function lineLike(line) {
  var paragraph = line.cloneNode(false);
  paragraph.removeAttribute(LOADED_INDEX_ATTRIBUTE);
  return paragraph;
}

// `line` made like `paragraph`, with its attributes alone; it stays the block it was loaded as.
export function takeAttributesOf(line, paragraph) {
  var loaded = line.getAttribute(LOADED_INDEX_ATTRIBUTE);
  line.getAttributeNames().forEach(function (name) { line.removeAttribute(name); });
  paragraph.getAttributeNames().forEach(function (name) {
    if (name !== LOADED_INDEX_ATTRIBUTE) {
      line.setAttribute(name, paragraph.getAttribute(name));
    }
  });
  if (loaded !== null) {
    line.setAttribute(LOADED_INDEX_ATTRIBUTE, loaded);
  }
}

// The blocks from the one after `first` up to the one before `last`, in runs of siblings.
export function blockRunsBetween(first, last) {
  var holder = holderOf(first);
  var runs = [];
  for (var block = adjacentBlock(holder, first, true); block && block !== last;
       block = adjacentBlock(holder, block, true)) {
    var run = runs[runs.length - 1];
    if (run && run[run.length - 1].nextElementSibling === block) {
      run.push(block);
    } else {
      runs.push([block]);
    }
  }
  return runs;
}

// Whether nothing of a line (its list label apart) stands in `range`.
function holdsNoText(range) {
  var content = range.cloneContents();
  Array.prototype.forEach.call(content.querySelectorAll('[data-udf-marker]'), function (marker) { marker.remove(); });
  return content.textContent === '' && content.querySelector('img, span.udf-tab') === null;
}

export function isAtLineStart(point) {
  var range = document.createRange();
  range.setStart(point.line, 0);
  range.setEnd(point.container, point.offset);
  return holdsNoText(range);
}

export function isAtLineEnd(point) {
  var range = document.createRange();
  range.setStart(point.container, point.offset);
  range.setEnd(point.line, point.line.childNodes.length);
  return holdsNoText(range);
}

function isTableOrPageBreak(node) {
  return node !== null && node.nodeType === 1 && (node.tagName === 'TABLE' || node.getAttribute('data-udf-page-break') === 'true');
}

// The block of `holder` that the point stands right before, between blocks; null at the end.
function blockAfterPoint(holder, container, offset) {
  var beside = container.childNodes[offset];
  return beside ? blockFrom(holder, beside, true) : (container === holder ? null : adjacentBlock(holder, container, true));
}

// The table or page break that `range` ends where it begins, with nothing of it selected, after
// the line the range starts in or a later one; null where the range ends anywhere else. Shift+Down
// from the line right above a table goes into the table's first cell: the selection holds whole
// lines, up to the end of the line above.
export function blockBegunAtEnd(range) {
  var start = linePoint(range.startContainer, range.startOffset, false);
  if (!start) {
    return null;
  }
  var holder = holderOf(start.line);
  var container = range.endContainer;
  var between = container === holder || (isBlockGroup(container) && holder.contains(container));
  var block = between ? blockAfterPoint(holder, container, range.endOffset) : blockIn(holder, container);
  if (!isTableOrPageBreak(block) || block.contains(range.startContainer)) {
    return null;
  }
  if (between) {
    return block;
  }
  var before = document.createRange();
  before.setStart(block, 0);
  before.setEnd(container, range.endOffset);
  var content = before.cloneContents();
  return holdsNoLineText(content) && content.querySelectorAll('td, th').length <= 1 ? block : null;
}

// Whether no line in `content` holds text (its list label apart), a tab or a picture: what stands
// between a table's rows and cells is no text of it.
function holdsNoLineText(content) {
  Array.prototype.forEach.call(content.querySelectorAll('[data-udf-marker]'), function (marker) { marker.remove(); });
  return Array.prototype.every.call(content.querySelectorAll('p'), function (line) { return line.textContent === ''; }) &&
    content.querySelector('img, span.udf-tab') === null;
}

// The selection's first and last line and where in them it starts and ends; null unless both
// are lines of one zone or cell.
export function selectedLines(range) {
  var start = linePoint(range.startContainer, range.startOffset, false);
  var end = linePoint(range.endContainer, range.endOffset, true);
  return start && end && holderOf(start.line) === holderOf(end.line) ? { start: start, end: end } : null;
}

// The paragraphs the selection touches, in order: the caret's paragraph for a caret, and
// for a selection every paragraph of its zone from the one it starts in to the one it ends in.
export function selectedParagraphs() {
  var selection = window.getSelection();
  if (!selection || selection.rangeCount === 0) {
    return [];
  }
  var range = selection.getRangeAt(0);
  var first = findClosestParagraph(range.startContainer);
  if (selection.isCollapsed) {
    return first ? [first] : [];
  }
  var place = zoneAndBlockOf(range.commonAncestorContainer);
  if (!place) {
    return first ? [first] : [];
  }
  var found = [];
  var candidates = place.zone.querySelectorAll('p.udf-p');
  for (var i = 0; i < candidates.length; i++) {
    if (range.intersectsNode(candidates[i])) {
      found.push(candidates[i]);
    }
  }
  if (first && found.indexOf(first) < 0) {
    found.unshift(first);
  }
  return found;
}

// The point `at` moved out of a piece the caret cannot enter, to its side.
export function pointBesideWholePieces(at) {
  var container = at.container;
  var offset = at.offset;
  for (var up = container; up && up !== at.line; up = up.parentNode) {
    if (isWhole(up)) {
      offset = indexOf(up) + (offset > 0 || up !== container ? 1 : 0);
      container = up.parentNode;
    }
  }
  return { line: at.line, container: container, offset: offset };
}
