// The pictures of a paste, run by node as the page's module is, over stand-ins for the
// clipboard's items and the engine's file reader: the clipboard's picture files are taken, and
// each is read as a data URL of a picture, or as none.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const { clipboardPictures, pictureDataOf } = await import('../../../../app/editor/page/pasted-pictures.js');

// The engine's reader as far as the module uses it: a data URL of the file's bytes and type,
// or an error for a file that cannot be read.
globalThis.FileReader = class {
  readAsDataURL(file) {
    file.arrayBuffer().then((bytes) => {
      this.result = 'data:' + (file.type || 'application/octet-stream') + ';base64,' + Buffer.from(bytes).toString('base64');
      this.onload();
    }, () => this.onerror());
  }
};

function item(kind, type, file = new Blob(['x'], { type })) {
  return { kind, type, getAsFile: () => file };
}

test('only the clipboard\'s picture files are taken, in their order', () => {
  const png = new Blob(['png'], { type: 'image/png' });
  const jpeg = new Blob(['jpeg'], { type: 'image/jpeg' });
  const data = {
    items: [
      item('string', 'text/html'), item('file', 'image/png', png), item('file', 'application/pdf'),
      item('string', 'image/png'), item('file', 'IMAGE/JPEG', jpeg), item('file', 'image/gif', null)
    ]
  };
  assert.deepEqual(clipboardPictures(data), [png, jpeg]);
  assert.deepEqual(clipboardPictures({}), [], 'a clipboard without items');
  assert.deepEqual(clipboardPictures({ items: [] }), []);
});

test('a picture is read as its data URL; what does not read as a picture\'s is none', async () => {
  const bytes = new Uint8Array([0x89, 0x50, 0x4E, 0x47, 0, 255]);
  assert.equal(await pictureDataOf(new Blob([bytes], { type: 'image/png' })), 'data:image/png;base64,iVBORwD/');
  assert.equal(await pictureDataOf(new Blob(['<svg/>'], { type: 'image/svg+xml' })), 'data:image/svg+xml;base64,PHN2Zy8+');
  assert.equal(await pictureDataOf(new Blob(['%PDF'], { type: 'application/pdf' })), null);
  assert.equal(await pictureDataOf(new Blob(['?'])), null, 'a file of no type');
  const unreadable = { type: 'image/png', arrayBuffer: () => Promise.reject(new Error('gone')) };
  assert.equal(await pictureDataOf(unreadable), null, 'a file that cannot be read');
});
