// The run that closes a paragraph in the file, over its line feed: the page keeps it on the
// paragraph and hands it back with the snapshot, and an empty line shows its font.

import { paragraphFamily, paragraphSize } from './formatting.js';
import { firstFamilyName, fontFamilyDeclaration, numberOf } from './helpers.js';
import { anchorNode, findClosestParagraph } from './zones.js';

// The run that closed the paragraph in the file (its element over the line feed): the page
// shows nothing of it and hands it back as the paragraph's last run, without text, so that a
// save writes the line's end as the file had it; in the paragraph's `family` and `size` unless
// it states its own. Null when the paragraph states none.
export function closingRunOf(element, family, size) {
  var text = element.getAttribute('data-udf-closing-run');
  var values = null;
  try {
    values = text ? JSON.parse(text) : null;
  } catch (e) {
    values = null;
  }
  if (values === null || typeof values !== 'object' || Array.isArray(values)) {
    return null;
  }
  return Object.assign({ kind: 'text', text: '', family: family, size: size }, values);
}

// An empty line is as high as its closing run's font makes it, as the court's editor shows
// it: the line shows that font, and nothing in it states another (the engine starts a line
// made by Enter with a copy of the run it was split from). Its own font stays stated apart.
export function showClosingRunOf(paragraph) {
  if (!paragraph || !paragraph.classList.contains('udf-p') || !isEmptyParagraph(paragraph)) {
    return;
  }
  var family = paragraph.getAttribute('data-udf-family') || paragraphFamily(paragraph);
  var size = numberOf(paragraph.getAttribute('data-udf-size')) || paragraphSize(paragraph);
  var closing = closingRunOf(paragraph, family, size);
  if (closing === null) {
    return;
  }
  if (paragraph.getAttribute('data-udf-family') === null && (closing.family !== family || closing.size !== size)) {
    paragraph.setAttribute('data-udf-family', family);
    paragraph.setAttribute('data-udf-size', String(size));
  }
  var shown = fontFamilyDeclaration(closing.family);
  if (paragraphFamily(paragraph) !== firstFamilyName(shown)) {
    paragraph.style.fontFamily = shown;
  }
  if (paragraphSize(paragraph) !== closing.size) {
    paragraph.style.fontSize = closing.size + 'pt';
  }
  Array.prototype.forEach.call(paragraph.querySelectorAll('[style], font[face]'), function (element) {
    element.style.removeProperty('font-family');
    element.style.removeProperty('font-size');
    element.removeAttribute('face');
  });
}

// Enter leaves the caret in the second of the two lines it makes; either may be empty.
export function showClosingRunsAfterEnter() {
  var paragraph = findClosestParagraph(anchorNode());
  if (paragraph) {
    showClosingRunOf(paragraph.previousElementSibling);
    showClosingRunOf(paragraph);
  }
}

export function isEmptyParagraph(paragraph) {
  var content = paragraph.cloneNode(true);
  var markers = content.querySelectorAll('[data-udf-marker]');
  for (var i = 0; i < markers.length; i++) {
    markers[i].remove();
  }
  return content.textContent.replace(/\u200B/g, '') === '' && content.querySelector('img, span.udf-tab, .udf-field') === null;
}
