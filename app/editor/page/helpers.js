// Small helpers the modules share: numbers and lengths read from attributes and styles, text
// made safe for markup, a family as the application writes it, the caret put into or after an
// element, a run of nodes put in place.

import { newBlockElement } from './settings.js';

// Puts the sibling run `nodes` into `parent` before `reference`, or takes it out (no parent).
export function putNodes(nodes, parent, reference) {
  if (!parent) {
    nodes.forEach(function (node) { node.remove(); });
    return;
  }
  var fragment = document.createDocumentFragment();
  nodes.forEach(function (node) { fragment.appendChild(node); });
  parent.insertBefore(fragment, reference);
}

export function putCaretAfter(node, selection) {
  var after = document.createRange();
  after.setStartAfter(node);
  after.collapse(true);
  selection.removeAllRanges();
  selection.addRange(after);
}

// A family as the application writes it into a style, cleaned as it cleans it.
export function fontFamilyDeclaration(family) {
  return "'" + String(family).replace(/[\\'";<>&]/g, '') + "', 'Times New Roman', serif";
}

export function firstFamilyName(value) {
  if (!value) {
    return '';
  }
  return value.split(',')[0].replace(/["']/g, '').trim();
}

export function numberOf(text) {
  if (text === null || text === undefined || String(text).trim() === '') {
    return NaN;
  }
  return Number(text);
}

export function integerOf(text) {
  var value = numberOf(text);
  return isFinite(value) ? Math.trunc(value) : NaN;
}

// Text made safe to stand in markup, as an element's text or a quoted attribute's value: the
// characters QString::toHtmlEscaped escapes.
export function escapeHTML(text) {
  return String(text).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

export function emptyParagraph() {
  return newBlockElement('emptyLine');
}

export function cssPxToPt(value) {
  if (!value) {
    return 0;
  }
  var text = String(value).trim();
  var number;
  if (/pt$/i.test(text)) {
    number = parseFloat(text);
  } else if (/px$/i.test(text)) {
    number = parseFloat(text) * 0.75;
  } else {
    number = parseFloat(text);
  }
  return isFinite(number) ? number : 0;
}

export function moveCaretInto(element, atEnd) {
  var range = document.createRange();
  range.selectNodeContents(element);
  range.collapse(!atEnd);
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
}
