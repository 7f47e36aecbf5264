// The page's halves of the long crossings to and from the application: the web engine hands over
// one text of tens of megabytes several times slower than the same text in pieces of about a
// megabyte, so both ways a long text crosses in pieces, each asked for or handed over in a call of
// its own (the application calls these through window.VelkUDF).
//
// A text the application pulls (a snapshot, the content state) longer than one piece stays here
// under the number of the pull, and only its length is answered; the application then takes it
// piece by piece, and the page holds its background work back until it has (saved-content.js).
// The core's answer to a paste comes in pieces the same way, gathered under the paste's id until
// the last one hands the whole markup on.

import { receivePastedHTML } from './pasted-markup.js';
import { noteSnapshotKept, noteSnapshotTaken } from './saved-content.js';

var keptTexts = {};
var pastedPieces = {};

// `text` itself when it fits in one piece (or is no text), else its length, the text kept.
export function keepForPull(text, pull, pieceLength) {
  if (typeof text !== 'string' || text.length <= pieceLength) {
    return text;
  }
  keptTexts[pull] = text;
  noteSnapshotKept(pull);
  return text.length;
}

// The piece of the kept text from `from`, ending before a high surrogate whose pair would
// otherwise be cut (a lone half does not survive the crossing); null when nothing is kept under
// `pull`. The last piece lets the page drop the text.
export function pieceOfPull(pull, from, pieceLength) {
  var text = keptTexts[pull];
  if (typeof text !== 'string') {
    return null;
  }
  var end = Math.min(from + pieceLength, text.length);
  var last = text.charCodeAt(end - 1);
  if (end < text.length && last >= 0xD800 && last <= 0xDBFF) {
    end -= 1;
  }
  if (end >= text.length) {
    dropPull(pull);
  }
  return text.slice(from, end);
}

// The application takes no more of the text kept under `pull`.
export function dropPull(pull) {
  delete keptTexts[pull];
  noteSnapshotTaken(pull);
}

export function receivePastedPiece(id, piece) {
  (pastedPieces[id] = pastedPieces[id] || []).push(piece);
}

// The pieces of the paste `id` joined, as the core's answer to it.
export function receiveLastPastedPiece(id) {
  var pieces = pastedPieces[id];
  delete pastedPieces[id];
  if (pieces) {
    receivePastedHTML(id, pieces.join(''));
  }
}
