// The engine's edits: every editing command of the engine's goes through editCommand, which
// first opens the groups beside the selection and reads the blocks the edit changes as they are
// (for the content as saved); markup goes in through insertHTML; page breaks are opened for the
// engine's undo and redo.

import { openGroupsBesideSelection } from './block-groups.js';
import { noteBlocksBeforeEdit } from './saved-content.js';
import { TAB_SELECTOR } from './tabs.js';
import { bodyZone, editableZones, findClosestParagraph } from './zones.js';

export function editCommand(name, showUI, value) {
  openGroupsBesideSelection();
  noteBlocksBeforeEdit(null);
  if (name === 'undo' || name === 'redo') {
    openPageBreaks();
    try {
      return document.execCommand(name, showUI, value);
    } finally {
      closePageBreaks();
    }
  }
  if (name !== 'insertHTML') {
    return document.execCommand(name, showUI, value);
  }
  // Markup inserted at the end of a run moves the rest of the line, and a tab box there, one
  // piece the caret cannot enter, ended what it moved: the box and all after it were lost (the
  // last run of a form's label line, "\t  "). The boxes further on are pieces like any for the
  // one edit; one right at the caret stays closed, or the markup would go into it.
  var closed = tabBoxesAfterCaret();
  closed.forEach(function (box) { box.removeAttribute('contenteditable'); });
  try {
    return document.execCommand(name, showUI, value);
  } finally {
    closed.forEach(function (box) { box.setAttribute('contenteditable', 'false'); });
  }
}

// The engine's undo takes out only what is editable when it runs: a page break it put in, closed
// as the renderer writes it, stayed. Page breaks are open while its undo and redo run.
var CLOSED_PAGE_BREAKS = '[data-udf-page-break="true"][contenteditable="false"]';
var openedPageBreaks = [];

function openPageBreaks() {
  closePageBreaks();
  editableZones().forEach(function (zone) {
    Array.prototype.forEach.call(zone.querySelectorAll(CLOSED_PAGE_BREAKS), function (pageBreak) {
      pageBreak.removeAttribute('contenteditable');
      openedPageBreaks.push(pageBreak);
    });
  });
}

export function closePageBreaks() {
  openedPageBreaks.forEach(function (pageBreak) { pageBreak.setAttribute('contenteditable', 'false'); });
  openedPageBreaks = [];
}

export function openPageBreaksForHistory(event) {
  if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
    openPageBreaks();
  }
}

// The closed tab boxes that follow the caret in its paragraph with text between.
function tabBoxesAfterCaret() {
  var selection = window.getSelection();
  var paragraph = selection && selection.rangeCount > 0 && selection.isCollapsed ? findClosestParagraph(selection.anchorNode) : null;
  if (!paragraph) {
    return [];
  }
  var caret = selection.getRangeAt(0);
  return Array.prototype.filter.call(paragraph.querySelectorAll(TAB_SELECTOR), function (box) {
    if (box.getAttribute('contenteditable') !== 'false' || caret.comparePoint(box, 0) <= 0) {
      return false;
    }
    var between = document.createRange();
    between.setStart(caret.startContainer, caret.startOffset);
    between.setEndBefore(box);
    return between.toString() !== '';
  });
}

export function insertHTML(html) {
  editCommand('insertHTML', false, html);
}

export function focusEditable() {
  var zone = bodyZone();
  var active = document.activeElement;
  if (zone && !(active && active.isContentEditable)) {
    zone.focus();
  }
}
