// Another program's markup goes in as the page's own, so that the page shows what a save
// holds: each of its lines a paragraph made as Enter makes one (with the attributes and the
// spacing of the paragraph it went into), its text in runs that state only what a run of the
// file holds (family, size, bold, italic, underline, strikethrough, sub- and superscript,
// colour, highlight), a tab a tab box, a list item a list item of the page. White space
// collapses as the other program showed it, tabs apart. This module reads the markup into
// lines; pasted-tables.js writes them as the page's markup.

import { readContextChange } from './formatting.js';
import { isPictureData } from './pasted-pictures.js';
import { pastedTable } from './pasted-tables.js';

var PASTED_BLOCK_TAGS = /^(P|DIV|LI|H[1-6]|BLOCKQUOTE|PRE|ADDRESS|SECTION|ARTICLE|HEADER|FOOTER|ASIDE|NAV|MAIN|FIGURE|FIGCAPTION|DL|DT|DD|UL|OL|CENTER|HR|BODY|HTML)$/;
var GENERIC_FAMILIES = /^(inherit|initial|unset|revert|serif|sans-serif|monospace|cursive|fantasy|system-ui|math|emoji)$/i;

var colourCanvas = null;

// A colour of CSS as "#rrggbb" (or rgba() when not opaque) that the snapshot's reader takes;
// null for none or one the engine does not know.
export function cssColour(value) {
  if (!value || /^(inherit|initial|unset|revert|currentcolor|transparent)$/i.test(value.trim())) {
    return null;
  }
  colourCanvas = colourCanvas || document.createElement('canvas').getContext('2d');
  colourCanvas.fillStyle = '#010203';
  colourCanvas.fillStyle = value;
  var read = colourCanvas.fillStyle;
  if (read === '#010203' && value.trim().toLowerCase() !== '#010203') {
    return null;
  }
  return /^rgba\(.*,\s*0\)$/.test(read) ? null : read;
}

// The formatting `element` gives its content in the other program, as far as a run holds it.
export function pastedContext(element, ctx) {
  var change = Object.assign({}, readContextChange(element));
  var style = element.style;
  if (!/(pt|px)\s*$/i.test(style.fontSize || '')) {
    delete change.size;
  }
  if (change.family && GENERIC_FAMILIES.test(change.family)) {
    delete change.family;
  }
  if ('foreground' in change) {
    change.foreground = cssColour(change.foreground);
  }
  // White paper shows no white highlight, and the page draws none for a run of the file.
  if ('background' in change) {
    var background = cssColour(change.background);
    change.background = background === '#ffffff' ? null : background;
  }
  if (/^pre/.test(style.whiteSpace || '') || element.tagName === 'PRE') {
    change.pre = true;
  }
  return Object.assign({}, ctx, change);
}

export function isHiddenElement(element) {
  return element.style.display === 'none' || element.hidden;
}

// A line break of the other program's source, with the indentation after it, is white space
// that collapses as a space does; a tab elsewhere is one the other program typed (a word
// processor writes its tabs as tab characters and indents its source with them).
var SOURCE_LINE_BREAK = /[\n\r\f][ \t\n\r\f]*/g;
var BLANK = /^[ \t\n\r\f]*$/;

function isPastedBlock(node) {
  return node !== null && node.nodeType === 1 && (PASTED_BLOCK_TAGS.test(node.tagName) || node.tagName === 'TABLE');
}

// White space beside a block shows nothing: it stands between the other program's blocks.
function standsBesideBlock(text) {
  return BLANK.test(text.nodeValue) && (isPastedBlock(text.previousSibling) || isPastedBlock(text.nextSibling));
}

// The blocks of a fragment of another program's markup, in order: lines, each a list of items
// (text with its formatting, a tab, a picture) and whether it is a list item, and tables (a
// line with `table`, see pastedTable).
export function pastedLines(fragment) {
  return pastedBlocksOf(fragment, {});
}

export function pastedBlocksOf(container, outerCtx) {
  var lines = [{ items: [], list: null }];
  var current = function () { return lines[lines.length - 1]; };
  var newLine = function () { lines.push({ items: [], list: null }); };
  // A list item marks its line before its text comes, often in a paragraph of its own.
  var endLine = function () {
    if (current().items.length > 0) {
      newLine();
    }
  };
  var endListItem = function () {
    if (current().items.length > 0 || current().list !== null) {
      newLine();
    }
  };
  var addTable = function (table) {
    endLine();
    if (current().list === null) {
      lines.pop();
    }
    lines.push({ items: [], list: null, table: table });
    newLine();
  };
  var addText = function (text, ctx) {
    var line = current();
    var last = line.items[line.items.length - 1];
    if (!ctx.pre) {
      text = text.replace(/\u200b/g, '').replace(SOURCE_LINE_BREAK, ' ').replace(/[ \n\r\f]+/g, ' ');
      if (text.charAt(0) === ' ' && (!last || last.tab || (last.text !== undefined && / $/.test(last.text)))) {
        text = text.slice(1);
      }
    }
    text.split('\t').forEach(function (piece, index) {
      if (index > 0) {
        line.items.push({ tab: true, ctx: ctx });
      }
      if (piece) {
        line.items.push({ text: piece, ctx: ctx });
      }
    });
  };
  var visit = function (node, ctx) {
    if (node.nodeType === 3) {
      if (ctx.pre) {
        node.nodeValue.split(/\r\n?|\n/).forEach(function (piece, index) {
          if (index > 0) {
            newLine();
          }
          addText(piece, ctx);
        });
      } else if (!standsBesideBlock(node)) {
        addText(node.nodeValue, ctx);
      }
      return;
    }
    if (node.nodeType !== 1 || isHiddenElement(node)) {
      return;
    }
    if (node.tagName === 'BR') {
      newLine();
      return;
    }
    if (node.tagName === 'IMG') {
      if (isPictureData(node.getAttribute('src'))) {
        current().items.push({ picture: node.getAttribute('src') });
      }
      return;
    }
    if (node.tagName === 'TABLE') {
      addTable(pastedTable(node, ctx));
      return;
    }
    var block = PASTED_BLOCK_TAGS.test(node.tagName);
    if (block) {
      endLine();
    }
    var inner = pastedContext(node, ctx);
    if (node.tagName === 'LI') {
      var owner = node.parentNode && node.parentNode.tagName;
      current().list = owner === 'OL' ? 'numbered' : 'bulleted';
    }
    for (var child = node.firstChild; child; child = child.nextSibling) {
      visit(child, inner);
    }
    if (node.tagName === 'LI') {
      endListItem();
    } else if (block) {
      endLine();
    }
  };
  for (var node = container.firstChild; node; node = node.nextSibling) {
    visit(node, outerCtx);
  }
  lines.forEach(function (line) {
    var last = line.items[line.items.length - 1];
    if (last && last.text !== undefined && !last.ctx.pre) {
      last.text = last.text.replace(/ +$/, '');
      if (!last.text) {
        line.items.pop();
      }
    }
  });
  if (lines.length > 1 && current().items.length === 0 && current().list === null) {
    lines.pop();
  }
  return lines;
}
