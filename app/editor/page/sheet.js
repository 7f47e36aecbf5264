// The sheet of paper on the page: the zoom, the dark paper, the fit of the sheet to a page
// narrower than it, and the room the stage gives the sheet.
//
// The sheet is drawn scaled twice: by the chosen zoom, a transform of the stage, and by the
// fit to a narrow page, the stage's CSS zoom. The engine gives the box of anything on the
// sheet with the transform but in the stage's own pixels, before the fit (its CSS zoom
// divides the boxes inside by the zoom), while pointer events and the engine's hit tests
// (caretRangeFromPoint) speak the window's pixels. Whatever compares the pointer with a box
// on the sheet, or reads a length off the sheet, takes the box from here.

import { post } from './host.js';

export function setZoom(pct) {
  var stage = document.getElementById('zoom-stage');
  if (stage) {
    var scale = (Number(pct) / 100).toFixed(3);
    stage.style.setProperty('--velk-zoom', scale);
    stage.style.transform = 'scale(' + scale + ')';
  }
}

// The stage's style sheet gives the layout the room of the sheet as drawn from the sheet's
// laid-out height, which lines typed, deleted or laid out late change: it is kept up to date
// before each paint, so that the end of the sheet can always be scrolled to and no further.
// Watched once the fonts are in: the lines they settle by a fraction of a pixel in the frame
// that first reports the sheet, which the engine would log as an observer loop.
export function watchSheetHeight() {
  var stage = document.getElementById('zoom-stage');
  var sheet = document.getElementById('page-sheet');
  if (!stage || !sheet) {
    return;
  }
  new ResizeObserver(function (entries) {
    stage.style.setProperty('--velk-sheet-height', entries[0].borderBoxSize[0].blockSize + 'px');
  }).observe(sheet, { box: 'border-box' });
}

// The sheet's own width, taken before it is ever fitted (its paper only changes with a reload).
var naturalSheetWidth = 0;
// The fit last told to the application.
var postedFit = null;

// A page area narrower than the sheet (the smallest window beside the inspector) would have
// to be scrolled sideways for every line: the sheet is laid out smaller, just enough to lie
// between the workspace's side paddings, and the chosen zoom scales that as it scales the
// sheet of a wide window. A wide enough page keeps the sheet at its true size.
export function fitSheetToWidth() {
  var stage = document.getElementById('zoom-stage');
  var sheet = document.getElementById('page-sheet');
  var workspace = document.getElementById('workspace');
  if (!stage || !sheet || !workspace) {
    return;
  }
  if (naturalSheetWidth <= 0) {
    naturalSheetWidth = sheet.offsetWidth;
  }
  var padding = getComputedStyle(workspace);
  var room = document.documentElement.clientWidth - parseFloat(padding.paddingLeft) - parseFloat(padding.paddingRight);
  var fit = room > 0 && naturalSheetWidth > room ? Number((room / naturalSheetWidth).toFixed(4)) : 1;
  stage.style.zoom = fit < 1 ? String(fit) : '';
  // The zoom the sheet is drawn at, which the application shows, is the chosen one times this.
  if (fit !== postedFit) {
    postedFit = fit;
    post('sheetFitted', { scale: fit });
  }
}

// The share of its own size that the sheet is laid out at to fit a narrow page (1 when it fits).
function stageFit() {
  var stage = document.getElementById('zoom-stage');
  return (stage && parseFloat(stage.style.zoom)) || 1;
}

// An element's box on the sheet in the window's pixels, the pointer's.
export function windowBoxOf(element) {
  var box = element.getBoundingClientRect();
  var fit = stageFit();
  return new DOMRect(box.x * fit, box.y * fit, box.width * fit, box.height * fit);
}

// An element's size on the sheet in the sheet's own pixels, as the page lays it out before
// the zoom and the fit; the zoom is the one drawn now, also while its transition runs.
export function sheetSizeOf(element) {
  var box = element.getBoundingClientRect();
  var stage = document.getElementById('zoom-stage');
  var scale = stage ? new DOMMatrix(getComputedStyle(stage).transform).a || 1 : 1;
  return { width: box.width / scale, height: box.height / scale };
}

export function setDarkPaper(enabled) {
  document.body.classList.toggle('dark-paper', !!enabled);
}
