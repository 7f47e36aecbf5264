// Saving a long document after a few keystrokes need not read and send every block again.
// The shell writes the stamp of this load and how many blocks it rendered into each zone;
// each top-level element the load rendered remembers its index, and an observer marks every
// such element that is changed, removed, moved or inserted. A snapshot from
// serializeChangedBlocks names each remembered, unmarked element by its index and the
// stamp (a run of them by the first index and a count); the application copies those blocks
// from the document of the load with that very stamp and asks for the full snapshot when it
// has no such load.
//
// The page also tells when its content is again what the file holds: the document as loaded,
// when the application says that it is the saved one, or as last saved. An undo or redo, the
// one way back to it, compares the changed-blocks snapshot of the content then with the one of
// the content as saved. For that, and so that a save writes a block edited and edited back as
// the file had it, a remembered element is read just before its first change (loadedStates),
// and named by its index again while it gives the same blocks.

import { adjacentBlock, groupBodyBlocks } from './block-groups.js';
import { integerOf } from './helpers.js';
import { forEachBlockNode, isBlockGroup, isListMarker } from './nodes.js';
import { LOADED_BLOCK_COUNTS, LOAD_STAMP, SHOWS_SAVED_CONTENT } from './settings.js';
import { nodeBlocks, serializeContainer, serializeSnapshot } from './snapshot.js';
import { isTabWidthChange } from './tabs.js';
import { ZONE_IDS, bodyZone, zoneAndBlockOf } from './zones.js';

// The index is an attribute, not script state: script state on every block of a long
// document made typing markedly slower. A copy of a block (paste, drag, Enter) carries the
// attribute, but a copy is always inserted, and insertion marks it changed. The mark is
// script state on the few changed elements; an element that lost it with its script object
// while out of the page was marked again when it was put back.
export var LOADED_INDEX_ATTRIBUTE = 'data-udf-load-index';
var CHANGED_SINCE_LOAD = '__velkudfChangedSinceLoad';
var loadedBlocksObserver = null;

function isRenderedBlockElement(node) {
  return node.tagName === 'P' || node.tagName === 'TABLE' ||
    (node.tagName === 'DIV' && node.getAttribute('data-udf-page-break') === 'true');
}

// Remembers the zone's elements only when they are exactly the blocks the load rendered,
// one element each in order; any other markup leaves the whole zone to be read in full.
function rememberLoadedBlocks(zone, expectedCount) {
  var elements = [];
  for (var node = zone.firstChild; node; node = node.nextSibling) {
    if (node.nodeType === 3 && node.nodeValue.trim().length > 0) {
      return;
    }
    if (node.nodeType === 1) {
      if (!isRenderedBlockElement(node)) {
        return;
      }
      elements.push(node);
    }
  }
  if (elements.length !== expectedCount) {
    return;
  }
  elements.forEach(function (element, index) { element.setAttribute(LOADED_INDEX_ATTRIBUTE, String(index)); });
}

// A node added to or removed from a zone's list of blocks; a group stands for every block
// in it (a pasted group holds copies that carry their originals' indexes).
function markAddedOrRemoved(node) {
  node[CHANGED_SINCE_LOAD] = true;
  if (node.nodeType === 1 && isBlockGroup(node)) {
    forEachBlockNode(node, function (block) { block[CHANGED_SINCE_LOAD] = true; });
  }
}

// A mutation inside a block marks that block. One on a zone's own list of blocks (its
// children, its groups' children) marks what was added and removed there, so that a block
// taken out and put back (drag, undo) is read again. A target no longer in a zone left its
// block by a removal, and that removal marked the block it left. A group's own attributes
// change nothing of the document.
function markChangedBlocks(records) {
  for (var i = 0; i < records.length; i++) {
    var record = records[i];
    if (changesNothingSaved(record)) {
      continue;
    }
    var place = zoneAndBlockOf(record.target);
    if (!place) {
      continue;
    }
    if (place.block) {
      place.block[CHANGED_SINCE_LOAD] = true;
      contentEdition++;
      continue;
    }
    if (record.type === 'childList') {
      for (var a = 0; a < record.addedNodes.length; a++) { markAddedOrRemoved(record.addedNodes[a]); }
      for (var r = 0; r < record.removedNodes.length; r++) { markAddedOrRemoved(record.removedNodes[r]); }
      contentEdition++;
    }
  }
}

function onlyListMarkers(nodes) {
  return Array.prototype.every.call(nodes, isListMarker);
}

// What the page changes of a block without changing what the snapshot reads of it: the tab
// layout's widths, the list labels, an element made editable or not for a moment, the mark of
// a selected picture.
function changesNothingSaved(record) {
  if (isTabWidthChange(record)) {
    return true;
  }
  if (record.type === 'attributes') {
    return record.attributeName === 'contenteditable' || (record.attributeName === 'class' && record.target.tagName === 'IMG');
  }
  var element = record.target.nodeType === 1 ? record.target : record.target.parentNode;
  if (element && element.closest && element.closest('[data-udf-marker]') !== null) {
    return true;
  }
  return record.type === 'childList' && onlyListMarkers(record.addedNodes) && onlyListMarkers(record.removedNodes);
}

export function watchLoadedBlocks() {
  if (!LOAD_STAMP || typeof MutationObserver === 'undefined') {
    groupBodyBlocks(bodyZone());
    return;
  }
  loadedBlocksObserver = new MutationObserver(markChangedBlocks);
  Object.keys(ZONE_IDS).forEach(function (id) {
    var zone = document.getElementById(id);
    if (zone) {
      rememberLoadedBlocks(zone, LOADED_BLOCK_COUNTS[id]);
    }
  });
  // Grouping moves blocks but changes none.
  groupBodyBlocks(bodyZone());
  Object.keys(ZONE_IDS).forEach(function (id) {
    var zone = document.getElementById(id);
    if (zone) {
      loadedBlocksObserver.observe(zone, { childList: true, subtree: true, characterData: true, attributes: true });
    }
  });
  savedSnapshot = SHOWS_SAVED_CONTENT ? changedBlocksText() : null;
}

// A remembered element unchanged since the load, or changed and changed back, is named by its
// index; a changed one that was read to tell gives the blocks read.
function loadedBlockReference(node) {
  if (node.nodeType !== 1) {
    return null;
  }
  var text = node.getAttribute(LOADED_INDEX_ATTRIBUTE);
  var index = text === null ? NaN : integerOf(text);
  if (isNaN(index)) {
    return null;
  }
  if (node[CHANGED_SINCE_LOAD] === true) {
    var asLoaded = loadedStates.get(node);
    if (asLoaded === undefined) {
      return null;
    }
    var blocks = nodeBlocks(node);
    if (JSON.stringify(blocks) !== asLoaded) {
      return { blocks: blocks };
    }
  }
  return { kind: 'loaded', index: index };
}

export function serializeChangedBlocks() {
  if (!loadedBlocksObserver) {
    return serializeSnapshot();
  }
  // Mutations of this very task have not been delivered yet.
  markChangedBlocks(loadedBlocksObserver.takeRecords());
  return changedBlocksText();
}

function changedBlocksText() {
  var header = document.getElementById('udf-header-zone');
  var footer = document.getElementById('udf-footer-zone');
  return JSON.stringify({
    loadStamp: LOAD_STAMP,
    headerBlocks: header ? serializeContainer(header, loadedBlockReference) : null,
    bodyBlocks: serializeContainer(bodyZone(), loadedBlockReference),
    footerBlocks: footer ? serializeContainer(footer, loadedBlockReference) : null
  });
}

var loadedStates = new WeakMap();
// The changed-blocks snapshot of the content as saved; null when the page cannot tell it.
var savedSnapshot = null;
// Counts the changes of blocks, and holds the count at the application's last pull.
var contentEdition = 0;
var editionAtPull = 0;
var historyStepToCompare = false;

function noteLoadedState(block) {
  if (block && block.nodeType === 1 && block[CHANGED_SINCE_LOAD] !== true && !loadedStates.has(block) &&
      block.getAttribute(LOADED_INDEX_ATTRIBUTE) !== null) {
    loadedStates.set(block, JSON.stringify(nodeBlocks(block)));
  }
}

// The blocks of the zone that `range` touches, from the one it starts in.
function noteLoadedStatesIn(range) {
  var place = zoneAndBlockOf(range.startContainer);
  if (!place) {
    return;
  }
  if (!place.block) {
    forEachBlockNode(place.zone, function (node) {
      if (range.intersectsNode(node)) {
        noteLoadedState(node);
      }
    });
    return;
  }
  for (var block = place.block; block && range.intersectsNode(block); block = adjacentBlock(place.zone, block, true)) {
    noteLoadedState(block);
  }
}

// Before an edit: the blocks of the selection and of what the edit says it changes (a
// Backspace at a paragraph's start changes the paragraph before).
export function noteBlocksBeforeEdit(event) {
  if (!loadedBlocksObserver) {
    return;
  }
  markChangedBlocks(loadedBlocksObserver.takeRecords());
  var selection = window.getSelection();
  if (selection && selection.rangeCount > 0) {
    noteLoadedStatesIn(selection.getRangeAt(0));
  }
  var targets = event && event.getTargetRanges ? event.getTargetRanges() : [];
  targets.forEach(function (target) {
    var range = document.createRange();
    try {
      range.setStart(target.startContainer, target.startOffset);
      range.setEnd(target.endContainer, target.endOffset);
    } catch (e) {
      return;
    }
    noteLoadedStatesIn(range);
  });
}

// Before the page changes the block that holds `node` itself, wherever the selection is.
export function noteBlockBeforeChange(node) {
  if (!loadedBlocksObserver) {
    return;
  }
  markChangedBlocks(loadedBlocksObserver.takeRecords());
  var place = zoneAndBlockOf(node);
  if (place && place.block) {
    noteLoadedState(place.block);
  }
}

export function notePull() {
  if (loadedBlocksObserver) {
    markChangedBlocks(loadedBlocksObserver.takeRecords());
    editionAtPull = contentEdition;
  }
}

// The application saved what its last pull read: that is the content as saved, unless the
// page has changed since. The typing in progress ends there, so that one undo does not take
// back keys from before and after the save together, past the content saved. Whether the page
// is as that pull read it; null for a page that does not follow its content.
export function markSaved() {
  if (!loadedBlocksObserver) {
    return null;
  }
  markChangedBlocks(loadedBlocksObserver.takeRecords());
  var unchangedSincePull = contentEdition === editionAtPull;
  savedSnapshot = unchangedSincePull ? changedBlocksText() : null;
  var selection = window.getSelection();
  if (selection && selection.rangeCount > 0) {
    var range = selection.getRangeAt(0);
    selection.removeAllRanges();
    selection.addRange(range);
  }
  return unchangedSincePull;
}

export function noteHistoryStep(event) {
  if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
    historyStepToCompare = true;
  }
}

// Whether the content differs from the content as saved: any edit but an undo or redo changes
// it, and those are compared.
export function modifiedSinceSaved() {
  if (!historyStepToCompare) {
    return true;
  }
  historyStepToCompare = false;
  if (savedSnapshot === null) {
    return true;
  }
  markChangedBlocks(loadedBlocksObserver.takeRecords());
  return changedBlocksText() !== savedSnapshot;
}
