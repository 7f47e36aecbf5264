// The snapshot: the zones' blocks read from the markup as the JSON the application applies to
// its document (paragraphs with their runs, tabs, spaces, fields and pictures, tables, page
// breaks).

import { closingRunOf } from './closing-runs.js';
import {
  alignmentOf, fieldValueContext, hasOnlyStyleAttribute, innerContext, integerAttribute, numberAttribute,
  paragraphContext, preservedAttributesOf, runContext, runContextWithin, withTypedSpaces
} from './formatting.js';
import { cssPxToPt, firstFamilyName, integerOf, numberOf } from './helpers.js';
import { forEachBlockNode, ownCells, ownRows } from './nodes.js';
import { DEFAULT_FAMILY, DEFAULT_SIZE } from './settings.js';
import { sheetSizeOf } from './sheet.js';
import { isTabBox } from './tabs.js';
import { bodyZone } from './zones.js';

// A run states only what differs from what the application reads for a missing key (no
// style, no colour): most runs are plain, and the snapshot of a long document is mostly runs.
function textInline(text, ctx) {
  var run = { kind: 'text', text: text, family: ctx.family, size: ctx.size };
  if (ctx.bold) { run.bold = true; }
  if (ctx.italic) { run.italic = true; }
  if (ctx.underline) { run.underline = true; }
  if (ctx.strikethrough) { run.strikethrough = true; }
  if (ctx.isSubscript) { run.isSubscript = true; }
  if (ctx.isSuperscript) { run.isSuperscript = true; }
  if (ctx.foreground) { run.foreground = ctx.foreground; }
  if (ctx.background) { run.background = ctx.background; }
  if (ctx.resolver) { run.resolver = ctx.resolver; }
  if (ctx.preserved) { run.preservedAttributes = ctx.preserved; }
  return run;
}

function fieldInline(node, fieldName, ctx) {
  var field = {
    kind: 'field', fieldName: fieldName, fieldType: node.getAttribute('data-udf-field-type') || 'text',
    text: node.textContent, family: ctx.family, size: ctx.size
  };
  if (ctx.bold) { field.bold = true; }
  if (ctx.italic) { field.italic = true; }
  if (ctx.underline) { field.underline = true; }
  if (ctx.foreground) { field.foreground = ctx.foreground; }
  var preserved = preservedAttributesOf(node.getAttribute('data-udf-preserved'));
  if (preserved !== null) { field.preservedAttributes = preserved; }
  return field;
}

// A picture keeps the attributes of its file element that the page does not show (its
// description, a name UYAP gave it), as a tab does.
function imageInline(node) {
  var image = {
    kind: 'image', imageData: node.getAttribute('src') || '',
    width: imageLength(node, 'data-udf-width', 'width'), height: imageLength(node, 'data-udf-height', 'height')
  };
  var preserved = preservedAttributesOf(node.getAttribute('data-udf-preserved'));
  if (preserved !== null) { image.preservedAttributes = preserved; }
  return image;
}

// A space element stands for white space. What the engine typed into one (a key at its edge
// goes into it) is text beside the space, in the formatting it shows there (the line's own, or
// that of a run typed in beside a field); a file's space element that covered letters from the
// start keeps them.
function spaceInlines(node, ctx) {
  var preserved = preservedAttributesOf(node.getAttribute('data-udf-preserved'));
  var spaceOf = function (text) {
    var space = { kind: 'space', text: text, family: ctx.family, size: ctx.size };
    if (preserved !== null) { space.preservedAttributes = preserved; }
    return space;
  };
  var text = node.textContent || ' ';
  if (node.getAttribute('data-udf-space-letters') === 'true') {
    return [spaceOf(text)];
  }
  if (node.firstChild === null || (node.firstChild === node.lastChild && node.firstChild.nodeType === 3)) {
    return (text.match(/\s+|\S+/g) || [' ']).map(function (piece) {
      return /\S/.test(piece) ? textInline(piece, ctx) : spaceOf(piece);
    });
  }
  var inlines = [];
  var walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT, null);
  while (walker.nextNode()) {
    var textNode = walker.currentNode;
    var pieces = textNode.nodeValue.match(/\s+|\S+/g) || [];
    var within = runContextWithin(node, textNode, ctx);
    pieces.forEach(function (piece) {
      inlines.push(/\S/.test(piece) ? textInline(piece, within) : spaceOf(piece));
    });
  }
  return inlines.length ? inlines : [spaceOf(' ')];
}

// A tab element keeps its own font and the attributes of its file element that the page
// does not show, so that a save after editing its paragraph writes them again. Its style
// also holds the width the tab layout gives it, different for nearly every box, so it is read
// here rather than through the shared reading of styles, and only when it names a font.
function tabElementInline(box, ctx) {
  var tab = { kind: 'tab', family: ctx.family, size: ctx.size };
  var lines = { bold: ctx.bold, italic: ctx.italic, underline: ctx.underline, strikethrough: ctx.strikethrough };
  if ((box.getAttribute('style') || '').indexOf('font-') >= 0) {
    tab.family = firstFamilyName(box.style.fontFamily) || ctx.family;
    var size = Math.round(cssPxToPt(box.style.fontSize) * 10) / 10;
    if (size > 0) { tab.size = size; }
    var weight = box.style.fontWeight;
    var decoration = box.style.textDecorationLine || box.style.textDecoration || '';
    lines.bold = lines.bold || weight === 'bold' || Number(weight) >= 600;
    lines.italic = lines.italic || box.style.fontStyle === 'italic';
    lines.underline = lines.underline || decoration.indexOf('underline') >= 0;
    lines.strikethrough = lines.strikethrough || decoration.indexOf('line-through') >= 0;
  }
  var preserved = withTabLines(preservedAttributesOf(box.getAttribute('data-udf-preserved')), lines);
  if (preserved !== null) { tab.preservedAttributes = preserved; }
  return tab;
}

// A tab element states its bold, italic and lines as attributes of its own, kept among those
// the model does not read: the page shows a box in the face it stands in (a tab typed in a
// bold line is bold), and its file element says so.
function withTabLines(preserved, lines) {
  var names = Object.keys(lines).filter(function (name) { return lines[name]; });
  if (!names.length) {
    return preserved;
  }
  var pairs = (preserved || []).map(function (pair) { return pair.slice(); });
  names.forEach(function (name) {
    var pair = pairs.find(function (entry) { return entry[0] === name; });
    if (pair) {
      pair[1] = 'true';
    } else {
      pairs.push([name, 'true']);
    }
  });
  return pairs;
}

// The paragraph's own family and size. An empty line shows its closing run's font and states
// its own apart (data-udf-family, data-udf-size); a line that holds text is in the font it
// shows, as the text typed into it is.
function ownFontOf(element, ctx, lines) {
  var family = element.getAttribute('data-udf-family');
  var size = numberOf(element.getAttribute('data-udf-size'));
  var empty = lines.length === 1 && lines[0].length === 0;
  if (!empty || !family || !(size > 0)) {
    return { family: ctx.family, size: ctx.size };
  }
  return { family: family, size: size };
}

// A picture of the file states the length the file gave it, none where the file gave none (an
// empty attribute): the save keeps the file's picture as it was. A picture pasted or resized
// here states the length it is shown at.
function imageLength(image, attribute, boxSide) {
  var stated = image.getAttribute(attribute);
  if (stated === '') {
    return undefined;
  }
  var value = numberOf(stated);
  if (isFinite(value)) {
    return value;
  }
  return Math.round(sheetSizeOf(image)[boxSide] * 0.75);
}

// Visits the inline content of `element` into `lines`: a list of inline lists, one more
// for every line break, so that a soft break splits the paragraph.
function collectInlines(element, ctx, lines) {
  // The run of this element that a tab box standing in it, and the text after the box, belong to;
  // so does text the engine typed as a node of its own beside the run's (on the empty line a line
  // feed that ends the run makes).
  var tabbedRun = null;
  for (var node = element.firstChild; node; node = node.nextSibling) {
    var current = lines[lines.length - 1];
    var joinsTabbedRun = tabbedRun !== null && current[current.length - 1] === tabbedRun;
    if (node.nodeType === 3) {
      if (node.nodeValue.length > 0) {
        var text = ctx.typedSpacesUnbroken ? withTypedSpaces(node.nodeValue) : node.nodeValue;
        if (joinsTabbedRun) {
          tabbedRun.text += text;
        } else {
          tabbedRun = textInline(text, ctx);
          current.push(tabbedRun);
        }
      }
      continue;
    }
    if (node.nodeType !== 1) {
      continue;
    }
    // A box inside a run is one of the run's tab characters; one of its own is a tab element.
    if (isTabBox(node) && node.getAttribute('data-udf-tab') !== 'true') {
      if (joinsTabbedRun) {
        tabbedRun.text += '\t';
      } else {
        tabbedRun = textInline('\t', ctx);
        current.push(tabbedRun);
      }
      continue;
    }
    tabbedRun = null;
    var onlyStyle = hasOnlyStyleAttribute(node);
    if (!onlyStyle && node.getAttribute('data-udf-marker') === 'true') {
      continue;
    }
    if (node.tagName === 'BR') {
      lines.push([]);
      continue;
    }
    if (!onlyStyle && node.getAttribute('data-udf-tab') === 'true') {
      current.push(tabElementInline(node, ctx));
      continue;
    }
    // A space or field may carry formatting of its own on its element.
    if (!onlyStyle && node.getAttribute('data-udf-space') === 'true') {
      Array.prototype.push.apply(current, spaceInlines(node, innerContext(node, ctx)));
      continue;
    }
    var fieldName = onlyStyle ? null : node.getAttribute('data-udf-field-name');
    if (fieldName) {
      current.push(fieldInline(node, fieldName, fieldValueContext(node, innerContext(node, ctx))));
      continue;
    }
    if (node.tagName === 'IMG') {
      current.push(imageInline(node));
      continue;
    }
    var inner = innerContext(node, ctx, onlyStyle);
    collectInlines(node, onlyStyle ? inner : runContext(node, inner), lines);
  }
}

// One paragraph element gives one paragraph per line: a line break that is not the
// placeholder closing the element starts the next paragraph with the same attributes.
function serializeParagraphElement(element) {
  var ctx = paragraphContext(element);
  var lines = [[]];
  collectInlines(element, ctx, lines);
  if (lines.length > 1 && lines[lines.length - 1].length === 0) {
    lines.pop();
  }
  var own = ownFontOf(element, ctx, lines);
  var closing = closingRunOf(element, own.family, own.size);
  if (closing !== null) {
    lines[lines.length - 1].push(closing);
  }
  var values = paragraphValues(element, own.family, own.size);
  return lines.map(function (inlines, index) {
    var paragraph = index === 0 ? values : Object.assign({}, values);
    paragraph.inlines = inlines;
    return paragraph;
  });
}

// The paragraph's own values, each left out where it equals what the application reads
// for a missing key (left, no indent or space, not a list item, level 0).
function paragraphValues(element, family, size) {
  var values = {};
  var numbers = {
    alignment: alignmentOf(element),
    leftIndent: numberAttribute(element, 'data-udf-left-indent', 0, false),
    rightIndent: numberAttribute(element, 'data-udf-right-indent', 0, false),
    firstLineIndent: numberAttribute(element, 'data-udf-first-indent', 0, false),
    hanging: numberAttribute(element, 'data-udf-hanging', 0, false)
  };
  for (var key in numbers) {
    if (numbers[key] !== 0) { values[key] = numbers[key]; }
  }
  values.lineSpacing = numberAttribute(element, 'data-udf-line-spacing', 1.15, true);
  var spaceAbove = numberAttribute(element, 'data-udf-space-above', 0, false);
  if (spaceAbove !== 0) { values.spaceAbove = spaceAbove; }
  var spaceBelow = numberAttribute(element, 'data-udf-space-below', 4, false);
  if (spaceBelow !== 0) { values.spaceBelow = spaceBelow; }
  if (element.getAttribute('data-udf-numbered') === 'true') { values.numbered = true; }
  var numberType = element.getAttribute('data-udf-number-type');
  if (numberType !== null) { values.numberType = numberType; }
  if (element.getAttribute('data-udf-bulleted') === 'true') { values.bulleted = true; }
  var bulletType = element.getAttribute('data-udf-bullet-type');
  if (bulletType !== null) { values.bulletType = bulletType; }
  var listId = integerAttribute(element, 'data-udf-list-id', null, true);
  if (listId !== null) { values.listId = listId; }
  var listLevel = integerAttribute(element, 'data-udf-list-level', 0, false);
  if (listLevel !== 0) { values.listLevel = listLevel; }
  values.family = family;
  values.size = size;
  var tabSet = element.getAttribute('data-udf-tab-set');
  if (tabSet !== null) { values.tabSet = tabSet; }
  var resolver = element.getAttribute('data-udf-resolver');
  if (resolver !== null) { values.resolver = resolver; }
  var preserved = preservedAttributesOf(element.getAttribute('data-udf-preserved'));
  if (preserved !== null) { values.preservedAttributes = preserved; }
  // Where the file put the line feed, and where it put none the digest of the paragraph: the
  // application leaves the line feed out only of a paragraph that still has that digest.
  var lineFeed = element.getAttribute('data-udf-line-feed');
  if (lineFeed !== null) {
    values.lineFeed = lineFeed;
    var digest = element.getAttribute('data-udf-line-feed-digest');
    if (digest !== null) { values.lineFeedDigest = digest; }
  }
  return values;
}

function positiveInteger(text) {
  var value = integerOf(text);
  return isNaN(value) || value === 0 ? 1 : value;
}

function serializeCell(cell) {
  var vertical = cell.style.verticalAlign;
  var fill = cell.getAttribute('data-udf-fill-color') || cell.style.backgroundColor || null;
  var borderText = cell.getAttribute('data-udf-border-spec');
  var borderMask = borderText === null ? 15 : integerOf(borderText);
  return withoutDefaults({
    colSpan: positiveInteger(cell.getAttribute('colspan')),
    rowSpan: positiveInteger(cell.getAttribute('rowspan')),
    verticalAlign: vertical === 'middle' ? 'vcenter' : (vertical || 'top'),
    fillColor: fill,
    border: cell.getAttribute('data-udf-border') || 'borderCell',
    borderStyle: cell.getAttribute('data-udf-border-style') || 'borderStyle-solid',
    borderWidth: numberAttribute(cell, 'data-udf-border-width', 0.75, true),
    borderColor: cell.getAttribute('data-udf-border-color') || '#000000',
    borderSpec: isNaN(borderMask) ? null : borderMask,
    blocks: serializeContainer(cell),
    preservedAttributes: preservedAttributesOf(cell.getAttribute('data-udf-preserved'))
  }, CELL_DEFAULTS);
}

// What the application reads for a missing key of a cell or a row; values equal to these
// (and nulls) are left out.
var CELL_DEFAULTS = {
  colSpan: 1, rowSpan: 1, verticalAlign: 'top', border: 'borderCell', borderStyle: 'borderStyle-solid',
  borderWidth: 0.75, borderColor: '#000000', borderSpec: 15
};
var ROW_DEFAULTS = { rowType: 'dataRow' };

function withoutDefaults(object, defaults) {
  var out = {};
  for (var key in object) {
    var value = object[key];
    if (value !== null && value !== undefined && value !== defaults[key]) {
      out[key] = value;
    }
  }
  return out;
}

function cellColumnSpan(cell) {
  return cell.colSpan === undefined ? 1 : cell.colSpan;
}

function serializeTableElement(table) {
  var rows = ownRows(table).map(function (row) {
    var height = row.style.height ? cssPxToPt(row.style.height) : numberAttribute(row, 'data-udf-row-height', null, false);
    return withoutDefaults({
      rowName: row.getAttribute('data-udf-row-name'),
      rowType: row.getAttribute('data-udf-row-type') || 'dataRow',
      height: height,
      border: row.getAttribute('data-udf-row-border'),
      cells: ownCells(row).map(serializeCell),
      preservedAttributes: preservedAttributesOf(row.getAttribute('data-udf-preserved'))
    }, ROW_DEFAULTS);
  });
  var columnCount = 1;
  rows.forEach(function (row) {
    var sum = row.cells.reduce(function (total, cell) { return total + cellColumnSpan(cell); }, 0);
    columnCount = Math.max(columnCount, sum);
  });
  var spans = (table.getAttribute('data-udf-col-spans') || '').split(',').map(function (part) {
    return numberOf(part.trim());
  }).filter(function (value) { return value > 0; });
  var values = {
    tableName: table.getAttribute('data-udf-table-name') || 'Sabit',
    columnCount: columnCount,
    columnSpans: spans.length === columnCount ? spans : [],
    border: table.getAttribute('data-udf-border') || 'borderCell',
    rows: rows
  };
  var preserved = preservedAttributesOf(table.getAttribute('data-udf-preserved'));
  if (preserved !== null) { values.preservedAttributes = preserved; }
  return values;
}

function paragraphBlocks(paragraphs) {
  return paragraphs.map(function (paragraph) { return { kind: 'paragraph', paragraph: paragraph }; });
}

function serializeList(list, blocks) {
  var ordered = list.tagName === 'OL';
  for (var item = list.firstElementChild; item; item = item.nextElementSibling) {
    serializeParagraphElement(item).forEach(function (paragraph) {
      paragraph.numbered = ordered;
      paragraph.numberType = ordered ? 'NUMBER_TYPE_NUMBER_DOT' : null;
      paragraph.bulleted = !ordered;
      paragraph.bulletType = ordered ? null : 'BULLET_TYPE_ELLIPSE';
      blocks.push({ kind: 'paragraph', paragraph: paragraph });
    });
  }
}

// `loadedReference`, when given, may name an element instead of it being read (a block
// unchanged since the load; see saved-content.js).
// Groups of blocks are looked through: their blocks are the container's, in order.
export function serializeContainer(container, loadedReference) {
  var blocks = [];
  if (!container) {
    return blocks;
  }
  forEachBlockNode(container, function (node) {
    var reference = loadedReference ? loadedReference(node) : null;
    if (reference && reference.kind === 'loaded') {
      appendLoadedReference(blocks, reference);
      return;
    }
    Array.prototype.push.apply(blocks, reference ? reference.blocks : nodeBlocks(node));
  });
  return blocks;
}

// The blocks of one node standing among a zone's blocks.
export function nodeBlocks(node) {
  if (node.nodeType === 3) {
    return node.nodeValue.trim().length > 0 ? [{
      kind: 'paragraph',
      paragraph: {
        alignment: 0,
        inlines: [{ kind: 'text', text: withTypedSpaces(node.nodeValue), family: DEFAULT_FAMILY, size: DEFAULT_SIZE }]
      }
    }] : [];
  }
  if (node.nodeType !== 1) {
    return [];
  }
  if (node.getAttribute('data-udf-page-break') === 'true') {
    return [{ kind: 'pageBreak' }];
  }
  if (node.tagName === 'TABLE') {
    return [{ kind: 'table', table: serializeTableElement(node) }];
  }
  if (node.tagName === 'UL' || node.tagName === 'OL') {
    var blocks = [];
    serializeList(node, blocks);
    return blocks;
  }
  return paragraphBlocks(serializeParagraphElement(node));
}

export function serializeSnapshot() {
  var header = document.getElementById('udf-header-zone');
  var footer = document.getElementById('udf-footer-zone');
  return JSON.stringify({
    headerBlocks: header ? serializeContainer(header) : null,
    bodyBlocks: serializeContainer(bodyZone()),
    footerBlocks: footer ? serializeContainer(footer) : null
  });
}

// Untouched blocks mostly come in long runs: one reference with a count names a run.
export function appendLoadedReference(blocks, reference) {
  var last = blocks[blocks.length - 1];
  if (last && last.kind === 'loaded' && last.index + (last.count || 1) === reference.index) {
    last.count = (last.count || 1) + 1;
  } else {
    blocks.push(reference);
  }
}
