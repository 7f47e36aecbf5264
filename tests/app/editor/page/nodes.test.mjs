// The page's node primitives, run by node as the page's module is, over small trees of stand-in
// nodes (only what the primitives read of a node): what renders nothing between blocks, the
// blocks of a zone looked at through the groups that hold them, a table's own rows and cells.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const { blockIn, forEachBlockNode, isBlockGroup, ownCells, ownRows, rendersNothingBetweenBlocks } =
  await import('../../../../app/editor/page/nodes.js');

function text(value) {
  return { nodeType: 3, nodeValue: value, name: JSON.stringify(value) };
}

function comment(value) {
  return { nodeType: 8, nodeValue: value, name: '<!--' + value + '-->' };
}

// An element `tag.class` (the class optional) with `children`, linked as the engine links nodes.
function element(tagAndClass, children = []) {
  const [tag, className] = tagAndClass.split('.');
  const node = {
    nodeType: 1, tagName: tag.toUpperCase(), name: tagAndClass, parentNode: null,
    classList: { contains: (wanted) => wanted === className },
    firstChild: children[0] || null, lastChild: children[children.length - 1] || null,
    firstElementChild: children.find((child) => child.nodeType === 1) || null
  };
  children.forEach((child, i) => {
    child.parentNode = node;
    child.nextSibling = children[i + 1] || null;
    child.nextElementSibling = children.slice(i + 1).find((next) => next.nodeType === 1) || null;
  });
  return node;
}

test('only comments and collapsible white space render nothing between blocks', () => {
  for (const node of [comment(' blok '), text(''), text('\n'), text(' \t\r\n ')]) {
    assert.equal(rendersNothingBetweenBlocks(node), true, node.name);
  }
  // A no-break space, an en space (a tab box's), a zero-width space and text are text of their own.
  for (const node of [text('\u00A0'), text(' \u2002 '), text('\u200B'), text(' a '), element('p')]) {
    assert.equal(rendersNothingBetweenBlocks(node), false, node.name);
  }
});

test('a zone\'s blocks are read through the groups that hold them, nested or not', () => {
  const first = element('p', [text('bir')]);
  const nested = element('p', [element('span', [text('iki')])]);
  const table = element('table');
  const last = element('p');
  const blank = text('\n');
  const inner = element('div.udf-block-group', [nested]);
  const zone = element('div', [first, element('div.udf-block-group', [blank, inner, table]), last]);
  const visited = [];
  forEachBlockNode(zone, (node) => visited.push(node));
  assert.deepEqual(visited, [first, blank, nested, table, last]);

  assert.equal(isBlockGroup(inner), true);
  assert.equal(isBlockGroup(element('div.udf-page-break')), false);
  assert.equal(isBlockGroup(text('x')), false);
  assert.equal(blockIn(zone, nested.firstChild.firstChild), nested);
  assert.equal(blockIn(zone, nested), nested);
  assert.equal(blockIn(zone, table), table);
  assert.equal(blockIn(zone, inner), null, 'a group is no block');
  assert.equal(blockIn(zone, zone), null);
  assert.equal(blockIn(zone, element('p')), null, 'a node out of the zone');
});

test('a table\'s own rows and cells leave out those of tables in its cells', () => {
  const cell = (name, children = []) => element(name, children);
  const innerTable = element('table', [element('tbody', [element('tr', [cell('td')])])]);
  const headRow = element('tr', [cell('th'), cell('th')]);
  const bodyRow = element('tr', [cell('td', [innerTable]), text(' '), cell('td')]);
  const looseRow = element('tr', [cell('td')]);
  const table = element('table', [element('thead', [headRow]), element('tbody', [text('\n'), bodyRow]), looseRow,
    element('caption')]);
  assert.deepEqual(ownRows(table), [headRow, bodyRow, looseRow]);
  assert.deepEqual(ownCells(bodyRow), [bodyRow.firstChild, bodyRow.lastChild]);
});
