// Another program's clipboard (its markup, or pictures alone) is read by the core, with the same
// reader as File → Import and the command line's conversion: the page hands it to the application
// with what the paste goes into, and takes back the blocks as the renderer writes them, which go
// in as a paste of the page's own blocks (see insertPasted), one step of the editing history. So
// the page shows what a save holds and holds no reader of other programs' markup.
//
// The answer comes a moment later. The paste goes where it was asked, even when the caret was
// moved or text typed meanwhile (the place asked for follows the edits made before the answer);
// where that place has gone, it goes where the caret is. Pastes go in in the order they were
// asked (the application answers each), and one asked at the place where an earlier one still
// waits goes after it. A reload drops what it waited for, with the document it was for.

import { editCommand } from './engine-edits.js';
import { formattingAt } from './field-typing.js';
import { numberAttribute, paragraphFamily, paragraphSize } from './formatting.js';
import { escapeHTML, integerOf, numberOf } from './helpers.js';
import { post } from './host.js';
import { isAtLineStart, pieceContent, selectedLines } from './lines.js';
import { isListItem, renumberListMarkers, setListItemLike } from './lists.js';
import { changed } from './messages.js';
import { insertPasted, pastePlainText, replaceSelectedLines } from './pasted-paragraphs.js';
import { pictureDataOf } from './pasted-pictures.js';
import { TEXT_WIDTH } from './settings.js';
import { typedFaceAt } from './typed-tabs.js';
import { anchorNode, findClosestParagraph, zoneAndBlockOf } from './zones.js';

var LIST_ID_ATTRIBUTE = 'data-udf-list-id';

var nextPasteId = 1;
// The pastes asked for and not yet in, in the order they were asked: { id, range, text,
// firstListId, after (the paste this one follows), markup (once answered), end (once in) }.
var waiting = [];

// What the paste takes from the paragraph it goes into where the markup states nothing: its font,
// line spacing and spacing, read as the snapshot reads them.
function paragraphOfPaste(home) {
  if (!home) {
    return {};
  }
  return {
    family: home.getAttribute('data-udf-family') || paragraphFamily(home),
    size: numberOf(home.getAttribute('data-udf-size')) || paragraphSize(home),
    lineSpacing: numberAttribute(home, 'data-udf-line-spacing', 1.15, true),
    spaceAbove: numberAttribute(home, 'data-udf-space-above', 0, false),
    spaceBelow: numberAttribute(home, 'data-udf-space-below', 4, false)
  };
}

// The face of the text the paste goes into or after, as typed text takes it (see typedFaceAt) and
// the snapshot reads it: pasted text that states no font of its own is in it, and in the
// paragraph's only where the caret stands in no text.
function caretTextOf(selection) {
  var face = typedFaceAt(selection);
  var formatting = face ? formattingAt(face.text) : null;
  return formatting ? { family: formatting.family, size: formatting.size } : {};
}

function highestListId() {
  var highest = 0;
  Array.prototype.forEach.call(document.querySelectorAll('[' + LIST_ID_ATTRIBUTE + ']'), function (element) {
    var id = integerOf(element.getAttribute(LIST_ID_ATTRIBUTE));
    highest = id > highest ? id : highest;
  });
  return highest;
}

function isSamePlace(range, other) {
  return range.compareBoundaryPoints(Range.START_TO_START, other) === 0 &&
    range.compareBoundaryPoints(Range.END_TO_END, other) === 0;
}

// Hands `html` (another program's markup, or empty) and the clipboard's picture `files` to the
// core; `text`, the clipboard's plain text, goes in where the core finds nothing to paste.
export function pasteThroughCore(html, text, files, selection) {
  if (!selection || selection.rangeCount === 0) {
    return;
  }
  var range = selection.getRangeAt(0).cloneRange();
  var earlier = waiting[waiting.length - 1];
  var paste = {
    id: nextPasteId++, range: range, text: text, firstListId: highestListId() + 1,
    after: earlier && isSamePlace(earlier.range, range) ? earlier : null,
    markup: undefined, end: undefined
  };
  waiting.push(paste);
  var paragraph = paragraphOfPaste(findClosestParagraph(anchorNode()));
  var caretText = caretTextOf(selection);
  Promise.all(files.map(pictureDataOf)).then(function (pictures) {
    post('pasteHTML', {
      // A picture that could not be read keeps its place, empty: the others keep theirs.
      id: paste.id, html: html, pictures: pictures.map(function (picture) { return picture || ''; }),
      paragraph: paragraph, caretText: caretText, textWidth: TEXT_WIDTH, firstListId: paste.firstListId
    });
  });
}

// The core's answer to the paste `id`: the blocks as the renderer writes them.
export function receivePastedHTML(id, markup) {
  var paste = waiting.find(function (each) { return each.id === id; });
  if (!paste || typeof markup !== 'string') {
    return;
  }
  paste.markup = markup;
  while (waiting.length && waiting[0].markup !== undefined) {
    putIn(waiting.shift());
  }
}

// Lists the document took since the paste was asked keep their ids: the pasted ones move past them.
function keepListsApart(content, firstListId) {
  var shift = highestListId() + 1 - firstListId;
  if (shift <= 0) {
    return;
  }
  Array.prototype.forEach.call(content.querySelectorAll('[' + LIST_ID_ATTRIBUTE + ']'), function (element) {
    var id = integerOf(element.getAttribute(LIST_ID_ATTRIBUTE));
    if (id >= firstListId) {
      element.setAttribute(LIST_ID_ATTRIBUTE, String(id + shift));
    }
  });
}

// The selection the paste replaces: the place it was asked for (after the paste it waited
// behind), or the caret where that place stands in no line any more.
function selectPlaceOf(paste) {
  var range = paste.after ? paste.after.end : paste.range;
  var selection = window.getSelection();
  var place = range && range.startContainer.isConnected ? zoneAndBlockOf(range.startContainer) : null;
  if (!place) {
    return selection;
  }
  if (document.activeElement !== place.zone) {
    place.zone.focus({ preventScroll: true });
  }
  selection.removeAllRanges();
  selection.addRange(range);
  return selection;
}

function putIn(paste) {
  var template = document.createElement('template');
  template.innerHTML = paste.markup;
  var blocks = Array.prototype.slice.call(template.content.children);
  keepListsApart(template.content, paste.firstListId);
  var selection = selectPlaceOf(paste);
  if (blocks.length === 0) {
    if (paste.text) {
      pastePlainText(paste.text, selection);
    }
  } else {
    putInBlocks(blocks, paste.markup);
  }
  if (selection.rangeCount) {
    paste.end = selection.getRangeAt(0).cloneRange();
  }
  changed();
}

// The blocks go in as a word processor pastes paragraphs: the last one's text joins the text after
// the selection (see insertPasted), unless it is a table or a page break.
function putInBlocks(blocks, markup) {
  var last = blocks[blocks.length - 1];
  var open = last.tagName === 'P' ? last : null;
  var pasted = { blocks: open ? blocks.slice(0, -1) : blocks, open: open ? pieceContent(open) : [], openParagraph: open };
  if (insertPasted(pasted) || (pasted.blocks.length === 0 && putInFromLineStart(pasted))) {
    return;
  }
  // A paragraph alone in the middle of a line goes in as text does; so does what the page cannot
  // put in itself (a selection from one zone or cell into another), as the engine pastes markup.
  if (pasted.blocks.length === 0) {
    var home = findClosestParagraph(anchorNode());
    editCommand('insertHTML', false, pieceMarkup(open));
    if (home && home.isConnected && isListItem(open)) {
      setListItemLike(home, open);
    }
  } else {
    editCommand('insertHTML', false, markup);
  }
  renumberListMarkers();
}

// A paragraph alone, from the start of a line: its text goes before what the selection leaves of
// the line, and onto a line it leaves empty with its attributes too (see insertPasted).
function putInFromLineStart(pasted) {
  var selection = window.getSelection();
  var range = selection.rangeCount ? selection.getRangeAt(0).cloneRange() : null;
  var lines = range ? selectedLines(range) : null;
  return lines !== null && isAtLineStart(lines.start) && replaceSelectedLines(range, pasted);
}

function pieceMarkup(paragraph) {
  return pieceContent(paragraph).map(function (node) {
    return node.nodeType === 1 ? node.outerHTML : escapeHTML(node.nodeValue);
  }).join('');
}
