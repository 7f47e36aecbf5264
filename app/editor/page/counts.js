// The words and characters of the content, as the application counts the saved document:
// read from the markup as the snapshot reads it, the body's blocks counted once and kept until
// a change inside them.

import { openGroupsAround, settleGroupsOf } from './block-groups.js';
import { blockIn, forEachBlockNode, isBlockGroup, ownCells, ownRows } from './nodes.js';
import { TAB_SELECTOR, isTabBox, isTabWidthChange } from './tabs.js';
import { bodyZone } from './zones.js';

// The counts are the file's statistics as the application computes them from the document:
// its plain text is the header (when it holds text), the body and the footer (when it holds
// text), each block one line of it, joined by line breaks; a paragraph's text is its runs,
// tabs, spaces and fields (list labels and images add nothing), a table's its cells with a
// tab between cells and a line break between rows, a page break its marker line. Characters
// are grapheme clusters of that text; a word is a run of clusters that are not white space.
// The blocks are read from the markup as the snapshot reads them, so that what the page
// reports while typing is what the saved document counts.
var PAGE_BREAK_TEXT = '\n--- SAYFA SONU ---\n';
// The white space of the application's text rules.
function isWhiteSpaceCode(code) {
  return (code >= 0x09 && code <= 0x0D) || code === 0x20 || code === 0x85 || code === 0xA0 ||
    (code >= 0x1680 && (code === 0x1680 || (code >= 0x2000 && code <= 0x200A) || code === 0x2028 ||
      code === 0x2029 || code === 0x202F || code === 0x205F || code === 0x3000));
}
// Text in which every UTF-16 unit is a grapheme cluster of its own: no combining marks,
// joiners, surrogates or carriage return before a line feed. The range takes in the control
// characters, each a cluster of its own.
// eslint-disable-next-line no-control-regex
var ONE_UNIT_CLUSTERS = /^[\u0000-\u02FF\u2000-\u200B\u2010-\u205F\u20A0-\u20CF]*$/;
// Characters that join the character before or after them into one cluster: marks and
// joiners, emoji modifiers and flags, Hangul jamo, prepended signs, a carriage return (before a
// line feed). Text without them has a cluster for each character. The modifiers are matched
// one by one, as the class means.
// eslint-disable-next-line no-misleading-character-class
var JOINS_CLUSTERS = /[\p{Grapheme_Extend}\p{Mc}\u200D\u{1F1E6}-\u{1F1FF}\u{1F3FB}-\u{1F3FF}\u1100-\u11FF\uA960-\uA97F\uD7B0-\uD7FF\u0600-\u0605\u06DD\u070F\u08E2\u0D4E\u0E33\u0EB3\r]/u;
var graphemes = typeof Intl !== 'undefined' && Intl.Segmenter ? new Intl.Segmenter('tr', { granularity: 'grapheme' }) : null;

function countsOfText(text) {
  var counts = { words: 0, chars: 0, blank: true };
  var inWord = false;
  var note = function (separator) {
    counts.chars++;
    if (!separator) {
      counts.blank = false;
      if (!inWord) {
        counts.words++;
      }
    }
    inWord = !separator;
  };
  if (ONE_UNIT_CLUSTERS.test(text) && text.indexOf('\r\n') < 0) {
    for (var i = 0; i < text.length; i++) {
      note(isWhiteSpaceCode(text.charCodeAt(i)));
    }
  } else if (!JOINS_CLUSTERS.test(text)) {
    for (var k = 0; k < text.length; k++) {
      var code = text.charCodeAt(k);
      if (code >= 0xD800 && code <= 0xDBFF && k + 1 < text.length) {
        var low = text.charCodeAt(k + 1);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          k++; // a pair is one character, never white space
        }
      }
      note(isWhiteSpaceCode(code));
    }
  } else if (graphemes) {
    for (var piece of graphemes.segment(text)) {
      note(isWhiteSpaceCode(piece.segment.codePointAt(0)));
    }
  } else {
    for (var c of text) {
      note(isWhiteSpaceCode(c.codePointAt(0)));
    }
  }
  return counts;
}

// The text of one paragraph element and how many paragraphs it makes (a line break that is
// not the element's closing placeholder starts the next one), as the snapshot reads it.
function paragraphText(element) {
  var state = { text: '', paragraphs: 1, lineHasInline: false };
  collectParagraphText(element, state);
  if (state.paragraphs > 1 && !state.lineHasInline) {
    state.text = state.text.slice(0, -1);
    state.paragraphs--;
  }
  return { text: state.text, blocks: state.paragraphs };
}

// The elements of a line that give text of their own or none; any other only formats what it
// holds. One question answers it for the formatting elements, most of a long text's elements.
var OWN_TEXT_ELEMENTS = 'br, img, ' + TAB_SELECTOR + ', [data-udf-marker="true"], [data-udf-field-name], [data-udf-tab="true"], ' +
  '[data-udf-space="true"]';

function collectParagraphText(element, state) {
  for (var node = element.firstChild; node; node = node.nextSibling) {
    if (node.nodeType === 3) {
      if (node.nodeValue.length > 0) {
        state.text += node.nodeValue;
        state.lineHasInline = true;
      }
      continue;
    }
    if (node.nodeType !== 1) {
      continue;
    }
    if (!node.matches(OWN_TEXT_ELEMENTS)) {
      collectParagraphText(node, state);
      continue;
    }
    if (node.getAttribute('data-udf-marker') === 'true') {
      continue;
    }
    if (node.tagName === 'BR') {
      state.text += '\n';
      state.paragraphs++;
      state.lineHasInline = false;
      continue;
    }
    var fieldName = node.getAttribute('data-udf-field-name');
    if (isTabBox(node) || node.getAttribute('data-udf-tab') === 'true') {
      state.text += '\t';
    } else if (node.getAttribute('data-udf-space') === 'true') {
      state.text += node.textContent || ' ';
    } else if (fieldName) {
      state.text += node.textContent || '{' + fieldName + '}';
    } else if (node.tagName !== 'IMG') {
      collectParagraphText(node, state);
      continue;
    }
    state.lineHasInline = true;
  }
}

function tableText(table) {
  return ownRows(table).map(function (row) {
    return ownCells(row).map(function (cell) { return containerText(cell).text; }).join('\t');
  }).join('\n');
}

// The text of one node standing among a zone's blocks and how many blocks it makes.
function blockText(node) {
  if (node.nodeType === 3) {
    return node.nodeValue.trim().length > 0 ? { text: node.nodeValue, blocks: 1 } : { text: '', blocks: 0 };
  }
  if (node.nodeType !== 1) {
    return { text: '', blocks: 0 };
  }
  if (node.getAttribute('data-udf-page-break') === 'true') {
    return { text: PAGE_BREAK_TEXT, blocks: 1 };
  }
  if (node.tagName === 'TABLE') {
    return { text: tableText(node), blocks: 1 };
  }
  if (node.tagName === 'UL' || node.tagName === 'OL') {
    var items = [];
    var blocks = 0;
    for (var item = node.firstElementChild; item; item = item.nextElementSibling) {
      var read = paragraphText(item);
      items.push(read.text);
      blocks += read.blocks;
    }
    return { text: items.join('\n'), blocks: blocks };
  }
  return paragraphText(node);
}

export function containerText(container) {
  var texts = [];
  var blocks = 0;
  forEachBlockNode(container, function (node) {
    var read = blockText(node);
    if (read.blocks > 0) {
      texts.push(read.text);
      blocks += read.blocks;
    }
  });
  return { text: texts.join('\n'), blocks: blocks };
}

// `blocks`: 1 for a node that gives blocks, which then stands between line breaks of the
// zone's text; the line breaks between the blocks of one node are part of its own text.
function countsOfBlock(node) {
  var read = blockText(node);
  var counts = countsOfText(read.text);
  counts.blocks = read.blocks > 0 ? 1 : 0;
  return counts;
}

// A zone's totals: the nodes' own counts and a line break between every two nodes that give
// blocks.
function zoneTotals() {
  return { words: 0, chars: 0, blocks: 0, blank: true };
}

function addCounts(totals, counts, sign) {
  totals.words += sign * counts.words;
  totals.chars += sign * counts.chars;
  totals.blocks += sign * counts.blocks;
}

function countsOfZone(zone) {
  var totals = zoneTotals();
  forEachBlockNode(zone, function (node) {
    var counts = countsOfBlock(node);
    addCounts(totals, counts, 1);
    totals.blank = totals.blank && counts.blank;
  });
  return totals;
}

// A block changed while its group was skipped has its group rendered for a frame or two, so
// that the engine learns the group's new height for its placeholder (see openGroup). The
// group that holds an end of the selection is rendered by the engine itself, which remembers
// its height when it skips it again: opening it as well made every typed key lay out and paint
// that group's hundred blocks twice more, in the frames after the counts were taken.
// The body is counted block by block. A keystroke changes one of its blocks, so the counts
// of each top-level block are kept until a mutation inside it says otherwise, and a message
// costs a read of the changed blocks alone; a change to the body's own list of blocks (or
// to text standing loose in it) makes the next count add up all blocks again, still reading
// only those without kept counts.
// Weak, so that the counts of removed blocks go with them.
var blockCounts = new WeakMap();
var countsObserver = null;
// The body's totals as of the last count, or null when the next count adds up all blocks.
var bodyCounts = null;
// Top-level blocks changed inside since the last count.
var changedBlocks = new Set();

function holdsSelectionEnd(group) {
  var selection = window.getSelection();
  return selection !== null && selection.rangeCount > 0 &&
    (group.contains(selection.anchorNode) || group.contains(selection.focusNode));
}

// The engine renders the groups that hold the selection itself.
function renderGroupOfChangedBlock(block) {
  var group = block.parentNode;
  if (group && group.nodeType === 1 && isBlockGroup(group) && !holdsSelectionEnd(group)) {
    openGroupsAround(block);
  }
}

// A group's own attributes (opened for a read, its placeholder height) hold no text.
function noteMutations(zone, records) {
  for (var i = 0; i < records.length; i++) {
    var record = records[i];
    if (isTabWidthChange(record)) {
      continue;
    }
    var block = record.target === zone ? null : blockIn(zone, record.target);
    if (block && block.nodeType === 1) {
      changedBlocks.add(block);
    } else if (!(record.type === 'attributes' && isBlockGroup(record.target))) {
      bodyCounts = null;
    }
  }
}

function watchBodyZone(zone) {
  if (countsObserver || !zone || typeof MutationObserver === 'undefined') {
    return;
  }
  countsObserver = new MutationObserver(function (records) {
    noteMutations(zone, records);
  });
  countsObserver.observe(zone, { childList: true, subtree: true, characterData: true, attributes: true });
}

function keptCountsOf(node) {
  if (node.nodeType !== 1) {
    return countsOfBlock(node);
  }
  var counts = blockCounts.get(node);
  if (counts === undefined) {
    counts = countsOfBlock(node);
    blockCounts.set(node, counts);
  }
  return counts;
}

// The totals after re-reading only the changed blocks, or null when one of them left the body.
function bodyAfterChangedBlocks(zone, totals) {
  var after = Object.assign({}, totals);
  var blocks = Array.from(changedBlocks);
  for (var i = 0; i < blocks.length; i++) {
    var block = blocks[i];
    var before = blockCounts.get(block);
    if (blockIn(zone, block) !== block || before === undefined) {
      return null;
    }
    var now = countsOfBlock(block);
    blockCounts.set(block, now);
    renderGroupOfChangedBlock(block);
    addCounts(after, before, -1);
    addCounts(after, now, 1);
  }
  return after;
}

function countBody(zone) {
  settleGroupsOf(zone);
  var totals = zoneTotals();
  forEachBlockNode(zone, function (node) { addCounts(totals, keptCountsOf(node), 1); });
  return totals;
}

function bodyTotals(zone) {
  watchBodyZone(zone);
  // Mutations of this very task have not been delivered yet.
  if (countsObserver) {
    noteMutations(zone, countsObserver.takeRecords());
  }
  var totals = bodyCounts !== null && countsObserver ? bodyAfterChangedBlocks(zone, bodyCounts) : null;
  if (totals === null) {
    changedBlocks.forEach(function (block) {
      blockCounts.delete(block);
      renderGroupOfChangedBlock(block);
    });
    totals = countBody(zone);
  }
  changedBlocks.clear();
  bodyCounts = totals;
  return totals;
}

export function countWordsAndChars() {
  var parts = [];
  var header = document.getElementById('udf-header-zone');
  var footer = document.getElementById('udf-footer-zone');
  var headerTotals = header ? countsOfZone(header) : null;
  if (headerTotals && !headerTotals.blank) {
    parts.push(headerTotals);
  }
  var zone = bodyZone();
  // A body without blocks is saved as one empty paragraph.
  parts.push(zone ? bodyTotals(zone) : zoneTotals());
  var footerTotals = footer ? countsOfZone(footer) : null;
  if (footerTotals && !footerTotals.blank) {
    parts.push(footerTotals);
  }
  var words = 0;
  var chars = parts.length - 1;
  parts.forEach(function (part) {
    words += part.words;
    chars += part.chars + Math.max(part.blocks - 1, 0);
  });
  return { words: words, chars: chars };
}
