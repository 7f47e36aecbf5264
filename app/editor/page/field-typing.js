// The court's system fills a field's value from its own data, so text typed into a field is
// lost there. A caret at either edge of a field's value therefore types outside the field,
// into the run beside it when there is one; only a caret inside the value changes the value.
// The engine would take the edge for the field's own and type into it: for the one key the
// field is not editable, so that the caret cannot be put back into it. Enter at the end of a
// line's last field likewise starts the new line outside the field, which the engine would
// otherwise begin with an empty copy of the field: a second field that the court's system
// would fill again. (Elsewhere Enter splits the line beside the field and copies nothing.)

import { editCommand } from './engine-edits.js';
import { contextWithin, elementsWithin, paragraphContext } from './formatting.js';
import { edgeTextNode } from './nodes.js';
import { isTabBox } from './tabs.js';
import { ZONE_IDS, findClosestParagraph } from './zones.js';

export function fieldOf(node) {
  for (; node && node.nodeType !== 9; node = node.parentNode) {
    if (node.nodeType === 1) {
      if (node.getAttribute('data-udf-field-name')) {
        return node;
      }
      if (node.tagName === 'P' || ZONE_IDS[node.id] === true) {
        return null;
      }
    }
  }
  return null;
}

// Whether (node, offset) stands at the very start or end of the field's text.
function isAtFieldEdge(field, node, offset, atEnd) {
  var range = document.createRange();
  range.selectNodeContents(field);
  if (atEnd) {
    range.setStart(node, offset);
  } else {
    range.setEnd(node, offset);
  }
  return range.toString().length === 0;
}

// A run beside a field is an element with nothing but formatting and text of its own.
export function isPlainRun(node) {
  return node.nodeType === 1 && node.tagName === 'SPAN' && !isTabBox(node) && !node.getAttribute('data-udf-field-name') &&
    node.getAttribute('data-udf-space') !== 'true' && node.getAttribute('data-udf-marker') !== 'true';
}

// The text next to the field that text typed at its edge joins: the text or run beside it. Text
// typed after a field takes the field's formatting, so it joins the run after the field only
// when that run looks the same; text typed before a field takes the formatting of the run
// before it.
function textBesideField(field, after) {
  var neighbour = after ? field.nextSibling : field.previousSibling;
  var text = neighbour && neighbour.nodeType === 3 ? neighbour : (neighbour && isPlainRun(neighbour) ? edgeTextNode(neighbour, !after) : null);
  if (text && after && !sameFormatting(formattingAt(text), formattingAt(edgeTextNode(field, false)))) {
    return null;
  }
  return text;
}

// Where text typed beside the field goes: into `text`, else the place beside the field.
function besideField(field, after, text) {
  var range = document.createRange();
  if (text) {
    range.setStart(text, after ? 0 : text.nodeValue.length);
  } else if (after) {
    range.setStartAfter(field);
  } else {
    range.setStartBefore(field);
  }
  range.collapse(true);
  return range;
}

var FORMATTING_KEYS = ['family', 'size', 'bold', 'italic', 'underline', 'strikethrough', 'isSubscript', 'isSuperscript',
  'foreground', 'background'];

// The formatting the snapshot gives a text node of a paragraph.
export function formattingAt(node) {
  var paragraph = findClosestParagraph(node);
  return paragraph ? contextWithin(paragraph, node, paragraphContext(paragraph)) : null;
}

export function sameFormatting(a, b) {
  return a !== null && b !== null && FORMATTING_KEYS.every(function (key) { return a[key] === b[key]; });
}

// A run of `text` formatted as the field's value, without what makes the field one: the field's
// own style and the elements that format its value.
function runLikeField(field, text) {
  var run = document.createElement('span');
  var style = field.getAttribute('style');
  if (style) {
    run.setAttribute('style', style);
  }
  var value = edgeTextNode(field, false);
  var inner = run;
  (value ? elementsWithin(field, value) : []).forEach(function (element) {
    inner = inner.appendChild(element.cloneNode(false));
  });
  inner.textContent = text;
  return run;
}

// Types `text` as a run of its own formatted like the field, at the selection beside it, as one
// of the engine's edits; the caret stays at the run's end, so that the next keys go on in it.
function typeRunLikeField(field, text) {
  var run = runLikeField(field, text);
  editCommand('insertHTML', false, run.outerHTML);
  var selection = window.getSelection();
  var at = selection.rangeCount ? selection.getRangeAt(0) : null;
  var before = at && at.startContainer.nodeType === 1 ? at.startContainer.childNodes[at.startOffset - 1] : null;
  var typed = before && before.nodeType === 1 ? edgeTextNode(before, true) : null;
  if (typed) {
    var caret = document.createRange();
    caret.setStart(typed, typed.nodeValue.length);
    selection.removeAllRanges();
    selection.addRange(caret);
  }
}

// Whether nothing with text follows `field` on its line.
function endsItsLine(field) {
  for (var node = field.nextSibling; node; node = node.nextSibling) {
    if ((node.textContent || '').length > 0) {
      return false;
    }
  }
  return true;
}

export var LINE_BREAKS = { insertParagraph: true, insertLineBreak: true };

// Whether the input at (node, offset) in `field` goes beside the field: text at either edge, a
// line break at the end of the line's last field.
function goesBesideField(inputType, field, node, offset, atEnd) {
  if (inputType === 'insertText') {
    return atEnd || isAtFieldEdge(field, node, offset, false);
  }
  return atEnd && endsItsLine(field);
}

export function typeBesideField(event) {
  if (event.inputType !== 'insertText' && LINE_BREAKS[event.inputType] !== true) {
    return;
  }
  var selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) {
    return;
  }
  var node = selection.anchorNode;
  var offset = selection.anchorOffset;
  var field = fieldOf(node);
  if (!field) {
    return;
  }
  var atEnd = isAtFieldEdge(field, node, offset, true);
  if (!goesBesideField(event.inputType, field, node, offset, atEnd)) {
    return;
  }
  field.setAttribute('contenteditable', 'false');
  var typing = event.inputType === 'insertText';
  var text = typing ? textBesideField(field, atEnd) : null;
  selection.removeAllRanges();
  selection.addRange(besideField(field, atEnd, text));
  var restore = function () {
    field.removeAttribute('contenteditable');
  };
  document.addEventListener('input', restore, { once: true });
  setTimeout(restore, 0);
  // The engine would type into the paragraph around the field, in the paragraph's formatting.
  if (typing && !text && event.data) {
    event.preventDefault();
    typeRunLikeField(field, event.data);
  }
}
