// Numbered and bulleted paragraphs: a paragraph made an item or a plain paragraph again, the
// labels the page shows and keeps in step with every change of the body's lists, and the keys
// at an item's start (Backspace, Enter in an empty item, a caret before the label).

import { adjacentBlock, isBlockGroup } from './block-groups.js';
import { isEmptyParagraph } from './closing-runs.js';
import { selectedParagraphs } from './commands.js';
import { numberOf, putCaretAfter } from './helpers.js';
import { joinLines } from './joins.js';
import { changed } from './messages.js';
import { LIST_RULES } from './settings.js';
import { bodyZone, findClosestParagraph, zoneAndBlockOf } from './zones.js';

var DEFAULT_NUMBER_TYPE = 'NUMBER_TYPE_NUMBER_DOT';
var DEFAULT_BULLET_TYPE = 'BULLET_TYPE_ELLIPSE';

// A paragraph's indent as it shows: its own, and for an item its list's and its level's on top.
export function showIndent(paragraph) {
  var indent = numberOf(paragraph.getAttribute('data-udf-left-indent'));
  var own = isFinite(indent) ? indent : 0;
  if (!isListItem(paragraph)) {
    paragraph.style.marginLeft = own + 'pt';
    return;
  }
  var level = numberOf(paragraph.getAttribute('data-udf-list-level'));
  var deeper = isFinite(level) && level > 0 ? level : 0;
  paragraph.style.marginLeft = (own + LIST_RULES.indentStep * (1 + deeper)) + 'pt';
}

var ROMAN_NUMERALS = [[1000, 'M'], [900, 'CM'], [500, 'D'], [400, 'CD'], [100, 'C'], [90, 'XC'], [50, 'L'], [40, 'XL'],
  [10, 'X'], [9, 'IX'], [5, 'V'], [4, 'IV'], [1, 'I']];

function romanOf(count) {
  var rest = Math.min(count, 3999);
  var text = '';
  ROMAN_NUMERALS.forEach(function (numeral) {
    for (; rest >= numeral[0]; rest -= numeral[0]) {
      text += numeral[1];
    }
  });
  return text;
}

// Letters counted as digits from "A" to "Z": 26 "Z", 27 "AA".
function lettersOf(count) {
  var text = '';
  for (var rest = count; rest > 0; rest = Math.floor((rest - 1) / 26)) {
    text = String.fromCharCode(65 + (rest - 1) % 26) + text;
  }
  return text;
}

// The label of the `count`th item of a list of numbering style `type`, in the style's numerals
// and with its suffix, as the renderer writes it.
function numberLabel(type, count) {
  var style = LIST_RULES.numbers[type] || LIST_RULES.numbers[DEFAULT_NUMBER_TYPE];
  var numerals = style.numerals;
  var body = String(count);
  if (/alpha$/.test(numerals)) {
    body = lettersOf(count);
  } else if (/roman$/.test(numerals)) {
    body = romanOf(count);
  }
  return (/^lower/.test(numerals) ? body.toLowerCase() : body) + style.suffix;
}

function bulletLabel(type) {
  return LIST_RULES.bullets[type] || LIST_RULES.bullets[DEFAULT_BULLET_TYPE];
}

function setListItem(paragraph, numbered, on, listType) {
  var own = numbered ? ['data-udf-numbered', 'data-udf-number-type'] : ['data-udf-bulleted', 'data-udf-bullet-type'];
  var other = numbered ? ['data-udf-bulleted', 'data-udf-bullet-type'] : ['data-udf-numbered', 'data-udf-number-type'];
  paragraph.removeAttribute(other[0]);
  paragraph.removeAttribute(other[1]);
  if (!on) {
    paragraph.removeAttribute(own[0]);
    showIndent(paragraph);
    return;
  }
  paragraph.setAttribute(own[0], 'true');
  paragraph.setAttribute(own[1], listType || (numbered ? DEFAULT_NUMBER_TYPE : DEFAULT_BULLET_TYPE));
  paragraph.setAttribute('data-udf-list-id', numbered ? '1' : '2');
  paragraph.setAttribute('data-udf-list-level', '0');
  showIndent(paragraph);
}

export function isListItem(paragraph) {
  return paragraph.getAttribute('data-udf-numbered') === 'true' || paragraph.getAttribute('data-udf-bulleted') === 'true';
}

// `paragraph` made an item of the list `item` is in, at its level, its own indent kept.
export function setListItemLike(paragraph, item) {
  var numbered = item.getAttribute('data-udf-numbered') === 'true';
  setListItem(paragraph, numbered, true, item.getAttribute(numbered ? 'data-udf-number-type' : 'data-udf-bullet-type'));
  ['data-udf-list-id', 'data-udf-list-level'].forEach(function (name) {
    if (item.hasAttribute(name)) {
      paragraph.setAttribute(name, item.getAttribute(name));
    }
  });
  showIndent(paragraph);
}

// Over several paragraphs the list goes on for all of them, unless all of them are items of
// that kind already: then it goes off for all.
export function toggleList(kind, listType) {
  var paragraphs = selectedParagraphs();
  if (paragraphs.length === 0) {
    return;
  }
  var numbered = kind === 'numbered';
  var attribute = numbered ? 'data-udf-numbered' : 'data-udf-bulleted';
  var allOn = paragraphs.every(function (p) { return p.getAttribute(attribute) === 'true'; });
  paragraphs.forEach(function (p) { setListItem(p, numbered, !allOn, listType); });
  renumberListMarkers();
  changed();
}

function directMarkers(paragraph) {
  var markers = [];
  for (var child = paragraph.firstElementChild; child; child = child.nextElementSibling) {
    if (child.tagName === 'SPAN' && child.getAttribute('data-udf-marker') === 'true') {
      markers.push(child);
    }
  }
  return markers;
}

export function directMarker(paragraph) {
  return directMarkers(paragraph)[0] || null;
}

export var LIST_PARTS_SELECTOR = 'p[data-udf-numbered="true"], p[data-udf-bulleted="true"], [data-udf-marker]';

// The labels follow every change of the body's lists; a label is only written where it
// differs, so that an unchanged list changes nothing of the page.
export function renumberListMarkers() {
  var zone = bodyZone();
  if (!zone || zone.querySelector(LIST_PARTS_SELECTOR) === null) {
    return;
  }
  var counters = {};
  var paragraphs = zone.querySelectorAll('p.udf-p');
  for (var i = 0; i < paragraphs.length; i++) {
    var p = paragraphs[i];
    // A label stands first in its paragraph; one that a join of two paragraphs brought into
    // the middle of another goes.
    var markers = directMarkers(p);
    var marker = markers.length && p.firstChild === markers[0] ? markers[0] : null;
    markers.forEach(function (each) {
      if (each !== marker) {
        each.remove();
      }
    });
    var numbered = p.getAttribute('data-udf-numbered') === 'true';
    var bulleted = p.getAttribute('data-udf-bulleted') === 'true';
    if (!numbered && !bulleted) {
      if (marker) {
        marker.remove();
      }
      continue;
    }
    var label;
    if (numbered) {
      var key = (p.getAttribute('data-udf-list-id') || '1') + '_' + (p.getAttribute('data-udf-list-level') || '0');
      counters[key] = (counters[key] || 0) + 1;
      label = numberLabel(p.getAttribute('data-udf-number-type'), counters[key]) + ' ';
    } else {
      label = bulletLabel(p.getAttribute('data-udf-bullet-type')) + ' ';
    }
    if (marker) {
      if (marker.textContent !== label) {
        marker.textContent = label;
      }
    } else {
      marker = document.createElement('span');
      marker.className = 'udf-list-marker';
      marker.setAttribute('data-udf-marker', 'true');
      marker.setAttribute('contenteditable', 'false');
      marker.textContent = label;
      p.insertBefore(marker, p.firstChild);
      keepCaretAfterMarker(p, marker);
    }
  }
}

// A caret standing at the very start of a paragraph that has just got its label would type
// before the label.
function keepCaretAfterMarker(paragraph, marker) {
  var selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed || selection.anchorNode !== paragraph ||
      selection.anchorOffset !== 0) {
    return;
  }
  putCaretAfter(marker, selection);
}

// Whether an edit added or removed paragraphs of the body (Enter, a merge by deleting, a
// paste, undo): the mutations are gathered by an observer and read at the edit's input event.
var listStructureObserver = null;
var listStructureChanged = false;

function holdsParagraphs(node) {
  return node.nodeType === 1 && node.getAttribute('data-udf-marker') !== 'true' &&
    (node.tagName === 'P' || isBlockGroup(node) || node.querySelector('p') !== null);
}

function noteListStructure(records) {
  for (var i = 0; i < records.length && !listStructureChanged; i++) {
    var record = records[i];
    if (record.type !== 'childList') {
      continue;
    }
    var nodes = Array.prototype.slice.call(record.addedNodes).concat(Array.prototype.slice.call(record.removedNodes));
    listStructureChanged = nodes.some(holdsParagraphs);
  }
}

export function watchListStructure() {
  var zone = bodyZone();
  if (!zone || typeof MutationObserver === 'undefined') {
    return;
  }
  listStructureObserver = new MutationObserver(noteListStructure);
  listStructureObserver.observe(zone, { childList: true, subtree: true });
}

export function renumberAfterStructuralEdit() {
  if (listStructureObserver) {
    noteListStructure(listStructureObserver.takeRecords());
  }
  if (listStructureChanged) {
    listStructureChanged = false;
    renumberListMarkers();
    if (listStructureObserver) {
      listStructureObserver.takeRecords();
    }
  }
}

export function isListMarker(node) {
  return node.nodeType === 1 && node.getAttribute('data-udf-marker') === 'true';
}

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
