// The keys at a list item's start: Backspace joins the item to the line before or ends it, Enter
// on an empty item ends the list, and a caret before the label goes after it.

import { adjacentBlock } from './block-groups.js';
import { isEmptyParagraph } from './closing-runs.js';
import { joinLines } from './joins.js';
import { directMarker, renumberListMarkers, setListItem } from './lists.js';
import { changed } from './messages.js';
import { findClosestParagraph, zoneAndBlockOf } from './zones.js';

// Whether the caret stands at the start of the paragraph's text, right after its label.
function caretRightAfter(marker, selection) {
  if (!selection.isCollapsed || selection.rangeCount === 0) {
    return false;
  }
  var before = document.createRange();
  before.setStartAfter(marker);
  var caret = selection.getRangeAt(0);
  if (before.comparePoint(caret.startContainer, caret.startOffset) < 0) {
    return false;
  }
  before.setEnd(caret.startContainer, caret.startOffset);
  return before.toString() === '' && before.cloneContents().querySelector('img, span.udf-tab') === null;
}

// Backspace at the start of a list item joins it to the paragraph before, label and all, as
// one edit of the engine (which would otherwise take the label alone); with no paragraph
// before, the item stops being one.
export function onBackspaceInListItem(event) {
  var selection = window.getSelection();
  var paragraph = selection && selection.rangeCount ? findClosestParagraph(selection.anchorNode) : null;
  var marker = paragraph ? directMarker(paragraph) : null;
  if (!marker || event.ctrlKey || event.metaKey || event.altKey || event.shiftKey || !caretRightAfter(marker, selection)) {
    return;
  }
  var zone = zoneAndBlockOf(paragraph);
  var previous = zone && zone.block === paragraph ? adjacentBlock(zone.zone, paragraph, false) : paragraph.previousElementSibling;
  if (previous && previous.tagName === 'P' && previous.classList.contains('udf-p')) {
    // Where the engine would not carry the join, the key goes on to the engine.
    if (joinLines(previous, paragraph)) {
      event.preventDefault();
      renumberListMarkers();
      changed();
    }
    return;
  }
  event.preventDefault();
  setListItem(paragraph, paragraph.getAttribute('data-udf-numbered') === 'true', false);
  renumberListMarkers();
  changed();
}

// The empty item ends the list: Enter there makes it a plain paragraph, as word processors
// do, instead of adding one empty item after another.
export function onEnterInEmptyListItem(event) {
  var selection = window.getSelection();
  var paragraph = selection && selection.rangeCount && selection.isCollapsed ? findClosestParagraph(selection.anchorNode) : null;
  if (!paragraph || !directMarker(paragraph) || event.ctrlKey || event.metaKey || event.altKey || event.shiftKey ||
      !isEmptyParagraph(paragraph)) {
    return;
  }
  event.preventDefault();
  setListItem(paragraph, paragraph.getAttribute('data-udf-numbered') === 'true', false);
  renumberListMarkers();
  changed();
}

// A caret before an item's label (where Ctrl+Home, Home or an arrow key leave it) would type
// in front of the label, text the page shows there but saves after it: it goes to the start
// of the item's text.
export function keepCaretInItemText() {
  var selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) {
    return;
  }
  var paragraph = findClosestParagraph(selection.anchorNode);
  var marker = paragraph ? directMarker(paragraph) : null;
  if (!marker || paragraph.firstChild !== marker) {
    return;
  }
  var afterMarker = document.createRange();
  afterMarker.setStartAfter(marker);
  if (afterMarker.comparePoint(selection.anchorNode, selection.anchorOffset) >= 0) {
    return;
  }
  var textStart = itemTextStart(paragraph, marker);
  if (textStart) {
    afterMarker.setStart(textStart, 0);
  }
  afterMarker.collapse(true);
  selection.removeAllRanges();
  selection.addRange(afterMarker);
}

// The item's first text node when typing there types plain item text: not in a field, a tab
// box or another label.
function itemTextStart(paragraph, marker) {
  var walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
  for (var node = walker.nextNode(); node; node = walker.nextNode()) {
    if (marker.contains(node)) {
      continue;
    }
    var holder = node.parentNode;
    return holder.closest('.udf-field, [contenteditable="false"], [data-udf-marker]') === null && holder.isContentEditable ? node : null;
  }
  return null;
}
