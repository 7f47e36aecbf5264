// Tabs stand at their paragraph's stops as on paper: the page lays them out with the print
// page's layout function (udfLayoutTabs, which the build takes from the core's script). A
// paragraph is laid out when it first comes near the screen and again after every change inside
// it, never the whole body at once: reading positions lays the paragraph out, which a long
// body's skipped groups would otherwise spare. Tab boxes that an edit broke are made whole.

import { udfLayoutTabs } from 'velkudf-tab-layout';
import { LONG_RUN_OF_BLOCKS } from './block-groups.js';
import { putCaretAfter } from './helpers.js';
import { isBlockGroup, isTableCell } from './nodes.js';
import { TAB_LAYOUT_RULES, newBlockElement } from './settings.js';
import { ZONE_IDS, bodyZone } from './zones.js';

export var TAB_SELECTOR = 'span.udf-tab';
var tabParagraphsPending = new Set();

// Asked of the element itself: a `classList` is an object made for each element it is first
// asked of, and a long copy asks about every run of the document.
export function isTabBox(node) {
  return node !== null && node.nodeType === 1 && node.matches(TAB_SELECTOR);
}

// The layout's own writes change nothing of the document.
export function isTabWidthChange(record) {
  return record.type === 'attributes' && record.attributeName === 'style' && isTabBox(record.target);
}

function tabParagraphsIn(node, into) {
  if (node.nodeType !== 1) {
    return;
  }
  if (node.tagName === 'P' && node.classList.contains('udf-p')) {
    into.add(node);
    return;
  }
  var found = node.querySelectorAll('p.udf-p');
  for (var i = 0; i < found.length; i++) {
    into.add(found[i]);
  }
}

function layOutPendingTabs() {
  var paragraphs = [];
  tabParagraphsPending.forEach(function (p) {
    if (p.isConnected && p.querySelector(TAB_SELECTOR) !== null) {
      paragraphs.push(p);
    }
  });
  tabParagraphsPending.clear();
  if (paragraphs.length) {
    udfLayoutTabs(paragraphs, TAB_LAYOUT_RULES);
  }
}

// How a tab goes in through the engine's HTML insertion: a span with a style of its own,
// which the engine keeps as a span (see insertTabBox), holding what the renderer's box holds.
// The box's attributes are given to it after (see makeTabElement).
export var INSERTED_TAB_MARKUP = insertedTabMarkup();

function insertedTabMarkup() {
  var span = document.createElement('span');
  span.style.letterSpacing = '0px';
  span.textContent = newBlockElement('tab', TAB_SELECTOR).textContent;
  return span.outerHTML;
}

// The spans that may be boxes: those of the class and those styled as an inserted one.
var BOX_CANDIDATES = 'span.udf-tab, span[style*="letter-spacing"]';

export function isInsertedTab(span) {
  return span.style.letterSpacing === '0px' && span.textContent === '\u2002' && !span.classList.contains('udf-tab');
}

// The engine's redo of an inserted box puts it back without its being one piece, with the
// caret inside it, and its insertion of pasted tabs may drop their class: each is made a
// whole box again and the caret put after it. A pasted tab that lost its mark of a tab
// element is a tab character of the text around it.
function keepTabBoxesWhole(node) {
  if (node.nodeType !== 1) {
    return;
  }
  var spans = Array.prototype.slice.call(node.querySelectorAll(BOX_CANDIDATES));
  if (node.matches(BOX_CANDIDATES)) {
    spans.push(node);
  }
  var boxes = spans.filter(function (span) { return isTabBox(span) || isInsertedTab(span); });
  boxes.forEach(function (box) {
    // Even a class a box has already would be written again, as a change of it.
    if (!box.classList.contains('udf-tab')) {
      box.classList.add('udf-tab');
    }
    if (box.getAttribute('contenteditable') !== 'false') {
      box.setAttribute('contenteditable', 'false');
      moveCaretOutOf(box);
    }
  });
}

export function moveCaretOutOf(box) {
  var selection = window.getSelection();
  if (!selection || !selection.isCollapsed || selection.rangeCount === 0 || !box.contains(selection.anchorNode)) {
    return;
  }
  putCaretAfter(box, selection);
}

// The paragraphs a change touched: the one it happened in, and those it added. A group the
// change added to the body (a long paste's) is laid out as it comes near the screen; so is each
// block of a long run it added to a table cell, where no groups stand: reading positions there lays
// out the cell's every block, and the paste's blocks are laid out by tab position, a read of them
// all for each.
function noteTabChanges(records) {
  var inCells = [];
  for (var i = 0; i < records.length; i++) {
    var record = records[i];
    if (isTabWidthChange(record)) {
      continue;
    }
    var element = record.target.nodeType === 1 ? record.target : record.target.parentNode;
    var paragraph = element && element.closest ? element.closest('p.udf-p') : null;
    if (paragraph) {
      tabParagraphsPending.add(paragraph);
    }
    if (record.type === 'childList') {
      var longRunInCell = record.addedNodes.length > LONG_RUN_OF_BLOCKS && isTableCell(record.target);
      for (var a = 0; a < record.addedNodes.length; a++) {
        var added = record.addedNodes[a];
        if (longRunInCell) {
          inCells.push(added);
        } else if (isBlockGroup(added) && added.parentNode === bodyZone() && !isNearScreen(added)) {
          layOutTabsWhenNear(added);
        } else {
          tabParagraphsIn(added, tabParagraphsPending);
        }
        keepTabBoxesWhole(added);
      }
    }
  }
  // Read after every box is whole: the reads lay the page out once.
  inCells.forEach(function (block) {
    if (block.nodeType === 1 && block.isConnected && !isNearScreen(block)) {
      layOutTabsWhenNear(block);
    } else {
      tabParagraphsIn(block, tabParagraphsPending);
    }
  });
  // Laid out in the same task, before the engine paints the edit.
  if (tabParagraphsPending.size) {
    layOutPendingTabs();
  }
}

// As far around the screen as the groups and blocks whose tabs are laid out before they show.
var NEAR_SCREEN_MARGIN = '100% 0px';
var nearScreen = null;

function layOutTabsWhenNear(element) {
  if (typeof IntersectionObserver === 'undefined') {
    tabParagraphsIn(element, tabParagraphsPending);
    return;
  }
  if (nearScreen === null) {
    nearScreen = new IntersectionObserver(function (entries) {
      entries.forEach(function (entry) {
        if (entry.isIntersecting) {
          nearScreen.unobserve(entry.target);
          tabParagraphsIn(entry.target, tabParagraphsPending);
        }
      });
      layOutPendingTabs();
    }, { rootMargin: NEAR_SCREEN_MARGIN });
  }
  nearScreen.observe(element);
}

// Whether `element` stands within a screen's height of the screen.
function isNearScreen(element) {
  var box = element.getBoundingClientRect();
  var height = window.innerHeight;
  return box.bottom >= -height && box.top <= 2 * height;
}

export function watchTabs() {
  var zones = Object.keys(ZONE_IDS).map(function (id) { return document.getElementById(id); })
    .filter(function (zone) { return zone !== null; });
  if (typeof MutationObserver !== 'undefined') {
    var observer = new MutationObserver(noteTabChanges);
    zones.forEach(function (zone) {
      observer.observe(zone, { childList: true, subtree: true, characterData: true, attributes: true });
    });
  }
  // A long body's groups are laid out as they come near the screen; everything else at once.
  zones.forEach(function (zone) {
    for (var node = zone.firstElementChild; node; node = node.nextElementSibling) {
      if (isBlockGroup(node)) {
        layOutTabsWhenNear(node);
      } else {
        tabParagraphsIn(node, tabParagraphsPending);
      }
    }
  });
  layOutPendingTabs();
}
