// What the page tells the application: that its content changed (with the counts and whether
// it still is what the file holds) and where the selection stands and in what formatting, each
// after a short wait so that a burst of keys makes one message.

import { countWordsAndChars } from './counts.js';
import { firstFamilyName, numberOf } from './helpers.js';
import { modifiedSinceSaved } from './saved-content.js';
import { anchorNode, findClosestCell, findClosestParagraph } from './zones.js';

var dirtyTimer = null;
var selectionTimer = null;

export function post(name, payload) {
  try {
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (handlers && handlers[name]) {
      handlers[name].postMessage(payload);
    }
  } catch (e) {
    // The page also works without a host.
  }
}

export function scheduleDirtyNotify() {
  if (dirtyTimer !== null) {
    clearTimeout(dirtyTimer);
  }
  dirtyTimer = setTimeout(function () {
    dirtyTimer = null;
    var counts = countWordsAndChars();
    post('contentChanged', { words: counts.words, chars: counts.chars, modified: modifiedSinceSaved() });
  }, 140);
}

export function notifySelection() {
  if (selectionTimer !== null) {
    clearTimeout(selectionTimer);
  }
  selectionTimer = setTimeout(postSelection, 65);
}

// Longer than a desktop's double-click time (400 ms unless the user changed it).
var CLICK_SEQUENCE_MS = 500;
var lastPressTime = -Infinity;
var postedInTable = false;

export function notePress() {
  lastPressTime = performance.now();
}

// A caret that moves into a table or out of one brings the table tools above the page or
// takes them away, which moves the page in the window. The engine counts a press at another
// place in the page as a new click, not the second of a double-click: while a double or triple
// click may still be going on, the report that moves the page waits.
function postSelection() {
  selectionTimer = null;
  var payload = selectionPayload();
  var settling = lastPressTime + CLICK_SEQUENCE_MS - performance.now();
  if (payload.inTable !== postedInTable && settling > 0) {
    selectionTimer = setTimeout(postSelection, settling);
    return;
  }
  postedInTable = payload.inTable;
  post('selectionChanged', payload);
}

export function changed() {
  forgetStyleStates();
  scheduleDirtyNotify();
  notifySelection();
}

// The browser's command states of the caret's formatting cost most of a selection message:
// each of the six computes the style at the caret afresh. Typing into the text that holds the
// caret changes none of them, so after keys that only typed there the states of the last
// message stand; a key of another kind, a press of the mouse, a command or an edit of another
// kind has them asked for again (a style command at the caret changes them without changing
// the text, and moving the caret undoes that).
var STYLE_STATE_COMMANDS = [['bold', 'bold'], ['italic', 'italic'], ['underline', 'underline'],
  ['strikethrough', 'strikeThrough'], ['isSubscript', 'subscript'], ['isSuperscript', 'superscript']];
// The states of the last message and the text node of its collapsed caret, while nothing but
// typing has happened since.
var keptStyleStates = null;

export function forgetStyleStates() {
  keptStyleStates = null;
}

function styleStates(anchor) {
  var selection = window.getSelection();
  var caret = selection !== null && selection.isCollapsed && anchor !== null && anchor.nodeType === 3;
  if (caret && keptStyleStates !== null && keptStyleStates.node === anchor) {
    return keptStyleStates.states;
  }
  var states = {};
  STYLE_STATE_COMMANDS.forEach(function (pair) { states[pair[0]] = document.queryCommandState(pair[1]); });
  keptStyleStates = caret ? { node: anchor, states: states } : null;
  return states;
}

function selectionPayload() {
  var anchor = anchorNode();
  var paragraph = findClosestParagraph(anchor);
  var cell = findClosestCell(anchor);
  var state = { fontFamily: 'Times New Roman', fontSize: 12, alignment: 0, lineSpacing: 1.15, numbered: false, bulleted: false };
  if (anchor) {
    var element = anchor.nodeType === 1 ? anchor : anchor.parentElement;
    if (element) {
      var style = window.getComputedStyle(element);
      var family = firstFamilyName(style.fontFamily);
      if (family) {
        state.fontFamily = family;
      }
      var px = style.fontSize ? parseFloat(style.fontSize) : 16;
      if (px > 0) {
        state.fontSize = Math.round(px * 0.75);
      }
    }
  }
  if (paragraph) {
    var align = window.getComputedStyle(paragraph).textAlign;
    state.alignment = align === 'center' ? 1 : (align === 'right' || align === 'end') ? 2 : align === 'justify' ? 3 : 0;
    var spacing = numberOf(paragraph.getAttribute('data-udf-line-spacing') === null ? '1.15' : paragraph.getAttribute('data-udf-line-spacing'));
    if (!isNaN(spacing)) {
      state.lineSpacing = spacing;
    }
    state.numbered = paragraph.getAttribute('data-udf-numbered') === 'true';
    state.bulleted = paragraph.getAttribute('data-udf-bulleted') === 'true';
  }
  var counts = countWordsAndChars();
  var styles = styleStates(anchor);
  return {
    bold: styles.bold,
    italic: styles.italic,
    underline: styles.underline,
    strikethrough: styles.strikethrough,
    isSubscript: styles.isSubscript,
    isSuperscript: styles.isSuperscript,
    alignment: state.alignment,
    fontFamily: state.fontFamily,
    fontSize: state.fontSize,
    lineSpacing: state.lineSpacing,
    numbered: state.numbered,
    bulleted: state.bulleted,
    inTable: cell !== null,
    wordCount: counts.words,
    charCount: counts.chars
  };
}
