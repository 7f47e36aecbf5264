// The page's half of the long crossing from the application: the core's answer to a paste comes
// in pieces, each handed over in a call of its own (the web engine hands over one text of tens of
// megabytes several times slower than the same text in pieces), gathered under the paste's id
// until the last one hands the whole markup on. Texts crossing the other way are kept for the
// application's pulls (kept-texts.js).

import { receivePastedHTML } from './pasted-markup.js';

var pastedPieces = {};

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
