// A document holds pictures as their data. A web page's markup names its pictures by their
// address; a picture whose data the clipboard does not hold as well is left out, and the
// application is told how many were.

import { editCommand } from './commands.js';
import { changed, post } from './messages.js';

export function isPictureData(source) {
  return /^data:image\/[^;,]*;base64,/i.test(source || '');
}

export function clipboardPictures(data) {
  var files = [];
  var items = data.items || [];
  for (var i = 0; i < items.length; i++) {
    var file = items[i].kind === 'file' && /^image\//i.test(items[i].type) ? items[i].getAsFile() : null;
    if (file) {
      files.push(file);
    }
  }
  return files;
}

function pictureDataOf(file) {
  return new Promise(function (resolve) {
    var reader = new FileReader();
    reader.onload = function () { resolve(isPictureData(reader.result) ? reader.result : null); };
    reader.onerror = function () { resolve(null); };
    reader.readAsDataURL(file);
  });
}

export function addressedPictures(container) {
  return Array.prototype.filter.call(container.querySelectorAll('img'), function (image) {
    return !isPictureData(image.getAttribute('src'));
  });
}

// Each addressed picture takes the clipboard's picture in turn when the clipboard holds one
// for each (a picture copied from a web page comes so); otherwise none can be told apart.
function withPictureData(markup, pictures) {
  var template = document.createElement('template');
  template.innerHTML = markup;
  // A source set would show the web's picture in place of the data.
  Array.prototype.forEach.call(template.content.querySelectorAll('picture source'), function (source) { source.remove(); });
  Array.prototype.forEach.call(template.content.querySelectorAll('img'), function (image) {
    image.removeAttribute('srcset');
    image.removeAttribute('sizes');
  });
  var addressed = addressedPictures(template.content);
  var usable = pictures.length === addressed.length && pictures.every(function (picture) { return picture !== null; });
  var leftOut = 0;
  addressed.forEach(function (image, index) {
    if (usable) {
      image.setAttribute('src', pictures[index]);
    } else {
      image.remove();
      leftOut++;
    }
  });
  return { markup: template.innerHTML, leftOut: leftOut };
}

export function pasteWithPictureData(markup, files, range) {
  Promise.all(files.map(pictureDataOf)).then(function (pictures) {
    var pasted = withPictureData(markup, pictures);
    if (range.startContainer.isConnected) {
      var selection = window.getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
    }
    editCommand('insertHTML', false, pasted.markup);
    changed();
    if (pasted.leftOut > 0) {
      post('picturesLeftOut', { count: pasted.leftOut });
    }
  });
}
