// The editor page's script: sets the page up once its content is there and gives the application
// the page's interface, window.VelkUDF. The build bundles this module and every module it
// imports into the one script the page runs; each module owns its own state, which the others
// change only through its functions.

import { placeCaretAtStart } from './caret.js';
import {
  adjustIndent, applyFontSizePt, exec, find, insertField, insertPageBreak, replaceAll, replaceCurrent, selectAll,
  setAlignment, setLineSpacing, transformCase
} from './commands.js';
import { editCommand } from './engine-edits.js';
import { listenToDocument } from './events.js';
import {
  insertImage, removeSelectedImage, resizeSelectedImage, setSelectedImageWidth, wireImageBar
} from './images.js';
import { dropPull, keepForPull, pieceOfPull } from './kept-texts.js';
import { toggleList, watchListStructure } from './lists.js';
import { changed, contentState, noteSaved } from './messages.js';
import { receivePastedHTML } from './pasted-markup.js';
import { markSaved, notePull, serializeChangedBlocks, watchLoadedBlocks } from './saved-content.js';
import { fitSheetToWidth, setDarkPaper, setZoom, watchSheetHeight } from './sheet.js';
import { serializeSnapshot } from './snapshot.js';
import { insertTable, tableAction } from './tables.js';
import { watchTabs } from './tabs.js';
import { receiveLastPastedPiece, receivePastedPiece } from './transfers.js';

document.execCommand('defaultParagraphSeparator', false, 'p');
listenToDocument();
wireImageBar();
fitSheetToWidth();
window.addEventListener('resize', fitSheetToWidth);
document.fonts.ready.then(watchSheetHeight);
watchLoadedBlocks();
watchTabs();
watchListStructure();
placeCaretAtStart();

window.VelkUDF = {
  setZoom: setZoom,
  setDarkPaper: setDarkPaper,
  exec: exec,
  selectAll: selectAll,
  transformCase: transformCase,
  setFontFamily: function (family) {
    editCommand('fontName', false, family);
    changed();
  },
  setFontSize: function (pt) {
    applyFontSizePt(pt);
    changed();
  },
  setAlignment: setAlignment,
  setLineSpacing: setLineSpacing,
  toggleList: toggleList,
  adjustIndent: adjustIndent,
  insertTable: insertTable,
  tableAction: tableAction,
  insertImage: insertImage,
  resizeSelectedImage: resizeSelectedImage,
  setSelectedImageWidth: setSelectedImageWidth,
  removeSelectedImage: removeSelectedImage,
  insertPageBreak: insertPageBreak,
  insertField: insertField,
  find: find,
  replaceCurrent: replaceCurrent,
  replaceAll: replaceAll,
  serializeSnapshot: function () {
    notePull();
    return serializeSnapshot();
  },
  serializeChangedBlocks: function () {
    notePull();
    return serializeChangedBlocks();
  },
  keepForPull: keepForPull,
  pieceOfPull: pieceOfPull,
  dropPull: dropPull,
  markSaved: function () {
    var unchangedSincePull = markSaved();
    if (unchangedSincePull !== null) {
      noteSaved(unchangedSincePull);
    }
  },
  contentState: contentState,
  receivePastedHTML: receivePastedHTML,
  receivePastedPiece: receivePastedPiece,
  receiveLastPastedPiece: receiveLastPastedPiece
};
