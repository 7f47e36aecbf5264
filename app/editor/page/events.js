// The page's listeners on the document: one for each event it handles, calling the handlers for
// that event in the order written here, and the key and input handlers that dispatch further by
// key and by kind of input.

import { closeGroupsAfterWholeSelection, openGroupsBesideSelection, openGroupsForKey } from './block-groups.js';
import { focusBodyForTyping, keepCaretOnEmptyLine, moveByLineFromLineStart, onSheetMouseDown } from './caret.js';
import { editMarkGoingIn, followHistory } from './carried-edits.js';
import { onCopy, onCut, onPaste } from './clipboard.js';
import { showClosingRunsAfterEnter } from './closing-runs.js';
import { exec, replaceFontSizeMarkersAfterInput } from './commands.js';
import { closePageBreaks, openPageBreaksForHistory } from './engine-edits.js';
import { typeBesideField } from './field-typing.js';
import { onClick } from './images.js';
import { joinLinesOnDelete } from './joins.js';
import { keepCaretInItemText, onBackspaceInListItem, onEnterInEmptyListItem } from './list-keys.js';
import { renumberAfterStructuralEdit } from './lists.js';
import {
  changed, forgetStyleStates, noteCharacterKeySeen, noteKeySeen, notePress, notifySelection, scheduleDirtyNotify
} from './messages.js';
import { noteBlocksBeforeEdit, noteHistoryStep } from './saved-content.js';
import { takeOutSelectionAcrossLines } from './selection-across-lines.js';
import { onTab, typeAfterTabBox, typeBeforeOpeningTabBox } from './typed-tabs.js';

// The engine binds these keys in editable text as well; the page runs them itself so that
// one press toggles once, whether or not the application's menu saw it first.
var STYLE_KEYS = { b: 'bold', i: 'italic', u: 'underline' };

function typesText(event) {
  return !event.ctrlKey && !event.metaKey && !event.altKey && !!event.key && (event.key.length === 1 || event.key === 'Enter');
}

function onKeyDown(event) {
  if (!typesText(event) || event.key.length !== 1) {
    forgetStyleStates();
  }
  focusBodyForTyping(event);
  openGroupsForKey(event);
  keepCaretOnEmptyLine(event);
  moveByLineFromLineStart(event);
  if (typesText(event)) {
    keepCaretInItemText();
  }
  if (event.key === 'Enter') {
    onEnterInEmptyListItem(event);
    return;
  }
  if (event.key === 'Backspace') {
    onBackspaceInListItem(event);
    return;
  }
  if (event.key === 'Tab') {
    onTab(event);
    return;
  }
  var command = STYLE_KEYS[(event.key || '').toLowerCase()];
  if (command && (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey) {
    event.preventDefault();
    exec(command);
  }
}

function onInput(event) {
  followHistory(event);
  if (editMarkGoingIn()) {
    return;
  }
  replaceFontSizeMarkersAfterInput(event);
  if (event.inputType === 'insertParagraph') {
    showClosingRunsAfterEnter();
  }
  renumberAfterStructuralEdit();
  if (event.inputType === 'insertText') {
    scheduleDirtyNotify();
    notifySelection();
  } else {
    changed();
  }
}

// Each event the page handles has one listener on the document, which calls the page's
// handlers for it in the order written here. Every handler runs, whatever the handlers before
// it did with the event: a handler's preventDefault does not end the list (a handler that must
// give way to an edit already made looks at event.defaultPrevented), no handler stops the
// event's propagation, and a handler that throws is reported as the browser reports a
// listener's error while the handlers after it still run.
var HANDLERS = {
  // Before an edit: the blocks it changes are read as they are, for the content as saved; the
  // groups beside the selection are rendered, for the edits that come without a key press
  // first (paste, drop, input methods, spelling fixes); page breaks are opened for an undo or a
  // redo (see engine-edits.js); then the edits the page makes itself,
  // each giving way to one made before it: text typed beside a field or a tab box, two lines
  // joined, a selection across lines taken out (what is typed over it then comes through this
  // list again, as typing of its own).
  beforeinput: [noteBlocksBeforeEdit, openGroupsBesideSelection, openPageBreaksForHistory, typeBesideField, typeAfterTabBox,
    typeBeforeOpeningTabBox, joinLinesOnDelete, takeOutSelectionAcrossLines],
  input: [closePageBreaks, onInput, noteHistoryStep],
  keydown: [onKeyDown],
  paste: [onPaste],
  copy: [onCopy],
  cut: [onCut],
  selectionchange: [notifySelection, keepCaretInItemText, closeGroupsAfterWholeSelection],
  mousedown: [onSheetMouseDown, forgetStyleStates],
  click: [onClick]
};

function handlerOf(handlers) {
  return function (event) {
    handlers.forEach(function (handler) {
      try {
        handler(event);
      } catch (error) {
        window.reportError(error);
      }
    });
  };
}

export function listenToDocument() {
  Object.keys(HANDLERS).forEach(function (type) {
    document.addEventListener(type, handlerOf(HANDLERS[type]));
  });
  // Before anything else sees a press: its time tells a double click from a new click.
  document.addEventListener('mousedown', notePress, true);
  // The keys the page has done with, for the application's question before it closes the
  // document: a key's keydown after every handler of the document, a character's keypress.
  window.addEventListener('keydown', noteKeySeen);
  window.addEventListener('keypress', noteCharacterKeySeen, true);
}
