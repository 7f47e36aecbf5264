// A selection that starts in one line and ends in a later one, taken out with Delete, Backspace
// or a cut or typed over, the engine takes out by joining its first and last line: the first
// line's paragraph keeps the rest of the last line, which the engine writes anew from what the
// page shows (its runs lose what the page keeps of them beside that), and whole lines selected
// from a line's start give the line after them the attributes of the first one taken out. The
// page takes the selection out itself, as one step of the editing history. From inside a line,
// the first line's paragraph holds its content before the selection and then copies of the last
// line's runs after it, and ends as the last line did (see joins.js). From a line's start, the
// lines it holds whole go and the last line keeps its own paragraph and what the selection left
// of it, as a paste leaves it (see replaceSelectedLines). What is typed over the selection then
// goes in as it is typed at that place, the engine's own step: the engine counts what is typed
// next to that step, which no step of the page's can join.

import { editCommand } from './engine-edits.js';
import { LINE_BREAKS } from './field-typing.js';
import { dropClosingBreak, replaceWithJoinedLine } from './joins.js';
import { indexOf, isAtLineStart, pointBesideWholePieces, selectedLines } from './lines.js';
import { renumberListMarkers } from './lists.js';
import { changed } from './messages.js';
import { replaceSelectedLines } from './pasted-paragraphs.js';

// The selection's lines and the points in them where it starts and ends, when it starts in one
// line and ends in a later line of the same zone or cell: { range, lines }; null otherwise.
function selectionAcrossLines(selection) {
  if (!selection || selection.rangeCount === 0 || selection.isCollapsed) {
    return null;
  }
  var range = selection.getRangeAt(0).cloneRange();
  var lines = selectedLines(range);
  return lines && lines.start.line !== lines.end.line ? { range: range, lines: lines } : null;
}

// A copy of the content of `at`'s line before the point (toEnd false) or after it, and after it
// without the list label and what holds an empty line open.
function lineCopyBeside(at, toEnd) {
  var point = pointOutOfEdges(pointBesideWholePieces(at), toEnd);
  var range = document.createRange();
  if (toEnd) {
    range.setStart(point.container, point.offset);
    range.setEnd(point.line, point.line.childNodes.length);
  } else {
    range.setStart(point.line, 0);
    range.setEnd(point.container, point.offset);
  }
  var copy = range.cloneContents();
  if (toEnd) {
    Array.prototype.forEach.call(copy.querySelectorAll('[data-udf-marker]'), function (marker) { marker.remove(); });
    dropClosingBreak(copy);
  }
  return copy;
}

// The point moved out of the texts and elements whose edge it stands at, on the side of the
// copy that starts there (toEnd) or ends there: a copy would hold an empty piece of them.
function pointOutOfEdges(point, toEnd) {
  var container = point.container;
  var offset = point.offset;
  while (container !== point.line &&
         offset === (toEnd ? (container.nodeType === 3 ? container.length : container.childNodes.length) : 0)) {
    offset = indexOf(container) + (toEnd ? 1 : 0);
    container = container.parentNode;
  }
  return { line: point.line, container: container, offset: offset };
}

// Deletes the selection: as the page's own edit where it runs across lines, else as one of the
// engine's (the keys, a cut).
export function deleteSelection() {
  if (!takeOutAcrossLines()) {
    editCommand('delete', false, null);
  }
}

// Takes the selection out as one step of the editing history (a carried edit); false, with
// nothing changed, where it does not run across lines or the engine would not carry the edit.
function takeOutAcrossLines() {
  var across = selectionAcrossLines(window.getSelection());
  if (!across) {
    return false;
  }
  var start = across.lines.start;
  var end = across.lines.end;
  if (isAtLineStart(start)) {
    return replaceSelectedLines(across.range, { blocks: [], open: null, openParagraph: null });
  }
  if (!replaceWithJoinedLine(start.line, end.line, lineCopyBeside(start, false), lineCopyBeside(end, true))) {
    return false;
  }
  renumberListMarkers();
  return true;
}

// What is typed over the selection goes in as it goes in at the caret: the page's handlers of
// typing hear of it as of any typing (beside a field or a tab box it goes in there), else the
// engine types it.
function typeAfterTakingOut(inputType, data) {
  var typed = new InputEvent('beforeinput', { inputType: inputType, data: data, bubbles: true, cancelable: true });
  (document.activeElement || document).dispatchEvent(typed);
  if (!typed.defaultPrevented) {
    editCommand(inputType, false, data);
  }
}

export function takeOutSelectionAcrossLines(event) {
  var deleting = event.inputType.indexOf('delete') === 0 && event.inputType !== 'deleteByDrag';
  var typing = (event.inputType === 'insertText' && !!event.data) || LINE_BREAKS[event.inputType] === true;
  if (event.defaultPrevented || (!deleting && !typing) || !selectionAcrossLines(window.getSelection())) {
    return;
  }
  // Where the engine would not carry the edit, it takes the selection out itself.
  if (!takeOutAcrossLines()) {
    return;
  }
  event.preventDefault();
  if (typing) {
    typeAfterTakingOut(event.inputType, event.data);
  }
  changed();
}
