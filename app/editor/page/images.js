// Pictures on the page: a picture inserted, the picture selected by a click, and the bar of
// sizes over it.

import { attributesChange, carryChanges, moveChange, performChange } from './carried-edits.js';
import { insertHTML } from './engine-edits.js';
import { numberOf } from './helpers.js';
import { scheduleDirtyNotify } from './messages.js';
import { newBlockElement } from './settings.js';
import { sheetSizeOf } from './sheet.js';
import { findClosestParagraph } from './zones.js';

var MIN_IMAGE_PT = 40;
var MAX_IMAGE_PT = 500;

var selectedImage = null;

// The data and width are set on the renderer's picture; its width is written as the renderer
// writes a length. Its height is left to the save, which measures the picture as shown, as after
// a resize: the court's editor sizes a picture by both.
export function insertImage(b64, mime, widthPt) {
  var width = Number(widthPt);
  var image = newBlockElement('picture', 'img');
  image.setAttribute('src', 'data:' + mime + ';base64,' + b64);
  image.style.width = width + 'pt';
  image.setAttribute('data-udf-width', width.toFixed(2));
  image.removeAttribute('data-udf-height');
  insertHTML(image.outerHTML);
  scheduleDirtyNotify();
}

export function imageBar() { return document.getElementById('img-resize-bar'); }

function setImageBarVisible(visible) {
  var bar = imageBar();
  if (bar) {
    bar.style.display = visible ? 'flex' : 'none';
  }
}

// The picture's width changed, as one step of the editing history.
function setImageWidth(image, width) {
  carryChanges(findClosestParagraph(image), function (edit) {
    performChange(edit, attributesChange(image, function (element) {
      element.style.width = width + 'pt';
      element.style.height = 'auto';
      element.setAttribute('data-udf-width', String(width));
      element.removeAttribute('data-udf-height');
    }, ['style', 'data-udf-width', 'data-udf-height']));
  });
}

export function resizeSelectedImage(factor) {
  if (!selectedImage) {
    return;
  }
  var current = numberOf(selectedImage.getAttribute('data-udf-width'));
  if (!current) {
    current = sheetSizeOf(selectedImage).width * 0.75;
  }
  var width = Math.min(MAX_IMAGE_PT, Math.max(MIN_IMAGE_PT, Math.round(current * Number(factor))));
  setImageWidth(selectedImage, width);
  scheduleDirtyNotify();
}

export function setSelectedImageWidth(widthPt) {
  if (!selectedImage) {
    return;
  }
  setImageWidth(selectedImage, Number(widthPt));
  scheduleDirtyNotify();
}

function deselectImage() {
  if (selectedImage) {
    selectedImage.classList.remove('selected-img');
  }
  selectedImage = null;
  setImageBarVisible(false);
}

export function removeSelectedImage() {
  if (!selectedImage) {
    return;
  }
  var image = selectedImage;
  carryChanges(findClosestParagraph(image), function (edit) { performChange(edit, moveChange([image], null, null)); });
  deselectImage();
  scheduleDirtyNotify();
}

export function onClick(event) {
  var target = event.target;
  var bar = imageBar();
  if (target && target.tagName === 'IMG' && target.classList.contains('udf-img')) {
    if (selectedImage && selectedImage !== target) {
      selectedImage.classList.remove('selected-img');
    }
    selectedImage = target;
    target.classList.add('selected-img');
    setImageBarVisible(true);
    return;
  }
  if (bar && bar.contains(target)) {
    return;
  }
  deselectImage();
}

export function wireImageBar() {
  var bar = imageBar();
  if (!bar) {
    return;
  }
  var buttons = bar.querySelectorAll('button[data-udf-action]');
  for (var i = 0; i < buttons.length; i++) {
    buttons[i].addEventListener('click', function (event) {
      var button = event.currentTarget;
      var action = button.getAttribute('data-udf-action');
      var value = Number(button.getAttribute('data-udf-value'));
      if (action === 'resize') {
        resizeSelectedImage(value);
      } else if (action === 'width') {
        setSelectedImageWidth(value);
      } else if (action === 'remove') {
        removeSelectedImage();
      }
    });
  }
}
