// Tables made on the page: a new table, its rows and columns added and taken out, its borders
// and fill, each one step of the editing history, and Tab from cell to cell.

import { adjacentBlock } from './block-groups.js';
import { attributesChange, carryChanges, moveChange, performChange } from './carried-edits.js';
import { focusEditable, insertHTML } from './engine-edits.js';
import { emptyParagraph, moveCaretInto } from './helpers.js';
import { holderOf } from './lines.js';
import { changed } from './messages.js';
import { edgeTextNode, ownCells, ownRows } from './nodes.js';
import { NEW_TABLES } from './settings.js';
import { anchorNode, findClosestCell } from './zones.js';

// The table, row and cell of the renderer's one-cell table, with lines or without (see
// NEW_TABLES), read once.
var newTableParts = {};

function newTablePart(lined, tag) {
  var key = lined ? 'lined' : 'unlined';
  if (!newTableParts[key]) {
    var template = document.createElement('template');
    template.innerHTML = NEW_TABLES[key];
    newTableParts[key] = template.content.querySelector('table');
  }
  var table = newTableParts[key];
  return tag === 'TABLE' ? table : table.querySelector(tag);
}

// An empty element as the renderer's table has it, without what it holds.
function newElement(lined, tag) {
  return newTablePart(lined, tag).cloneNode(false);
}

function newTableMarkup(rows, cols, lined) {
  var table = newElement(lined, 'TABLE');
  table.setAttribute('data-udf-col-count', String(cols));
  var body = table.appendChild(newElement(lined, 'TBODY'));
  for (var r = 0; r < rows; r++) {
    var row = body.appendChild(newElement(lined, 'TR'));
    row.setAttribute('data-udf-row-type', r === 0 ? 'headerRow' : 'dataRow');
    for (var c = 0; c < cols; c++) {
      row.appendChild(newElement(lined, 'TD')).appendChild(emptyParagraph());
    }
  }
  return table.outerHTML;
}

export function insertTable(rows, cols, bordered) {
  rows = Math.trunc(Number(rows)) || 0;
  cols = Math.trunc(Number(cols)) || 0;
  var html = newTableMarkup(rows, cols, !!bordered) + emptyParagraph().outerHTML;
  focusEditable();
  var earlier = new Set(document.querySelectorAll('table'));
  insertHTML(html);
  // The engine leaves the caret after what it inserted, below the table: a table is inserted
  // to be filled in, so the caret goes into its first cell.
  var inserted = Array.prototype.filter.call(document.querySelectorAll('table'), function (table) {
    return !earlier.has(table);
  })[0];
  var firstCell = inserted ? inserted.querySelector('td, th') : null;
  if (firstCell) {
    moveCaretInto(firstCell, false);
  }
  changed();
}

function emptyCellContent(cell) {
  while (cell.firstChild) {
    cell.removeChild(cell.firstChild);
  }
  cell.appendChild(emptyParagraph());
}

// A copy of `row` with its cells emptied, put below or above it as a change of `edit`.
function insertRowBeside(edit, row, below) {
  var copy = row.cloneNode(true);
  // A name belongs to one row; the new row is named by its place when saved.
  copy.removeAttribute('data-udf-row-name');
  ownCells(copy).forEach(emptyCellContent);
  performChange(edit, moveChange([copy], row.parentNode, below ? row.nextSibling : row));
  return copy;
}

// The cell shows the lines of the renderer's new cell, or none; its own line stays for the save.
function setCellBorders(cell, on) {
  var model = newTablePart(on, 'TD');
  cell.setAttribute('data-udf-border', model.getAttribute('data-udf-border'));
  cell.setAttribute('data-udf-border-spec', model.getAttribute('data-udf-border-spec'));
  ['borderTop', 'borderRight', 'borderBottom', 'borderLeft'].forEach(function (side) {
    cell.style[side] = model.style[side];
  });
}

// The line that carries an edit of `table`: the one after it (or before it) where the table
// stands, which no change of the table takes out.
function lineBeside(table) {
  var holder = holderOf(table);
  var next = adjacentBlock(holder, table, true);
  if (next && next.tagName === 'P') {
    return next;
  }
  var previous = adjacentBlock(holder, table, false);
  return previous && previous.tagName === 'P' ? previous : null;
}

// The start of `element`'s text, as a caret point.
function startOf(element) {
  var text = edgeTextNode(element, false);
  return text ? [text, 0] : [element.querySelector('p') || element, 0];
}

// The cells of the table's own rows, row by row.
function ownCellsOf(table) {
  var cells = [];
  ownRows(table).forEach(function (row) { cells.push.apply(cells, ownCells(row)); });
  return cells;
}

function addRowOrColumn(edit, action, table, row, column) {
  if (action === 'addRowBelow' || action === 'addRowAbove') {
    insertRowBeside(edit, row, action === 'addRowBelow');
    return null;
  }
  ownRows(table).forEach(function (r) {
    var cells = ownCells(r);
    if (cells.length === 0) {
      return;
    }
    var source = cells[Math.min(column, cells.length - 1)];
    var fresh = source.cloneNode(false);
    fresh.appendChild(emptyParagraph());
    performChange(edit, moveChange([fresh], r, action === 'addColRight' ? source.nextSibling : source));
  });
  return null;
}

// Takes the table out; the caret goes to the line that takes its place.
function removeTable(edit, table, line) {
  performChange(edit, moveChange([table], null, null));
  return line ? startOf(line) : null;
}

// Takes out the row, or the column, of the caret's cell, and the caret goes into the cell that
// takes its place; the table goes with its last row or column.
function removeRowOrColumn(edit, action, table, row, column, line) {
  var rows = ownRows(table);
  if (action === 'deleteRow') {
    if (rows.length <= 1) {
      return removeTable(edit, table, line);
    }
    var index = rows.indexOf(row);
    var neighbour = rows[index + 1] || rows[index - 1];
    performChange(edit, moveChange([row], null, null));
    var cells = ownCells(neighbour);
    return cells.length ? startOf(cells[Math.min(column, cells.length - 1)]) : null;
  }
  var own = ownCells(row);
  if (own.length <= 1) {
    return removeTable(edit, table, line);
  }
  var next = own[column + 1] || own[column - 1];
  rows.forEach(function (r) {
    var cells = ownCells(r);
    if (column < cells.length) {
      performChange(edit, moveChange([cells[column]], null, null));
    }
  });
  return startOf(next);
}

function changeTable(edit, action, arg, table, cell) {
  if (action === 'toggleBorders') {
    var on = table.getAttribute('data-udf-border') === 'borderNone';
    performChange(edit, attributesChange(table, function (element) {
      element.setAttribute('data-udf-border', on ? 'borderCell' : 'borderNone');
    }));
    ownCellsOf(table).forEach(function (each) {
      performChange(edit, attributesChange(each, function (element) { setCellBorders(element, on); }));
    });
  } else if (action === 'cellFill') {
    var fill = arg === undefined || arg === null ? '' : String(arg);
    performChange(edit, attributesChange(cell, function (element) {
      element.style.backgroundColor = fill;
      if (fill) {
        element.setAttribute('data-udf-fill-color', fill);
      } else {
        element.removeAttribute('data-udf-fill-color');
      }
    }));
  }
  return null;
}

// Each action on the table of the caret's cell is one step of the editing history.
export function tableAction(action, arg) {
  var cell = findClosestCell(anchorNode());
  var row = cell ? cell.closest('tr') : null;
  var table = row ? row.closest('table') : null;
  if (!cell || !row || !table) {
    return;
  }
  var column = ownCells(row).indexOf(cell);
  var line = lineBeside(table);
  carryChanges(line, function (edit) {
    if (/^add/.test(action)) {
      return addRowOrColumn(edit, action, table, row, column);
    }
    if (action === 'deleteRow' || action === 'deleteCol') {
      return removeRowOrColumn(edit, action, table, row, column, line);
    }
    if (action === 'deleteTable') {
      return removeTable(edit, table, line);
    }
    return changeTable(edit, action, arg, table, cell);
  });
  changed();
}

// Tab in the table's last cell goes on into a new row below, as a table is filled in row by
// row; Shift+Tab in its first cell stays.
export function moveToNeighbourCell(cell, backwards) {
  var cells = Array.prototype.slice.call(cell.closest('table').querySelectorAll('td, th'));
  var target = cells[cells.indexOf(cell) + (backwards ? -1 : 1)];
  if (target) {
    moveCaretInto(target, true);
    return;
  }
  if (!backwards) {
    var table = cell.closest('table');
    carryChanges(lineBeside(table), function (edit) {
      return startOf(ownCells(insertRowBeside(edit, cell.closest('tr'), true))[0]);
    });
    changed();
  }
}
