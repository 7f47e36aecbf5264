// The page makes some edits itself rather than through the engine's commands: the engine's
// insertion of markup rebuilds what it inserts in time that grows with the square of its size,
// and around a line without text it builds paragraphs of its own; and the engine has no command
// for the form of a paragraph, a table or a picture as the file holds it. Such an edit is still
// one step of the engine's editing history: the engine inserts a mark (an empty group, which
// holds no block and takes no room) as one of its own edits, and the page's changes ride on it. The
// engine's undo takes the mark out and its redo puts it back; the page then takes its changes
// back or makes them again with the very same nodes, so that the engine's steps before and after
// it, which hold on to those nodes, still apply.

import { openGroupsAround } from './block-groups.js';
import { putNodes } from './helpers.js';
import { BLOCK_GROUP_CLASS } from './nodes.js';
import { noteBlockBeforeChange, noteBlocksBeforeEdit } from './saved-content.js';
import { editableZones } from './zones.js';

var EDIT_MARK_CLASS = 'udf-edit-mark';

// Whether `node` is the mark of an edit of the page's own (or was: undo takes it out, redo puts
// it back); it holds no block, and its coming and going changes nothing of the document.
export function isEditMark(node) {
  return node.nodeType === 1 && node.classList.contains(EDIT_MARK_CLASS);
}
// The page's edits that undo or redo may yet reach, oldest first.
var carriedEdits = [];

// Each change is made by `apply` (again with the same nodes after `revert`) and taken back by
// `revert`; an edit's changes are taken back in the reverse order.
export function performChange(edit, change) {
  change.apply();
  edit.changes.push(change);
  return change;
}

// Moves the sibling run `nodes` (or nodes not yet in the page) to `parent` before `reference`,
// or takes it out of the page when `parent` is null.
export function moveChange(nodes, parent, reference) {
  var from = nodes[0].parentNode;
  // The engine's undo takes the edit's mark out before the page takes its changes back, so nodes
  // that stood right before the mark go back before what followed it.
  var after = nodes[nodes.length - 1].nextSibling;
  while (after && isEditMark(after)) {
    after = after.nextSibling;
  }
  return {
    apply: function () { putNodes(nodes, parent, reference); },
    revert: function () { putNodes(nodes, from, after); }
  };
}

// Splits `text` at `offset`; tail() is the text after it.
export function splitTextChange(text, offset) {
  var tail = null;
  return {
    apply: function () {
      if (tail === null) {
        tail = text.splitText(offset);
        return;
      }
      text.deleteData(offset, text.length - offset);
      text.parentNode.insertBefore(tail, text.nextSibling);
    },
    revert: function () {
      text.appendData(tail.data);
      tail.remove();
    }
  };
}

// Replaces pieces of the text node `text`: each of `pieces` ({ at, length, by }, in order, apart)
// stands for `length` units of its text from `at` replaced by the text `by`. A piece at a time,
// from the last, so that the selection and the engine's points in the text follow.
export function replacedTextChange(text, pieces) {
  var was = pieces.map(function (piece) { return text.data.substr(piece.at, piece.length); });
  var shifts = [];
  var shift = 0;
  pieces.forEach(function (piece) {
    shifts.push(shift);
    shift += piece.by.length - piece.length;
  });
  return {
    apply: function () {
      for (var i = pieces.length - 1; i >= 0; i--) {
        text.replaceData(pieces[i].at, pieces[i].length, pieces[i].by);
      }
    },
    revert: function () {
      for (var i = pieces.length - 1; i >= 0; i--) {
        text.replaceData(pieces[i].at + shifts[i], pieces[i].by.length, was[i]);
      }
    }
  };
}

// Splits `element` before its child `index`: a shallow copy of it, put before it, takes the
// children before that one.
export function splitElementChange(element, index) {
  var head = element.cloneNode(false);
  var moved = Array.prototype.slice.call(element.childNodes, 0, index);
  return {
    apply: function () {
      putNodes(moved, head, null);
      element.parentNode.insertBefore(head, element);
    },
    revert: function () {
      putNodes(moved, element, element.firstChild);
      head.remove();
    }
  };
}

// The element's attributes, or those of them named in `names`.
function attributesOf(element, names) {
  var values = {};
  Array.prototype.forEach.call(element.attributes, function (attribute) {
    if (!names || names.indexOf(attribute.name) >= 0) {
      values[attribute.name] = attribute.value;
    }
  });
  return values;
}

function setAttributesTo(element, values, names) {
  Array.prototype.slice.call(element.attributes).forEach(function (attribute) {
    if (!(attribute.name in values) && (!names || names.indexOf(attribute.name) >= 0)) {
      element.removeAttribute(attribute.name);
    }
  });
  Object.keys(values).forEach(function (name) {
    if (element.getAttribute(name) !== values[name]) {
      element.setAttribute(name, values[name]);
    }
  });
}

// Whatever `change` does to the attributes of `element` (to those named in `names` alone, when
// given: the others may change meanwhile for reasons of their own).
export function attributesChange(element, change, names) {
  var before = attributesOf(element, names);
  var after = null;
  return {
    apply: function () {
      if (after === null) {
        change(element);
        after = attributesOf(element, names);
        return;
      }
      setAttributesTo(element, after, names);
    },
    revert: function () { setAttributesTo(element, before, names); }
  };
}

// A selection as node and offset pairs, which hold again once the edits after it are undone.
function selectionPoints(range) {
  return { start: [range.startContainer, range.startOffset], end: [range.endContainer, range.endOffset] };
}

function selectPoints(points) {
  if (!points.start[0].isConnected || !points.end[0].isConnected) {
    return;
  }
  var range = document.createRange();
  try {
    range.setStart(points.start[0], points.start[1]);
    range.setEnd(points.end[0], points.end[1]);
  } catch (e) {
    return;
  }
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
}

// Whether the engine is putting an edit's mark in: its input event is no edit of the user's, and
// the page's work after an edit (the list labels, the report of the change) waits for the command
// that makes the edit; a label rewritten at it would be a change no one asked for.
var markGoingIn = false;

export function editMarkGoingIn() {
  return markGoingIn;
}

// The engine inserts the mark before `line` as its own edit, the caret at the line's start:
// there it inserts whole blocks before the line and changes nothing else, where the line holds
// text. A line without any is given some for the moment. The mark, or null when the engine did
// not put it there: an edit it made elsewhere is taken back, and where it made none, nothing is
// (an undo would take back the edit before).
function insertEditMark(line) {
  var standIn = document.createTextNode('x');
  line.insertBefore(standIn, line.firstChild);
  var caret = document.createRange();
  caret.setStart(standIn, 0);
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(caret);
  var inserted;
  markGoingIn = true;
  try {
    inserted = document.execCommand('insertHTML', false, '<div class="' + BLOCK_GROUP_CLASS + ' ' + EDIT_MARK_CLASS +
      '"><p class="udf-p">x</p></div><br class="Apple-interchange-newline">');
  } finally {
    markGoingIn = false;
  }
  standIn.remove();
  var mark = line.previousSibling;
  if (!mark || !isEditMark(mark)) {
    if (inserted) {
      document.execCommand('undo', false, null);
    }
    return null;
  }
  while (mark.firstChild) {
    mark.firstChild.remove();
  }
  return mark;
}

// Starts an edit of the page's own before `line`, carried by a mark the engine inserts there;
// null when the engine would not. `range` is the selection it replaces.
export function startCarriedEdit(line, range) {
  noteBlocksBeforeEdit(null);
  var before = selectionPoints(range);
  var mark = insertEditMark(line);
  if (mark === null) {
    selectPoints(before);
    return null;
  }
  return { mark: mark, changes: [], applied: true, before: before, after: null };
}

// The edit is done: the caret goes to `caret` ([node, offset]), where redo puts it again.
export function finishCarriedEdit(edit, caret) {
  keepCarriedEdit(edit, { start: caret, end: caret });
}

function keepCarriedEdit(edit, selected) {
  edit.after = selected;
  selectPoints(edit.after);
  carriedEdits.push(edit);
  watchEditMarks();
}

// A command's change of the page made as one step of the engine's editing history: `make(edit)`
// makes its changes (performChange), carried by a mark before `line`, a line no change takes out.
// The selection stays where the changes leave it, unless `make` answers the caret it goes to
// ([node, offset]); undo gives back the selection before. The blocks changed outside the selection
// are `line`'s alone. Where the engine would not carry the edit, or there is no such line, the
// changes are made all the same, beside the history (false).
export function carryChanges(line, make) {
  var selection = window.getSelection();
  var range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
  // A range of our own follows the changes and the mark going in, as the selection would; without
  // a selection (the page never had one), the line's start stands for it.
  var kept = range ? range.cloneRange() : caretAtStartOf(line);
  // The engine edits only what it lays out: the line may be far off screen (the first of all).
  // The mark goes in by way of the line, which the selection need not touch.
  if (line) {
    openGroupsAround(line);
    noteBlockBeforeChange(line);
  }
  var edit = line && kept ? startCarriedEdit(line, kept) : null;
  if (edit === null) {
    var caret = make({ changes: [] });
    if (caret) {
      selectPoints({ start: caret, end: caret });
    }
    return false;
  }
  var answer = make(edit);
  keepCarriedEdit(edit, answer ? { start: answer, end: answer } : selectionPoints(kept));
  return true;
}

function caretAtStartOf(line) {
  if (!line) {
    return null;
  }
  var caret = document.createRange();
  caret.setStart(line, 0);
  return caret;
}

// `change` made to the attributes of each of `paragraphs` (their form) as one step of the editing
// history.
export function changeParagraphs(paragraphs, change) {
  carryChanges(paragraphs[0], function (edit) {
    paragraphs.forEach(function (paragraph) { performChange(edit, attributesChange(paragraph, change)); });
  });
}

// Watches the zones for the engine's undo and redo taking marks out and putting them back.
var historyObserver = null;

function watchEditMarks() {
  if (historyObserver !== null || typeof MutationObserver === 'undefined') {
    return;
  }
  historyObserver = new MutationObserver(function () {});
  editableZones().forEach(function (zone) {
    historyObserver.observe(zone, { childList: true, subtree: true });
  });
}

// At the engine's undo or redo, the page's edit whose mark that very step took out or put back
// follows it; any other edit ends what redo could bring back. (A mark can also go with a
// deletion and come back with its undo: that is no step of the edit it carries.)
export function followHistory(event) {
  var undo = event.inputType === 'historyUndo';
  if (!undo && event.inputType !== 'historyRedo') {
    carriedEdits = carriedEdits.filter(function (each) { return each.applied; });
    return;
  }
  if (historyObserver === null) {
    return;
  }
  var moved = new Set();
  historyObserver.takeRecords().forEach(function (record) {
    Array.prototype.forEach.call(undo ? record.removedNodes : record.addedNodes, function (node) { moved.add(node); });
  });
  var edits = undo ? carriedEdits.slice().reverse() : carriedEdits;
  edits.forEach(function (edit) {
    if (!moved.has(edit.mark) || edit.applied !== undo || edit.mark.isConnected === undo) {
      return;
    }
    if (undo) {
      edit.changes.slice().reverse().forEach(function (change) { change.revert(); });
      selectPoints(edit.before);
    } else {
      edit.changes.forEach(function (change) { change.apply(); });
      selectPoints(edit.after);
    }
    edit.applied = !undo;
  });
}
