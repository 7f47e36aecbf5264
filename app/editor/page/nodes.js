// What the page's markup is made of, read the same way by every module: the groups that hold a
// long body's blocks (see block-groups.js) and the blocks in them, a table's own rows and cells,
// a list item's label, the text at a node's edge. Nothing here changes the page.

export var BLOCK_GROUP_CLASS = 'udf-block-group';

export function isBlockGroup(node) {
  return node.nodeType === 1 && node.tagName === 'DIV' && node.classList.contains(BLOCK_GROUP_CLASS);
}

// Visits the nodes of `container` in order, each group replaced by what it holds.
export function forEachBlockNode(container, visit) {
  for (var node = container.firstChild; node; node = node.nextSibling) {
    if (isBlockGroup(node)) {
      forEachBlockNode(node, visit);
    } else {
      visit(node);
    }
  }
}

// The block of `zone` that holds `node` (the node itself when it is one), looking through
// groups; null for the zone itself, a group, or a node out of the zone.
export function blockIn(zone, node) {
  var path = [];
  while (node && node !== zone) {
    path.push(node);
    node = node.parentNode;
  }
  if (!node) {
    return null;
  }
  for (var i = path.length - 1; i >= 0; i--) {
    if (!isBlockGroup(path[i])) {
      return path[i];
    }
  }
  return null;
}

// Only these collapse: a no-break space between blocks is text of its own.
var COLLAPSIBLE_ONLY = /^[ \t\n\r]*$/;

// Comments, and the line feeds the renderer writes between blocks, add nothing to the text
// when only blocks stand around them.
export function rendersNothingBetweenBlocks(node) {
  return node.nodeType === 8 || (node.nodeType === 3 && COLLAPSIBLE_ONLY.test(node.nodeValue));
}

export function holdsBlocks(group) {
  for (var node = group.firstChild; node; node = node.nextSibling) {
    if (isBlockGroup(node) ? holdsBlocks(node) : !rendersNothingBetweenBlocks(node)) {
      return true;
    }
  }
  return false;
}

// The rows of the table itself, not of tables nested in its cells.
export function ownRows(table) {
  var rows = [];
  for (var child = table.firstElementChild; child; child = child.nextElementSibling) {
    if (child.tagName === 'TR') {
      rows.push(child);
    } else if (child.tagName === 'TBODY' || child.tagName === 'THEAD' || child.tagName === 'TFOOT') {
      for (var row = child.firstElementChild; row; row = row.nextElementSibling) {
        if (row.tagName === 'TR') {
          rows.push(row);
        }
      }
    }
  }
  return rows;
}

export function isTableCell(node) {
  return node.nodeType === 1 && (node.tagName === 'TD' || node.tagName === 'TH');
}

export function ownCells(row) {
  var cells = [];
  for (var child = row.firstElementChild; child; child = child.nextElementSibling) {
    if (isTableCell(child)) {
      cells.push(child);
    }
  }
  return cells;
}

export function isListMarker(node) {
  return node.nodeType === 1 && node.getAttribute('data-udf-marker') === 'true';
}

export function edgeTextNode(node, atEnd) {
  var walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT, null);
  if (!atEnd) {
    return walker.nextNode();
  }
  var last = null;
  while (walker.nextNode()) {
    last = walker.currentNode;
  }
  return last;
}
