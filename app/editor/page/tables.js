// Tables made on the page: a new table, its rows and columns added and taken out, its borders
// and fill, and Tab from cell to cell.

import { focusEditable, insertHTML } from './engine-edits.js';
import { emptyParagraph, moveCaretInto } from './helpers.js';
import { changed } from './messages.js';
import { ownCells, ownRows } from './nodes.js';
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

// A copy of `row` with its cells emptied, put below or above it.
function insertRowBeside(row, below) {
  var copy = row.cloneNode(true);
  // A name belongs to one row; the new row is named by its place when saved.
  copy.removeAttribute('data-udf-row-name');
  ownCells(copy).forEach(emptyCellContent);
  row.parentNode.insertBefore(copy, below ? row.nextSibling : row);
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

export function tableAction(action, arg) {
  var cell = findClosestCell(anchorNode());
  var row = cell ? cell.closest('tr') : null;
  var table = row ? row.closest('table') : null;
  if (!cell || !row || !table) {
    return;
  }
  var column = Array.prototype.indexOf.call(row.children, cell);
  var i;
  if (action === 'addRowBelow' || action === 'addRowAbove') {
    insertRowBeside(row, action === 'addRowBelow');
  } else if (action === 'addColRight' || action === 'addColLeft') {
    ownRows(table).forEach(function (r) {
      var cells = r.children;
      if (cells.length === 0) {
        return;
      }
      var source = cells[Math.min(column, cells.length - 1)];
      var fresh = source.cloneNode(false);
      fresh.appendChild(emptyParagraph());
      r.insertBefore(fresh, action === 'addColRight' ? source.nextSibling : source);
    });
  } else if (action === 'deleteRow') {
    if (table.querySelectorAll('tr').length <= 1) {
      table.remove();
    } else {
      row.remove();
    }
  } else if (action === 'deleteCol') {
    if (row.children.length <= 1) {
      table.remove();
    } else {
      ownRows(table).forEach(function (r) {
        if (column < r.children.length) {
          r.children[column].remove();
        }
      });
    }
  } else if (action === 'deleteTable') {
    table.remove();
  } else if (action === 'toggleBorders') {
    var on = table.getAttribute('data-udf-border') === 'borderNone';
    table.setAttribute('data-udf-border', on ? 'borderCell' : 'borderNone');
    var cells = table.querySelectorAll('td, th');
    for (i = 0; i < cells.length; i++) {
      setCellBorders(cells[i], on);
    }
  } else if (action === 'cellFill') {
    var fill = arg === undefined || arg === null ? '' : String(arg);
    cell.style.backgroundColor = fill;
    if (fill) {
      cell.setAttribute('data-udf-fill-color', fill);
    } else {
      cell.removeAttribute('data-udf-fill-color');
    }
  }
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
    moveCaretInto(ownCells(insertRowBeside(cell.closest('tr'), true))[0], false);
    changed();
  }
}
