// Texts the application pulls (a snapshot, the content state) and takes in pieces: the web engine
// hands over one text of tens of megabytes several times slower than the same text in pieces of
// about a megabyte, each asked for in a call of its own. A text longer than one piece stays here
// under the number of the pull, and only its length is answered; the application then takes it
// piece by piece.
//
// Work the page does in the background, the measuring of pasted groups, waits while the
// application takes pieces: run between them, every piece of a save right after a long paste
// waited for a measuring turn, seconds on a loaded machine. A text the application leaves untaken
// stops holding that work after a while.

var keptTexts = {};
var textsBeingTaken = new Set();
var waitingForTexts = [];
var TAKEN_AT_LATEST_MS = 10000;

// `text` itself when it fits in one piece (or is no text), else its length, the text kept.
export function keepForPull(text, pull, pieceLength) {
  if (typeof text !== 'string' || text.length <= pieceLength) {
    return text;
  }
  keptTexts[pull] = text;
  textsBeingTaken.add(pull);
  setTimeout(function () { noteTaken(pull); }, TAKEN_AT_LATEST_MS);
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
  noteTaken(pull);
}

function noteTaken(pull) {
  if (!textsBeingTaken.delete(pull) || textsBeingTaken.size > 0) {
    return;
  }
  var waiting = waitingForTexts;
  waitingForTexts = [];
  waiting.forEach(whenSnapshotsTaken);
}

// Runs `work` in a turn of the event loop of its own in which no kept text is being taken.
export function whenSnapshotsTaken(work) {
  setTimeout(function () {
    if (textsBeingTaken.size === 0) {
      work();
    } else {
      waitingForTexts.push(work);
    }
  }, 0);
}
