// Numbered and bulleted paragraphs: a paragraph made an item or a plain paragraph again, and the
// labels the page shows (list-labels.js) kept in step with every change of the body's lists.

import { changeParagraphs, isEditMark } from './carried-edits.js';
import { numberOf, putCaretAfter } from './helpers.js';
import { selectedParagraphs } from './lines.js';
import { DEFAULT_BULLET_TYPE, DEFAULT_NUMBER_TYPE, bulletLabel, numberLabel } from './list-labels.js';
import { changed } from './messages.js';
import { isBlockGroup } from './nodes.js';
import { LIST_RULES, newBlockElement } from './settings.js';
import { bodyZone } from './zones.js';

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

export function setListItem(paragraph, numbered, on, listType) {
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
  changeParagraphs(paragraphs, function (p) { setListItem(p, numbered, !allOn, listType); });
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
// differs, so that an unchanged list changes nothing of the page. The changes seen so far are
// then labelled: the next edit need not read the body's lists again for them.
export function renumberListMarkers() {
  relabelLists();
  if (listStructureObserver) {
    listStructureObserver.takeRecords();
  }
  listStructureChanged = false;
}

function relabelLists() {
  var zone = bodyZone();
  if (!zone || zone.querySelector(LIST_PARTS_SELECTOR) === null) {
    return;
  }
  var counters = {};
  var caretLine = lineOfCaretAtStart();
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
      marker = newBlockElement('listItem', '[data-udf-marker]');
      marker.textContent = label;
      p.insertBefore(marker, p.firstChild);
      if (p === caretLine) {
        putCaretAfter(marker, window.getSelection());
      }
    }
  }
}

// A caret standing at the very start of a paragraph that is to get its label would type before
// the label: the paragraph, or null. Asked once for all the labels written: after each label the
// engine laid the page out again to answer where the selection stands, 11 s for a list made of
// 20,000 paragraphs.
function lineOfCaretAtStart() {
  var selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed || selection.anchorOffset !== 0) {
    return null;
  }
  var anchor = selection.anchorNode;
  return anchor && anchor.nodeType === 1 && anchor.tagName === 'P' ? anchor : null;
}

// Whether an edit added or removed paragraphs of the body (Enter, a merge by deleting, a
// paste, undo) or made one an item or not (a list command, its undo and redo): the mutations are
// gathered by an observer and read at the edit's input event. The mark that carries an edit of
// the page's own (carried-edits.js) is none of these: relabelling at it would rewrite labels a
// command such as Replace All never asked to touch.
var listStructureObserver = null;
var listStructureChanged = false;
var LIST_ATTRIBUTES = ['data-udf-numbered', 'data-udf-bulleted', 'data-udf-number-type', 'data-udf-bullet-type',
  'data-udf-list-id', 'data-udf-list-level'];

function holdsParagraphs(node) {
  return node.nodeType === 1 && node.getAttribute('data-udf-marker') !== 'true' && !isEditMark(node) &&
    (node.tagName === 'P' || isBlockGroup(node) || node.querySelector('p') !== null);
}

function changesListStructure(record) {
  if (record.type === 'attributes') {
    return record.target.tagName === 'P';
  }
  if (isEditMark(record.target)) {
    return false;
  }
  var nodes = Array.prototype.slice.call(record.addedNodes).concat(Array.prototype.slice.call(record.removedNodes));
  return nodes.some(holdsParagraphs);
}

function noteListStructure(records) {
  for (var i = 0; i < records.length && !listStructureChanged; i++) {
    listStructureChanged = changesListStructure(records[i]);
  }
}

export function watchListStructure() {
  var zone = bodyZone();
  if (!zone || typeof MutationObserver === 'undefined') {
    return;
  }
  listStructureObserver = new MutationObserver(noteListStructure);
  listStructureObserver.observe(zone, { childList: true, subtree: true, attributes: true, attributeFilter: LIST_ATTRIBUTES });
}

export function renumberAfterStructuralEdit() {
  if (listStructureObserver) {
    noteListStructure(listStructureObserver.takeRecords());
  }
  if (listStructureChanged) {
    renumberListMarkers();
  }
}
