// A paste that holds paragraph ends goes in as a word processor puts it in: each pasted
// paragraph keeps its own element (its attributes and the run that closes it); the text before
// the selection joins the first of them, and the piece after the last paragraph end, when the
// paste has one, joins the text after the selection in the line the selection ended in, which
// keeps its own element. So whole lines pasted at the start of a line, or onto an empty one,
// come in as exactly those paragraphs before it, and the line is left as it was. Whole lines
// copied here and pasted at the end of a line's text come in after that line, which keeps its
// layout and the run that closes it: a lawyer adds lines under a signature line that way, and
// neither wants it to take the first pasted line's layout nor to be left with an empty line.
// The page makes the edit itself, as one step of the editing history (see startCarriedEdit), in
// time in proportion to its size. Another program's blocks, as the core writes them, and lines
// of plain text go in here too.

import {
  LONG_RUN_OF_BLOCKS, OPEN_GROUP_CLASS, groupsWithin, heightsOf, newBlockGroup, newGroupsHolding, skipGroupsAt,
  skipMeasuredGroups
} from './block-groups.js';
import {
  attributesChange, finishCarriedEdit, moveChange, performChange, splitElementChange, splitTextChange,
  startCarriedEdit
} from './carried-edits.js';
import { isEmptyParagraph, showClosingRunOf } from './closing-runs.js';
import { fieldOf } from './field-typing.js';
import { escapeHTML } from './helpers.js';
import { whenSnapshotsTaken } from './kept-texts.js';
import {
  blockRunsBetween, contentStart, indexOf, isAtLineEnd, isAtLineStart, isWhole, lineContentBefore, lineLike, linePoint,
  pieceContent, placeholderBreak, pointBesideWholePieces, selectedLines, takeAttributesOf
} from './lines.js';
import { LIST_PARTS_SELECTOR, isListItem, renumberListMarkers, setListItemLike } from './lists.js';
import { edgeTextNode, forEachBlockNode, holdsBlocks, isBlockGroup, rendersNothingBetweenBlocks } from './nodes.js';
import { INSERTED_TAB_MARKUP, isInsertedTab } from './tabs.js';
import {
  inFace, insertTabBox, insertTabbedLine, insertTextAfterTabBox, makeTabElement, typedFaceAt
} from './typed-tabs.js';
import { bodyZone } from './zones.js';

// Plain text goes in as if typed: a line break ends a paragraph as Enter does (the new
// paragraph takes the attributes of the one the paste went into, the text the formatting at the
// caret, in a table cell too), and a tab is a box as the Tab key makes it. The engine's own paste
// of lines keeps them as line feeds in one paragraph, or puts them beside the paragraph, which
// the save reads otherwise than the page shows them. A single line goes in as one edit of the
// engine, lines as the page's own (see insertPasted).
export function pastePlainText(text, selection) {
  var lines = text.replace(/\r\n?/g, '\n');
  if (lines.indexOf('\n') < 0) {
    insertTabbedLine(lines, selection);
    return;
  }
  if (insertPasted(plainTextPasted(lines.split('\n'), selection))) {
    return;
  }
  lines.split('\t').forEach(function (piece, index) {
    if (index > 0) {
      insertTabBox(selection);
    }
    if (piece) {
      insertTextAfterTabBox(piece, selection);
    }
  });
}

// Lines of plain text as a paste: each a paragraph made as Enter makes one from the line the
// selection starts in, its text in the face there, each tab a box.
function plainTextPasted(lines, selection) {
  var range = selection.rangeCount ? selection.getRangeAt(0) : null;
  var start = range ? linePoint(range.startContainer, range.startOffset, false) : null;
  if (!start) {
    return { blocks: [], open: null, openParagraph: null };
  }
  var face = typedFaceAt(selection);
  var paragraphs = lines.map(function (line) {
    var paragraph = lineLike(start.line);
    var markup = line.split('\t').map(escapeHTML).join(INSERTED_TAB_MARKUP);
    paragraph.innerHTML = line ? (face ? inFace(markup, face) : markup) : '<br>';
    Array.prototype.filter.call(paragraph.getElementsByTagName('span'), isInsertedTab).forEach(function (box) {
      makeTabElement(box, face);
    });
    if (!line) {
      showClosingRunOf(paragraph);
    }
    return paragraph;
  });
  return { blocks: paragraphs.slice(0, -1), open: pieceContent(paragraphs[paragraphs.length - 1]), openParagraph: null };
}

// Makes the point `at` in its line a place between two of the line's children, splitting the
// text and the elements around it where it stands inside them, never into an empty piece (a
// point at the edge of a text or element stands beside it). The child after the point, or null.
function splitLineAt(edit, at) {
  var point = pointBesideWholePieces(at);
  var line = point.line;
  var container = point.container;
  var offset = point.offset;
  while (container !== line) {
    var length = container.nodeType === 3 ? container.length : container.childNodes.length;
    var parent = container.parentNode;
    var index = indexOf(container);
    if (offset > 0 && offset < length) {
      var text = container.nodeType === 3;
      performChange(edit, text ? splitTextChange(container, offset) : splitElementChange(container, offset));
      index = indexOf(container) + (text ? 1 : 0);
    } else if (offset > 0) {
      index++;
    }
    container = parent;
    offset = index;
  }
  return line.childNodes[offset] || null;
}

// Moves `nodes` (a sibling run) to the start of `paragraph`'s text, taking the place of its
// placeholder line break.
function moveToStart(edit, nodes, paragraph) {
  var placeholder = placeholderBreak(paragraph);
  if (placeholder) {
    performChange(edit, moveChange([placeholder], null, null));
  }
  performChange(edit, moveChange(nodes, paragraph, contentStart(paragraph)));
}

// `pasted`: { blocks: the pasted blocks that end with their paragraph end, open: the nodes
// after the last paragraph end (none when the paste ends with one), openParagraph: the pasted
// paragraph that piece comes from, when its attributes count (see openPiece), wholeLines: true
// for lines copied here whole, up to their paragraph end }. Replaces the selection with it;
// false, with nothing changed, where the paste holds no paragraph end or the selection does not
// start and end in lines of one zone or cell.
export function insertPasted(pasted) {
  var selection = window.getSelection();
  if (pasted.blocks.length === 0 || !selection || selection.rangeCount === 0) {
    return false;
  }
  return replaceSelectedLines(selection.getRangeAt(0).cloneRange(), pasted);
}

export function replaceSelectedLines(range, pasted) {
  var lines = selectedLines(range);
  if (!lines) {
    return false;
  }
  var last = lines.end.line;
  var afterTheText = pasted.wholeLines === true && !isAtLineStart(lines.start) && isAtLineEnd(lines.end);
  var edit = startCarriedEdit(last, range);
  if (edit === null) {
    return false;
  }
  // Split at the start first: a range follows the splits, so the end's place stays right. The
  // start's place is taken again after the split at the end, which may split what follows it.
  var endPlace = document.createRange();
  endPlace.setStart(range.endContainer, range.endOffset);
  var start = linePoint(range.startContainer, range.startOffset, false);
  var startAt = splitLineAt(edit, start);
  var startPlace = document.createRange();
  startPlace.setStart(start.line, startAt ? indexOf(startAt) : start.line.childNodes.length);
  var after = splitLineAt(edit, linePoint(endPlace.startContainer, endPlace.startOffset, true));
  startAt = start.line.childNodes[startPlace.startOffset] || null;

  var head = lineContentBefore(start.line, startAt);
  removeSelected(edit, start.line, startAt, last, after);
  if (afterTheText && head.length && endingLineFeed(head) === null) {
    finishCarriedEdit(edit, putLinesAfter(edit, pasted.blocks, start.line, last));
    if (document.querySelector(LIST_PARTS_SELECTOR) !== null) {
      renumberListMarkers();
    }
    return true;
  }
  var blocks = pasted.blocks.slice();
  if (head.length) {
    if (dropEndingLineFeed(edit, head) || !blocks.length || blocks[0].tagName !== 'P') {
      blocks.unshift(lineLike(start.line));
    }
    moveToStart(edit, head, blocks[0]);
  }
  if (start.line !== last) {
    performChange(edit, moveChange([start.line], null, null));
  }
  if (blocks.length) {
    insertBlocks(edit, blocks, last.parentNode, last);
  }
  finishCarriedEdit(edit, openPiece(edit, pasted, last, after, head.length === 0));
  if (document.querySelector(LIST_PARTS_SELECTOR) !== null) {
    renumberListMarkers();
  }
  return true;
}

// A line feed of a run that ends the text before the paste ends a line, as the court's editor
// has every line feed (the caret stands on the empty line it makes, or at the start of the text
// after it): the text before keeps a line of its own, whose end that line feed becomes, and the
// pasted lines follow it. Whether `head`, that text, ended so; a field's value keeps its own.
function dropEndingLineFeed(edit, head) {
  var text = endingLineFeed(head);
  if (text === null) {
    return false;
  }
  performChange(edit, splitTextChange(text, text.length - 1));
  performChange(edit, moveChange([text.nextSibling], null, null));
  return true;
}

// The text of a run that ends `head` with a line feed; null where none does.
function endingLineFeed(head) {
  var last = head[head.length - 1];
  var text = last.nodeType === 3 ? last : edgeTextNode(last, true);
  return text && /\n$/.test(text.nodeValue) && fieldOf(text) === null ? text : null;
}

// Whole lines pasted after the text of `host`: the host is left as it is, the lines follow it,
// and the line the selection ended in, when another, goes (nothing of it was left). The caret:
// at the end of the last pasted line.
function putLinesAfter(edit, blocks, host, last) {
  if (last !== host) {
    performChange(edit, moveChange([last], null, null));
  }
  insertBlocks(edit, blocks, host.parentNode, host.nextSibling);
  var lastBlock = blocks[blocks.length - 1];
  var line = lastBlock.tagName === 'P' ? lastBlock : Array.prototype.slice.call(lastBlock.querySelectorAll('p')).pop();
  var content = line ? pieceContent(line) : [];
  return content.length ? caretAfter(content[content.length - 1]) : [line || host, 0];
}

// The caret right after `node`, in its text where it has some of its own.
function caretAfter(node) {
  var text = node.nodeType === 3 ? node : (isWhole(node) ? null : edgeTextNode(node, true));
  return text ? [text, text.length] : [node.parentNode, indexOf(node) + 1];
}

// Takes out what the selection held: from `startAt` in the first line to `after` in the last,
// the blocks between included.
function removeSelected(edit, firstLine, startAt, last, after) {
  var selected = [];
  if (firstLine === last) {
    for (var node = startAt; node && node !== after; node = node.nextSibling) {
      selected.push(node);
    }
  } else {
    for (var tail = startAt; tail; tail = tail.nextSibling) {
      selected.push(tail);
    }
    if (selected.length) {
      performChange(edit, moveChange(selected, null, null));
    }
    blockRunsBetween(firstLine, last).forEach(function (run) { performChange(edit, moveChange(run, null, null)); });
    selected = lineContentBefore(last, after);
  }
  if (selected.length) {
    performChange(edit, moveChange(selected, null, null));
  }
}

// The piece after the last paragraph end joins the text of `last` left after the selection, and
// `last` becomes an item of the piece's list when the piece was one. A line that is left nothing
// but the piece (`fromLineStart`: the selection took all before it) is the pasted paragraph, with
// its attributes, as a word processor pastes a paragraph onto an empty line. An empty line keeps
// its placeholder line break (and shows its closing run's font). The caret: after the piece.
function openPiece(edit, pasted, last, after, fromLineStart) {
  var open = pasted.open || [];
  var model = pasted.openParagraph || null;
  var wholeLine = model !== null && fromLineStart && isEmptyParagraph(last);
  if (open.length) {
    var placeholder = placeholderBreak(last);
    if (placeholder) {
      performChange(edit, moveChange([placeholder], null, null));
    }
    performChange(edit, moveChange(open, last, after && after.isConnected && after.parentNode === last ? after : null));
  }
  if (wholeLine || (model !== null && isListItem(model))) {
    performChange(edit, attributesChange(last, function (line) {
      if (wholeLine) {
        takeAttributesOf(line, model);
      } else {
        setListItemLike(line, model);
      }
    }));
  }
  if (isEmptyParagraph(last) && last.querySelector('br') === null) {
    performChange(edit, moveChange([document.createElement('br')], last, null));
    performChange(edit, attributesChange(last, showClosingRunOf));
  }
  var lastOpen = open[open.length - 1];
  if (lastOpen) {
    return caretAfter(lastOpen);
  }
  var first = contentStart(last);
  return first && first.nodeType === 3 ? [first, 0] : [last, first ? indexOf(first) : last.childNodes.length];
}

// Puts `blocks` into `parent` before `reference` (at its end with null). A long run in the
// body goes in as groups of the body's own, as a long body is held when it opens, so that the
// engine skips what is off screen (typing after the paste stays quick); the groups it goes into
// are split there, since the new groups stand in the zone.
function insertBlocks(edit, blocks, parent, reference) {
  var zone = bodyZone();
  if (blocks.length <= LONG_RUN_OF_BLOCKS || !isZoneOrItsGroup(zone, parent)) {
    performChange(edit, moveChange(blocks, parent, reference));
    return;
  }
  var measured = [];
  var before = splitGroupsAt(edit, zone, parent, reference, measured);
  var groups = newGroupsHolding(blocks);
  // Measuring lays each group out: only the last, which the caret follows, is measured now;
  // the others are skipped at once, as tall as it makes them for now.
  var others = groups.slice(0, -1);
  var othersWithin = groupsWithin(others);
  othersWithin.forEach(function (each) { each.classList.remove(OPEN_GROUP_CLASS); });
  performChange(edit, moveChange(groups, zone, before));
  var lastGroup = groups[groups.length - 1];
  var blockHeight = skipMeasuredGroups(measured.concat(groupsWithin([lastGroup])))[measured.length] / blockCountOf(lastGroup);
  othersWithin.forEach(function (each) {
    each.style.containIntrinsicHeight = 'auto ' + (blockHeight * blockCountOf(each)).toFixed(2) + 'px';
  });
  measureInTurns(others);
}

function isZoneOrItsGroup(zone, node) {
  while (node !== zone && node && isBlockGroup(node)) {
    node = node.parentNode;
  }
  return node === zone;
}

// Splits each group from `parent` up to the zone where `reference` stands, the nodes from there
// on going into a new group after it, and adds the groups split to `measured`; the zone's node
// before which the split falls.
function splitGroupsAt(edit, zone, parent, reference, measured) {
  var before = reference;
  for (; parent !== zone; parent = parent.parentNode) {
    var rest = [];
    for (var node = before; node; node = node.nextSibling) {
      rest.push(node);
    }
    before = parent.nextSibling;
    if (!rest.every(rendersNothingBetweenBlocks)) {
      before = newBlockGroup();
      performChange(edit, moveChange([before], parent.parentNode, parent.nextSibling));
      performChange(edit, moveChange(rest, before, null));
      parent.classList.add(OPEN_GROUP_CLASS);
      measured.push(parent, before);
    }
  }
  return before;
}

function blockCountOf(group) {
  var count = 0;
  forEachBlockNode(group, function (node) { count += node.nodeType === 1 ? 1 : 0; });
  return count;
}

// Groups whose height is only guessed, measured one in each turn of the event loop (some 200
// blocks): the page answers keys between the turns, and the application's reads go first (see
// whenSnapshotsTaken). A group measured is skipped again as tall as it was guessed, and the
// heights measured are given to their groups all at once after the last: given one a turn, each
// moved the lines in view (the engine keeps them in place to the pixel, rounding) and made a frame
// of its own, the text moving up and down for seconds after a long paste.
var groupsToMeasure = [];
var GROUPS_MEASURED_PER_TURN = 1;
var measured = { groups: [], heights: [] };

function measureInTurns(groups) {
  var idle = groupsToMeasure.length === 0;
  groupsToMeasure = groupsToMeasure.concat(groups);
  if (idle && groupsToMeasure.length) {
    whenSnapshotsTaken(measureSomeGroups);
  }
}

function measureSomeGroups() {
  var some = [];
  for (var taken = 0; groupsToMeasure.length && taken < GROUPS_MEASURED_PER_TURN; taken++) {
    var group = groupsToMeasure.shift();
    if (group.isConnected && holdsBlocks(group)) {
      var within = groupsWithin([group]);
      within.forEach(function (each) { each.classList.add(OPEN_GROUP_CLASS); });
      some = some.concat(within);
    }
  }
  measured.groups = measured.groups.concat(some);
  measured.heights = measured.heights.concat(heightsOf(some));
  some.forEach(function (each) { each.classList.remove(OPEN_GROUP_CLASS); });
  if (groupsToMeasure.length) {
    whenSnapshotsTaken(measureSomeGroups);
    return;
  }
  skipGroupsAt(measured.groups, measured.heights);
  measured = { groups: [], heights: [] };
}
