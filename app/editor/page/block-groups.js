// After a real key the engine reads the editable text from the start of the body up to the
// caret (for input methods); in a body of thousands of paragraphs that takes most of a
// second per key. A long body's blocks are therefore held in groups that the engine skips
// while they are off screen (content-visibility in the style sheet), which brings a key
// back to about a frame. Each group holds its blocks in small groups of its own, skipped
// likewise: the engine then reads only the text of the caret's small group, while every frame
// pays only for the zone's fewer groups. A group is only a holder: whatever reads or walks the
// body looks through it, as if its blocks stood in the zone, and a block may stand in any group
// or in none (the engine's editing splits, merges and empties groups as it likes). This module
// groups a long body at load, opens groups for reads, keys and edits, and closes them again.

import { putNodes } from './helpers.js';
import { BLOCK_GROUP_CLASS, blockIn, holdsBlocks, isBlockGroup, rendersNothingBetweenBlocks } from './nodes.js';
import { sheetSizeOf } from './sheet.js';
import { bodyZone } from './zones.js';

// Rendered even while off screen: for reading a skipped group's text, and for groups that
// hold no block (a skipped group keeps the placeholder height of the blocks it held).
export var OPEN_GROUP_CLASS = 'udf-block-group-open';
var BLOCKS_PER_GROUP = 200;
var BLOCKS_PER_INNER_GROUP = 20;
// A body of more blocks is held in groups, a run of more blocks put in at once goes in as groups
// of the body's own (a long paste), and one put into a table cell has its tabs laid out as it
// comes near the screen.
export var LONG_RUN_OF_BLOCKS = 100;

// Groups opened for a read stay open until the engine has laid them out in a frame: it
// then remembers the height they have now, which the placeholder of a group changed while
// skipped would otherwise lack. A group opened (or changed, and opened again) after the first of
// the two frames began waits for two frames of its own: closed with the others, it was never laid
// out as it is now (the groups of a command's far changes, opened after its own line's).
var groupsToClose = new Set();
var groupsCloseScheduled = false;
// The groups to close laid out in the frame under way; null between closes.
var groupsLaidOut = null;

function scheduleGroupsClose() {
  if (groupsCloseScheduled || typeof requestAnimationFrame === 'undefined') {
    return;
  }
  groupsCloseScheduled = true;
  requestAnimationFrame(function () {
    groupsLaidOut = new Set(groupsToClose);
    requestAnimationFrame(function () {
      var laidOut = groupsLaidOut;
      groupsLaidOut = null;
      groupsCloseScheduled = false;
      laidOut.forEach(function (group) {
        groupsToClose.delete(group);
        if (holdsBlocks(group) && !groupsOpenForSelection.has(group)) {
          group.classList.remove(OPEN_GROUP_CLASS);
        }
      });
      if (groupsToClose.size > 0) {
        scheduleGroupsClose();
      }
    });
  });
}

function openGroup(group) {
  if (!group.classList.contains(OPEN_GROUP_CLASS)) {
    group.classList.add(OPEN_GROUP_CLASS);
    groupsToClose.add(group);
    scheduleGroupsClose();
    return true;
  }
  if (groupsLaidOut !== null) {
    groupsLaidOut.delete(group);
  }
  return false;
}

// Opens the groups around `node`; whether one of them was closed.
export function openGroupsAround(node) {
  var opened = false;
  for (var up = node.parentNode; up && up.nodeType === 1 && isBlockGroup(up); up = up.parentNode) {
    opened = openGroup(up) || opened;
  }
  return opened;
}

// A group left without blocks is rendered, so that it takes no room; one that holds blocks
// again is closed with the next batch. The groups inside the zone's groups likewise.
export function settleGroupsOf(container) {
  for (var node = container.firstChild; node; node = node.nextSibling) {
    if (!isBlockGroup(node)) {
      continue;
    }
    if (!holdsBlocks(node)) {
      node.classList.add(OPEN_GROUP_CLASS);
    } else if (node.classList.contains(OPEN_GROUP_CLASS) && !groupsToClose.has(node)) {
      groupsToClose.add(node);
      scheduleGroupsClose();
    }
    settleGroupsOf(node);
  }
}

function groupOf(node) {
  return node && node.parentNode && node.parentNode.nodeType === 1 && isBlockGroup(node.parentNode) ? node.parentNode : null;
}

// The block beside `block` in the zone, looking through groups and passing over empty ones
// and the blank text between blocks; null at the zone's edge.
export function adjacentBlock(zone, block, forward) {
  var node = block;
  for (;;) {
    var candidate = forward ? node.nextSibling : node.previousSibling;
    while (candidate === null) {
      node = node.parentNode;
      if (!node || node === zone || !isBlockGroup(node)) {
        return null;
      }
      candidate = forward ? node.nextSibling : node.previousSibling;
    }
    while (isBlockGroup(candidate) && (forward ? candidate.firstChild : candidate.lastChild)) {
      candidate = forward ? candidate.firstChild : candidate.lastChild;
    }
    if (!isBlockGroup(candidate) && !rendersNothingBetweenBlocks(candidate)) {
      return candidate;
    }
    node = candidate;
  }
}

// The engine's editing treats a skipped group as if it were not there: a Delete at the end
// of a group's last block removed the whole next group, and the arrow keys jumped over it.
// So before a key, an edit or a command, the groups beside the selection are rendered. The
// groups holding the selection are rendered by the engine itself.
export function openGroupsBesideSelection() {
  var zone = bodyZone();
  var selection = window.getSelection();
  if (!zone || !selection || selection.rangeCount === 0) {
    return;
  }
  var range = selection.getRangeAt(0);
  var ends = [[range.startContainer, range.startOffset, false], [range.endContainer, range.endOffset, true]];
  ends.forEach(function (end) {
    var container = end[0];
    var forward = end[2];
    var block = blockIn(zone, container);
    if (block === null) {
      if (container !== zone && !isBlockGroup(container)) {
        return; // outside the body
      }
      // The selection stands between blocks, directly in the zone or a group.
      var beside = container.childNodes[forward ? end[1] : end[1] - 1];
      if (beside && isBlockGroup(beside)) {
        openGroup(beside);
        openGroupsToEdgeBlock(beside, !forward);
      }
      block = beside && !isBlockGroup(beside) ? beside : null;
      if (block === null) {
        return;
      }
    }
    var next = adjacentBlock(zone, block, forward);
    if (next !== null && groupOf(next) !== groupOf(block)) {
      openGroupsAround(next);
    }
  });
}

// Opens the groups from `container`'s first block down to it (its last with `atEnd`), passing
// over groups that hold none; whether a block was reached.
function openGroupsToEdgeBlock(container, atEnd) {
  var children = container.children;
  for (var i = 0; i < children.length; i++) {
    var child = children[atEnd ? children.length - 1 - i : i];
    if (!isBlockGroup(child)) {
      return true;
    }
    openGroup(child);
    if (openGroupsToEdgeBlock(child, atEnd) || holdsBlocks(child)) {
      return true;
    }
  }
  return false;
}

// A selection across a long body's skipped groups costs the engine far more than laying them all
// out: Select All over 20,000 paragraphs took 15 s with the groups skipped, under 2 s with them
// rendered, and a copy of it waited on that. So the groups are rendered before the whole body is
// selected, and stay so while the selection stands, whatever else would close them (the first
// count of the body's words settles its groups: closing them under the selection kept the page
// busy for 20 s after a Select All); they close once it collapses.
var groupsOpenForSelection = new Set();

// Renders every group of `zone` (the body) for a selection of all it holds.
export function openGroupsForWholeSelection(zone) {
  if (!zone || zone !== bodyZone()) {
    return;
  }
  Array.prototype.forEach.call(zone.getElementsByClassName(BLOCK_GROUP_CLASS), function (group) {
    if (isBlockGroup(group)) {
      group.classList.add(OPEN_GROUP_CLASS);
      groupsOpenForSelection.add(group);
    }
  });
}

// The groups rendered for a selection of the whole body are skipped again once the selection has
// collapsed (after the engine has laid them out in a frame, as every group closed).
export function closeGroupsAfterWholeSelection() {
  var selection = window.getSelection();
  if (groupsOpenForSelection.size === 0 || (selection && selection.rangeCount > 0 && !selection.isCollapsed)) {
    return;
  }
  groupsOpenForSelection.forEach(function (group) {
    if (group.isConnected) {
      groupsToClose.add(group);
    }
  });
  groupsOpenForSelection.clear();
  scheduleGroupsClose();
}

// The zone whose text Select All selects: the one holding the caret, the body when none does.
function zoneOfSelectAll() {
  var active = document.activeElement;
  return active && active.isContentEditable ? active : bodyZone();
}

function selectsAll(event) {
  return (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey && (event.key === 'a' || event.key === 'A');
}

export function openGroupsForKey(event) {
  var zone = bodyZone();
  if (!zone) {
    return;
  }
  if (selectsAll(event)) {
    openGroupsForWholeSelection(zoneOfSelectAll());
  }
  // Control+Home and Control+End go to the body's first or last block.
  if ((event.ctrlKey || event.metaKey) && (event.key === 'Home' || event.key === 'End')) {
    openGroupsToEdgeBlock(zone, event.key === 'End');
  }
  openGroupsBesideSelection();
}

// The style sheet lays nothing of the body out until it carries this class. The engine may
// lay out and paint what it has parsed before the page script runs; grouping the blocks
// after that would throw that layout away and make the load pay for a second one.
var BODY_READY_CLASS = 'udf-body-ready';

// Groups a long body's top-level nodes (see newGroupsHolding), each group with its rendered
// height as the placeholder the engine uses while skipping it, and then lets the body be laid
// out. Whatever happens while grouping, the body is shown.
export function groupBodyBlocks(zone) {
  if (!zone) {
    return;
  }
  var groups = [];
  try {
    groups = holdBlocksInGroups(zone);
  } finally {
    zone.classList.add(BODY_READY_CLASS);
  }
  skipMeasuredGroups(groups);
}

// Gives each of the rendered `groups` its height now as the placeholder the engine uses while
// it skips the group, and lets it be skipped; the heights.
export function skipMeasuredGroups(groups) {
  var heights = heightsOf(groups);
  skipGroupsAt(groups, heights);
  return heights;
}

// The heights of the rendered `groups`, in the sheet's own pixels, whatever the zoom: those of
// their placeholders.
export function heightsOf(groups) {
  return groups.map(function (each) { return sheetSizeOf(each).height; });
}

// Gives each of `groups` its height of `heights` as its placeholder, and lets it be skipped.
export function skipGroupsAt(groups, heights) {
  groups.forEach(function (each, index) {
    each.style.containIntrinsicHeight = 'auto ' + heights[index].toFixed(2) + 'px';
    each.classList.remove(OPEN_GROUP_CLASS);
  });
}

export function newBlockGroup() {
  var group = document.createElement('div');
  group.className = BLOCK_GROUP_CLASS + ' ' + OPEN_GROUP_CLASS;
  return group;
}

// `groups` and the groups inside each, outer ones first.
export function groupsWithin(groups) {
  var all = [];
  groups.forEach(function (group) {
    all.push(group);
    for (var child = group.firstElementChild; child; child = child.nextElementSibling) {
      if (isBlockGroup(child)) {
        all = all.concat(groupsWithin([child]));
      }
    }
  });
  return all;
}

// `nodes` in runs of `size` blocks; what stands between two blocks goes with the one before.
function runsOf(nodes, size) {
  var runs = [];
  var held = size;
  nodes.forEach(function (node) {
    if (runs.length === 0 || (node.nodeType === 1 && held === size)) {
      runs.push([]);
      held = 0;
    }
    if (node.nodeType === 1) {
      held++;
    }
    runs[runs.length - 1].push(node);
  });
  return runs;
}

// `nodes` (out of the page) in new groups of BLOCKS_PER_GROUP blocks, each holding its blocks in
// groups of BLOCKS_PER_INNER_GROUP; the zone's groups, rendered for now.
export function newGroupsHolding(nodes) {
  return runsOf(nodes, BLOCKS_PER_GROUP).map(function (run) {
    var group = newBlockGroup();
    var inner = runsOf(run, BLOCKS_PER_INNER_GROUP);
    if (inner.length === 1) {
      putNodes(run, group, null);
      return group;
    }
    inner.forEach(function (innerRun) {
      var innerGroup = newBlockGroup();
      putNodes(innerRun, innerGroup, null);
      group.appendChild(innerGroup);
    });
    return group;
  });
}

// The groups made, outer ones first, rendered for now; none for a body of LONG_RUN_OF_BLOCKS
// blocks or fewer.
function holdBlocksInGroups(zone) {
  var nodes = Array.prototype.slice.call(zone.childNodes);
  var blockCount = nodes.filter(function (node) { return node.nodeType === 1; }).length;
  if (blockCount <= LONG_RUN_OF_BLOCKS) {
    return [];
  }
  var groups = newGroupsHolding(nodes);
  putNodes(groups, zone, null);
  return groupsWithin(groups);
}
