// Another program's table goes in as the page's own (the markup the renderer writes for a
// table of the file), so that the page shows what a save holds: its rows and cells with their
// spans, each cell's borders, fill and vertical alignment as the other program stated them,
// the columns' widths in proportion, and the cells' lines as pasted lines. A table that states
// no border at all (a web page's, whose borders came from a style sheet) gets the page's usual
// borders, as the table command makes them. The pasted lines' own markup is written here too.

import { numberAttribute, paragraphFamily, paragraphSize } from './formatting.js';
import { colourAttribute, cssLengthPt, emptyParagraph, escapeAttribute, fixed2, numberOf } from './helpers.js';
import { lineLike } from './lines.js';
import { setListItem } from './lists.js';
import { cssColour, isHiddenElement, pastedBlocksOf, pastedContext } from './pasted-markup.js';
import { DEFAULT_FAMILY, DEFAULT_SIZE } from './settings.js';
import { NO_CELL_BORDER, USUAL_CELL_BORDER, cellBorderAttributes, ownCells, ownRows } from './tables.js';
import { bodyZone } from './zones.js';

var BORDER_SIDES = [{ name: 'Top', bit: 1 }, { name: 'Right', bit: 2 }, { name: 'Bottom', bit: 4 }, { name: 'Left', bit: 8 }];
var BORDER_STYLES = {
  solid: 'borderStyle-solid', dotted: 'borderStyle-dotted', dashed: 'borderStyle-dashed', double: 'borderStyle-double',
  groove: 'borderStyle-solid', ridge: 'borderStyle-solid', inset: 'borderStyle-solid', outset: 'borderStyle-solid'
};
var BORDER_KEYWORD_PX = { thin: 1, medium: 3, thick: 5 };

// The formatting a table's element gives the text of its cells: its background is the cells'
// fill, not a highlight of the text, and a heading cell's text is bold unless it says otherwise.
function tablePartContext(element, ctx) {
  var inner = pastedContext(element, ctx);
  inner.background = ctx.background || null;
  if (element.tagName === 'TH' && !element.style.fontWeight) {
    inner.bold = true;
  }
  return inner;
}

function statesBorder(element) {
  return BORDER_SIDES.some(function (side) { return element.style['border' + side.name + 'Style'] !== ''; });
}

function tableStatesBorders(table) {
  return table.hasAttribute('border') || statesBorder(table) ||
    Array.prototype.some.call(table.querySelectorAll('td, th'), statesBorder);
}

// The cell's border as the file holds one: the sides that show a line, and the width, style
// and colour of the first of them (the widest width). A table's border attribute (a number
// above 0, or none: `<table border>`) gives every side that the cell does not state a line of
// one pixel.
function pastedCellBorder(cell, table) {
  var frame = (table.getAttribute('border') || '').trim();
  var framed = table.hasAttribute('border') && (frame === '' || Number(frame) > 0);
  var border = { sides: 0, style: null, width: 0, colour: null };
  BORDER_SIDES.forEach(function (side) {
    var style = cell.style['border' + side.name + 'Style'];
    var widthText = cell.style['border' + side.name + 'Width'];
    var widthKey = widthText || 'medium';
    var width = style === '' && framed ? 0.75
      : (BORDER_KEYWORD_PX[widthKey] !== undefined ? BORDER_KEYWORD_PX[widthKey] * 0.75 : cssLengthPt(widthKey));
    var shownStyle = style === '' && framed ? 'solid' : style;
    if (!BORDER_STYLES[shownStyle] || !(width > 0)) {
      return;
    }
    border.sides |= side.bit;
    border.width = Math.max(border.width, width);
    if (border.style === null) {
      border.style = BORDER_STYLES[shownStyle];
      border.colour = cssColour(style === '' ? '' : cell.style['border' + side.name + 'Color']) || '#000000';
    }
  });
  return border.sides === 0 ? NO_CELL_BORDER : border;
}

function pastedFill(element) {
  return cssColour(element.style.backgroundColor) || cssColour(element.getAttribute('bgcolor'));
}

function pastedVerticalAlign(cell, row) {
  var stated = cell.style.verticalAlign || cell.getAttribute('valign') || row.style.verticalAlign ||
    row.getAttribute('valign') || '';
  return /^(middle|center)$/i.test(stated) ? 'middle' : (/^bottom$/i.test(stated) ? 'bottom' : 'top');
}

// Each column's share of the table's width, from the columns' or the first full row's widths
// when every column states one in a kind that compares ("2*", "40%" or a length); null otherwise.
function columnShares(table, rows, columnCount) {
  var cols = [];
  Array.prototype.forEach.call(table.querySelectorAll(':scope > col, :scope > colgroup > col'), function (col) {
    for (var i = 0; i < Math.max(1, Number(col.getAttribute('span')) || 1); i++) {
      cols.push(col.style.width || col.getAttribute('width'));
    }
  });
  if (cols.length !== columnCount) {
    var full = rows.find(function (row) {
      return row.cells.length === columnCount && row.cells.every(function (cell) { return cell.colSpan === 1; });
    });
    cols = full ? full.elements.map(function (cell) { return cell.style.width || cell.getAttribute('width'); }) : [];
  }
  if (cols.length !== columnCount) {
    return null;
  }
  var kinds = {};
  var widths = cols.map(function (text) {
    var share = /^\s*([\d.]+)\s*([*%])\s*$/.exec(text || '');
    kinds[share ? 'share' : 'length'] = true;
    return share ? Number(share[1]) : cssLengthPt(text);
  });
  var sum = widths.reduce(function (total, width) { return total + width; }, 0);
  if (Object.keys(kinds).length !== 1 || !widths.every(function (width) { return width > 0; })) {
    return null;
  }
  return widths.map(function (width) { return width / sum; });
}

// A table of another program's markup: its rows of cells (spans, border, fill, vertical
// alignment and the cell's blocks, read as pasted blocks) and its columns' shares of the width.
export function pastedTable(table, ctx) {
  var tableCtx = tablePartContext(table, ctx);
  var bordered = tableStatesBorders(table);
  var rows = ownRows(table).filter(function (row) { return !isHiddenElement(row); }).map(function (row) {
    var rowCtx = tablePartContext(row, tableCtx);
    var elements = ownCells(row);
    return {
      header: row.parentNode.tagName === 'THEAD',
      elements: elements,
      cells: elements.map(function (cell) {
        return {
          colSpan: Math.max(1, Number(cell.getAttribute('colspan')) || 1),
          rowSpan: Math.max(1, Number(cell.getAttribute('rowspan')) || 1),
          border: bordered ? pastedCellBorder(cell, table) : USUAL_CELL_BORDER,
          fill: pastedFill(cell) || pastedFill(row),
          verticalAlign: pastedVerticalAlign(cell, row),
          blocks: pastedBlocksOf(cell, tablePartContext(cell, rowCtx))
        };
      })
    };
  });
  var columnCount = rows.reduce(function (widest, row) {
    return Math.max(widest, row.cells.reduce(function (sum, cell) { return sum + cell.colSpan; }, 0));
  }, 1);
  return {
    rows: rows.map(function (row) { return { header: row.header, cells: row.cells }; }),
    columnCount: columnCount,
    columnShares: columnShares(table, rows, columnCount)
  };
}

// The declarations of a run of the page (as the renderer writes a run's) for `ctx`.
function runDeclarations(ctx) {
  var css = [];
  if (ctx.family) {
    css.push("font-family:'" + ctx.family.replace(/[\\'";<>&]/g, '') + "', 'Times New Roman', serif");
  }
  if (ctx.size) {
    css.push('font-size:' + ctx.size + 'pt');
  }
  if (ctx.bold) {
    css.push('font-weight:700');
  }
  if (ctx.italic) {
    css.push('font-style:italic');
  }
  var lines = (ctx.underline ? ['underline'] : []).concat(ctx.strikethrough ? ['line-through'] : []);
  if (lines.length) {
    css.push('text-decoration:' + lines.join(' '));
  }
  if (ctx.foreground) {
    css.push('color:' + ctx.foreground);
  }
  if (ctx.background) {
    css.push('background-color:' + ctx.background);
  }
  return css;
}

function pastedItemMarkup(item) {
  if (item.picture) {
    return '<img class="udf-img" src="' + escapeAttribute(item.picture) + '">';
  }
  var fontOnly = { family: item.ctx.family, size: item.ctx.size };
  if (item.tab) {
    return '<span class="udf-tab" data-udf-tab="true" style="' +
      escapeAttribute(['letter-spacing:0px'].concat(runDeclarations(fontOnly)).join(';')) + '">\u2002</span>';
  }
  var text = escapeAttribute(item.text);
  if (item.ctx.isSubscript) {
    text = '<sub>' + text + '</sub>';
  } else if (item.ctx.isSuperscript) {
    text = '<sup>' + text + '</sup>';
  }
  var css = runDeclarations(item.ctx);
  return css.length ? '<span style="' + escapeAttribute(css.join(';')) + '">' + text + '</span>' : text;
}

// A pasted line as a paragraph made like `model`; a line of a list is an item of the page's list.
export function pastedParagraph(line, model) {
  var paragraph = model ? lineLike(model) : emptyParagraph();
  if (line.list !== null) {
    setListItem(paragraph, line.list === 'numbered', true, null);
  }
  paragraph.innerHTML = line.items.length ? line.items.map(pastedItemMarkup).join('') : '<br>';
  return paragraph;
}

function pastedParagraphMarkup(line, model) {
  return pastedParagraph(line, model).outerHTML;
}

// The paragraph a pasted table's cell lines are made like: the line spacing, spacing and font of
// the paragraph the paste went into, without its indents, list, tab stops and closing run (a
// cell's text starts at the cell's edge), stated as the renderer states a paragraph of the file.
function pastedCellParagraph(home) {
  var values = {
    lineSpacing: home ? numberAttribute(home, 'data-udf-line-spacing', 1.15, true) : 1.15,
    spaceAbove: home ? numberAttribute(home, 'data-udf-space-above', 0, false) : 0,
    spaceBelow: home ? numberAttribute(home, 'data-udf-space-below', 4, false) : 4,
    family: (home && home.getAttribute('data-udf-family')) || (home ? paragraphFamily(home) : DEFAULT_FAMILY),
    size: (home && numberOf(home.getAttribute('data-udf-size'))) || (home ? paragraphSize(home) : DEFAULT_SIZE)
  };
  var paragraph = document.createElement('p');
  paragraph.className = 'udf-p';
  [['data-udf-align', '0'], ['data-udf-left-indent', '0.00'], ['data-udf-right-indent', '0.00'],
   ['data-udf-first-indent', '0.00'], ['data-udf-line-spacing', fixed2(values.lineSpacing)],
   ['data-udf-space-above', fixed2(values.spaceAbove)], ['data-udf-space-below', fixed2(values.spaceBelow)]
  ].forEach(function (attribute) { paragraph.setAttribute(attribute[0], attribute[1]); });
  var css = ['text-align:left', 'line-height:' + fixed2(Math.max(values.lineSpacing, 1))];
  if (values.spaceAbove > 0.01) {
    css.push('margin-top:' + fixed2(values.spaceAbove) + 'pt');
  }
  if (values.spaceBelow > 0.01) {
    css.push('margin-bottom:' + fixed2(values.spaceBelow) + 'pt');
  }
  css = css.concat(runDeclarations({ family: values.family, size: fixed2(values.size) }));
  paragraph.setAttribute('style', css.join(';'));
  return paragraph;
}

// A cell's markup as the renderer writes a cell of the file.
function pastedCellMarkup(cell, model, home) {
  var border = cell.border;
  var attributes = (cell.colSpan > 1 ? ' colspan="' + cell.colSpan + '"' : '') +
    (cell.rowSpan > 1 ? ' rowspan="' + cell.rowSpan + '"' : '') + cellBorderAttributes(border) +
    (cell.fill ? ' data-udf-fill-color="' + escapeAttribute(colourAttribute(cell.fill)) + '"' : '');
  var css = ['vertical-align:' + cell.verticalAlign];
  if (cell.fill && colourAttribute(cell.fill) !== '#FFFFFF') {
    css.push('background-color:' + cell.fill);
  }
  if (border.sides === 0) {
    css.push('border:none');
  } else {
    var line = fixed2(Math.max(border.width, 0.5)) + 'pt ' + border.style.replace('borderStyle-', '') + ' ' + border.colour;
    BORDER_SIDES.forEach(function (side) {
      css.push('border-' + side.name.toLowerCase() + ':' + (border.sides & side.bit ? line : 'none'));
    });
  }
  var blocks = cell.blocks.length ? cell.blocks : [{ items: [], list: null }];
  return '<td' + attributes + ' style="' + escapeAttribute(css.join(';')) + '">' + blocks.map(function (block) {
    return block.table ? pastedTableMarkup(block.table, home) : pastedParagraphMarkup(block, model);
  }).join('') + '</td>';
}

// A pasted table's markup as the renderer writes a table of the file: the columns' shares
// of the width of the body are its column widths in points.
export function pastedTableMarkup(table, home) {
  var model = pastedCellParagraph(home);
  var measure = (bodyZone() ? bodyZone().clientWidth : 0) * 0.75;
  var spans = table.columnShares && measure > 0 ? table.columnShares.map(function (share) { return fixed2(share * measure); }) : [];
  var sum = spans.reduce(function (total, span) { return total + Number(span); }, 0);
  var bordered = table.rows.some(function (row) { return row.cells.some(function (cell) { return cell.border.sides !== 0; }); });
  var columns = spans.length ? '<colgroup>' + spans.map(function (span) {
    return '<col style="width:' + fixed2(Number(span) / sum * 100) + '%" data-udf-col-pt="' + span + '">';
  }).join('') + '</colgroup>' : '';
  return '<table class="udf-table" data-udf-table-name="Sabit" data-udf-col-count="' + table.columnCount +
    '" data-udf-col-spans="' + spans.join(',') + '" data-udf-border="' + (bordered ? 'borderCell' : 'borderNone') + '">' +
    columns + '<tbody>' + table.rows.map(function (row) {
      return '<tr data-udf-row-type="' + (row.header ? 'headerRow' : 'dataRow') + '">' + row.cells.map(function (cell) {
        return pastedCellMarkup(cell, model, home);
      }).join('') + '</tr>';
    }).join('') + '</tbody></table>';
}
