// What the page tells the application: that its content changed (with the counts and whether
// it still is what the file holds) and where the selection stands and in what formatting, each
// after a short wait so that a burst of keys makes one message.

import { countWordsAndChars } from './counts.js';
import { alignmentCodeOf } from './formatting.js';
import { firstFamilyName, numberOf } from './helpers.js';
import { post } from './host.js';
import { modifiedSinceSaved } from './saved-content.js';
import { selectionStyleStates } from './style-states.js';
import { anchorNode, findClosestCell, findClosestParagraph } from './zones.js';

var dirtyTimer = null;
var selectionTimer = null;

// The application hears of the first change at once: closing the document or quitting asks
// about it from then on. Later reports, for the counts, wait for a pause in the typing, but
// never longer than a second, so that the counts follow steady typing too.
var REPORT_PAUSE_MS = 140;
var REPORT_LONGEST_WAIT_MS = 1000;
// What the application was last told: whether the content differs from the content as saved.
var reportedModified = false;
// When the report of the changes not yet told is due at the latest.
var reportDue = null;
// Whether the content differs from the content as saved, judged once per batch of changes;
// null while nothing was changed since the load or the last save.
var changeToJudge = false;
var judgedModified = null;

export function scheduleDirtyNotify() {
  changeToJudge = true;
  var now = performance.now();
  if (reportDue === null) {
    reportDue = now + REPORT_LONGEST_WAIT_MS;
  }
  if (dirtyTimer !== null) {
    clearTimeout(dirtyTimer);
  }
  var wait = reportedModified ? Math.min(REPORT_PAUSE_MS, reportDue - now) : 0;
  dirtyTimer = setTimeout(postContentChanged, Math.max(wait, 0));
}

function postContentChanged() {
  dirtyTimer = null;
  reportDue = null;
  var report = contentReport();
  reportedModified = report.modified;
  post('contentChanged', report);
}

function contentReport() {
  var counts = countWordsAndChars();
  return { words: counts.words, chars: counts.chars, modified: isModified() };
}

function isModified() {
  if (changeToJudge) {
    changeToJudge = false;
    judgedModified = modifiedSinceSaved();
  }
  return judgedModified === true;
}

// The application saved. When the page is as the save's pull read it, a report still waiting
// tells of changes the save holds: it would call them unsaved. Otherwise the application took the
// page for saved, and the changes after its pull go to it at once.
export function noteSaved(unchangedSincePull) {
  reportedModified = false;
  if (unchangedSincePull) {
    clearTimeout(dirtyTimer);
    dirtyTimer = null;
    reportDue = null;
    changeToJudge = false;
    judgedModified = null;
  } else {
    scheduleDirtyNotify();
  }
}

// The application asks before it closes the document or quits: the content as it is now,
// with the changes whose report is still waiting, and how many keys the page has seen, so
// that an answer given before a key sent earlier arrived can be told and asked again.
// A key that types a character has done its work only with its keypress, which the engine
// dispatches as an input event of its own after the keydown; any other key with its keydown.
var keysSeen = 0;

export function noteKeySeen(event) {
  if (event.defaultPrevented || event.isComposing || event.key.length !== 1 || event.ctrlKey || event.metaKey ||
      event.altKey) {
    keysSeen++;
  }
}

export function noteCharacterKeySeen() {
  keysSeen++;
}

export function contentState() {
  var state = { keys: keysSeen, edited: changeToJudge || judgedModified !== null };
  if (state.edited) {
    var report = contentReport();
    state.words = report.words;
    state.chars = report.chars;
    state.modified = report.modified;
  }
  return JSON.stringify(state);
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
  var states = selectionStyleStates(STYLE_STATE_COMMANDS);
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
    // The engine's "end" of a left-to-right line is its right.
    var align = window.getComputedStyle(paragraph).textAlign;
    var code = alignmentCodeOf(align === 'end' ? 'right' : align);
    state.alignment = code !== null ? code : alignmentCodeOf('left');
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
