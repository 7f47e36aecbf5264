// Texts kept for the application's pulls, run by node as the page's module is: a long text is
// answered by its length and taken back in pieces that never cut a surrogate pair, and the
// background work waits while a kept text is being taken.
import assert from 'node:assert/strict';
import { mock, test } from 'node:test';

mock.timers.enable({ apis: ['setTimeout'] });
const { dropPull, keepForPull, pieceOfPull, whenSnapshotsTaken } =
  await import('../../../../app/editor/page/kept-texts.js');

const CLEF = '\u{1D11E}';  // one character, two code units
const FACE = '\u{1F642}';

// Every piece of the text kept under `pull`, asked for from where the last one ended.
function takeAll(pull, pieceLength) {
  const pieces = [];
  for (let from = 0, piece; (piece = pieceOfPull(pull, from, pieceLength)) !== null; from += piece.length) {
    pieces.push(piece);
    assert.ok(pieces.length <= 1000, 'the pieces come to an end');
  }
  return pieces;
}

function isHighSurrogate(code) {
  return code >= 0xD800 && code <= 0xDBFF;
}

test('a text that fits in one piece, or is no text, is answered as it is and nothing is kept', () => {
  const cases = [['kısa', 4], ['', 4], ['tam dört', 8], [null, 2], [undefined, 2], [42, 1], [{ a: 1 }, 1]];
  cases.forEach(([text, pieceLength], pull) => {
    assert.deepEqual(keepForPull(text, pull, pieceLength), text, String(text));
    assert.equal(pieceOfPull(pull, 0, pieceLength), null, String(text));
  });
});

test('a long text is answered by its length and taken back whole, no piece ending in half a pair', () => {
  const cases = [
    ['plain text, pieces even', 'abcdefgh', 4],
    ['plain text, the last piece short', 'abcdefghij', 4],
    ['a pair across the first border', 'abc' + CLEF + 'defg', 4],
    ['a pair at every border', CLEF + CLEF + CLEF + CLEF + CLEF, 3],
    ['pairs only, pieces of two', FACE.repeat(6), 2],
    ['a pair closing the text', 'abcdefg' + CLEF, 4],
    ['a lone high half at the very end', 'abcdef\uD834', 3],
    ['Turkish letters among pairs', 'Şişli ' + FACE + ' Ağır Ceza ' + CLEF + ' Mahkemesi', 5]
  ];
  cases.forEach(([name, text, pieceLength], index) => {
    const pull = 100 + index;
    assert.equal(keepForPull(text, pull, pieceLength), text.length, name);
    const pieces = takeAll(pull, pieceLength);
    assert.equal(pieces.join(''), text, name);
    pieces.forEach((piece, i) => {
      assert.ok(piece.length > 0 && piece.length <= pieceLength, `${name}: piece ${i} is ${piece.length} long`);
      if (i < pieces.length - 1) {
        assert.ok(!isHighSurrogate(piece.charCodeAt(piece.length - 1)), `${name}: piece ${i} ends in half a pair`);
      }
    });
    assert.equal(pieceOfPull(pull, 0, pieceLength), null, `${name}: the last piece lets the text go`);
  });
});

test('a text dropped before its last piece is kept no longer; other pulls keep theirs', () => {
  keepForPull('birinci metin', 1, 4);
  keepForPull('ikinci metin', 2, 4);
  assert.equal(pieceOfPull(1, 0, 4), 'biri');
  dropPull(1);
  assert.equal(pieceOfPull(1, 4, 4), null);
  assert.equal(takeAll(2, 4).join(''), 'ikinci metin');
});

test('background work waits while a kept text is being taken, and runs once the last is taken', () => {
  const ran = [];
  keepForPull('uzun bir anlık görüntü', 7, 5);
  keepForPull('bir başkası', 8, 5);
  whenSnapshotsTaken(() => ran.push('ölçüm'));
  mock.timers.tick(1);
  assert.deepEqual(ran, [], 'two texts are being taken');

  takeAll(7, 5);
  mock.timers.tick(1);
  assert.deepEqual(ran, [], 'one text is still being taken');

  dropPull(8);
  mock.timers.tick(1);
  assert.deepEqual(ran, ['ölçüm']);

  whenSnapshotsTaken(() => ran.push('sonraki'));
  mock.timers.tick(1);
  assert.deepEqual(ran, ['ölçüm', 'sonraki'], 'nothing kept: the work runs in the next turn');
});

test('a kept text the application leaves untaken stops holding the work after a while', () => {
  const ran = [];
  keepForPull('alınmayan metin', 9, 4);
  whenSnapshotsTaken(() => ran.push('ölçüm'));
  mock.timers.tick(9000);
  assert.deepEqual(ran, []);
  mock.timers.tick(1001);
  assert.deepEqual(ran, ['ölçüm']);
  assert.equal(pieceOfPull(9, 0, 4), 'alın', 'the text itself is still there for a late piece');
});
