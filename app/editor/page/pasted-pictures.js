// The pictures a paste holds as files of the clipboard (a picture copied alone, or beside a web
// page's markup that names it by its address), read as data: the core puts them in, never a
// picture's address.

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

// The picture's data URL; null for a file that cannot be read as one.
export function pictureDataOf(file) {
  return new Promise(function (resolve) {
    var reader = new FileReader();
    reader.onload = function () {
      resolve(/^data:image\/[^;,]*;base64,/i.test(reader.result || '') ? reader.result : null);
    };
    reader.onerror = function () { resolve(null); };
    reader.readAsDataURL(file);
  });
}
