// Where the caret goes where the engine would put it elsewhere. The sheet's margins, the zone
// labels and the desk around the sheet are not editable: a press there puts the caret into the
// nearest zone, on the line level with the press (above a zone its first line, below it its
// last), as a click beside a line of a paper document does. A page opens with the caret at the
// start of its body, and Home and the arrow keys at a line's start move as in a word processor.

import { openGroupsAround } from './block-groups.js';
import { isEmptyParagraph } from './closing-runs.js';
import { imageBar } from './images.js';
import { lineBeside, paragraphStartedAt } from './joins.js';
import { directMarker } from './lists.js';
import { windowBoxOf } from './sheet.js';
import { bodyZone, editableZones, findClosestParagraph, zoneAndBlockOf } from './zones.js';

// On an empty line the engine's Home goes to the document's first line (so Home, Shift+Down and
// Delete took out that line): the caret there already stands at the line's start, and stays.
export function keepCaretOnEmptyLine(event) {
  if (event.key !== 'Home' || event.ctrlKey || event.metaKey || event.altKey) {
    return;
  }
  var selection = window.getSelection();
  var paragraph = selection && selection.rangeCount > 0 ? findClosestParagraph(selection.focusNode) : null;
  if (paragraph && paragraph.tagName === 'P' && isEmptyParagraph(paragraph)) {
    event.preventDefault();
  }
}

// Down and Up from a line's start go to the start of the line below or above, as in a word
// processor. The engine puts the caret after a tab box that opens that line, and from before a
// tab box that opens the caret's own line it moves only past that box: Home and Shift+Down
// selected the next line's tab too, or only the line's own tab. A line that wraps, or one beside
// anything but a line, is left to the engine.
export function moveByLineFromLineStart(event) {
  if ((event.key !== 'ArrowDown' && event.key !== 'ArrowUp') || event.ctrlKey || event.metaKey || event.altKey) {
    return;
  }
  var selection = window.getSelection();
  var line = selection && selection.rangeCount > 0 ? paragraphStartedAt(selection.focusNode, selection.focusOffset) : null;
  var target = line ? lineBeside(line, event.key === 'ArrowDown') : null;
  if (!target || !fitsOneLine(event.key === 'ArrowDown' ? line : target)) {
    return;
  }
  event.preventDefault();
  if (event.shiftKey) {
    selection.extend(target, 0);
  } else {
    selection.collapse(target, 0);
  }
}

// Whether the paragraph's content stands on one line on the page.
function fitsOneLine(paragraph) {
  var content = document.createRange();
  content.selectNodeContents(paragraph);
  var rects = content.getClientRects();
  var bottom = null;
  for (var i = 0; i < rects.length; i++) {
    if (bottom !== null && rects[i].top >= bottom - 1) {
      return false;
    }
    bottom = bottom === null ? rects[i].bottom : Math.max(bottom, rects[i].bottom);
  }
  return true;
}

function nearestZone(y) {
  var best = null;
  var bestDistance = Infinity;
  editableZones().forEach(function (zone) {
    var box = windowBoxOf(zone);
    var distance = y < box.top ? box.top - y : (y > box.bottom ? y - box.bottom : 0);
    if (distance < bestDistance) {
      best = zone;
      bestDistance = distance;
    }
  });
  return best;
}

function caretRangeNear(zone, x, y) {
  var box = windowBoxOf(zone);
  // The engine hit-tests whole pixels: the first whole pixel inside the box's edge comes as
  // near a line's ends as a point can (a fixed 2 px went past half a letter at 50 %).
  var inside = function (value, low, high) { return Math.min(Math.max(value, Math.floor(low) + 1), Math.ceil(high) - 1); };
  var range = document.caretRangeFromPoint ? document.caretRangeFromPoint(inside(x, box.left, box.right), inside(y, box.top, box.bottom)) : null;
  if (range && zone.contains(range.startContainer)) {
    return range;
  }
  return null;
}

// The start of the zone's first paragraph (or its end), or the zone itself when it has none.
function zoneEdgeRange(zone, atEnd) {
  var paragraphs = zone.querySelectorAll('p.udf-p');
  var target = paragraphs.length ? paragraphs[atEnd ? paragraphs.length - 1 : 0] : zone;
  var range = document.createRange();
  range.selectNodeContents(target);
  range.collapse(!atEnd);
  var marker = atEnd ? null : directMarker(target);
  if (marker) {
    range.setStartAfter(marker);
    range.collapse(true);
  }
  return range;
}

function placeCaret(zone, range) {
  zone.focus({ preventScroll: true });
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
}

function isInEditableZone(node) {
  var place = node ? zoneAndBlockOf(node) : null;
  return place !== null;
}

export function onSheetMouseDown(event) {
  var target = event.target;
  var workspace = document.getElementById('workspace');
  var bar = imageBar();
  if (event.button !== 0 || !workspace || !workspace.contains(target) || isInEditableZone(target) ||
      (bar && bar.contains(target))) {
    return;
  }
  var zone = nearestZone(event.clientY);
  if (!zone) {
    return;
  }
  var range = caretRangeNear(zone, event.clientX, event.clientY);
  event.preventDefault();
  placeCaret(zone, range || zoneEdgeRange(zone, event.clientY > windowBoxOf(zone).bottom));
}

// A page opens with the caret at the start of its body.
export function placeCaretAtStart() {
  var zone = bodyZone();
  if (zone) {
    var range = zoneEdgeRange(zone, false);
    placeCaret(zone, range);
    // The engine renders the groups around the caret with its next frame: a key that comes before
    // (one typed while the page loaded, handed to it at once) went in beside the blocks of a
    // skipped group, outside every line, where the snapshot does not read it.
    openGroupsAround(range.startContainer);
  }
}

// A key that would type while nothing editable has the focus (the focus on the page itself)
// types at the start of the body instead of scrolling the page.
export function focusBodyForTyping(event) {
  var active = document.activeElement;
  if (active && active.isContentEditable) {
    return;
  }
  if (event.ctrlKey || event.metaKey || event.altKey || !event.key || (event.key.length !== 1 && event.key !== 'Enter')) {
    return;
  }
  placeCaretAtStart();
}
