// Copy, cut and paste. What is copied is the selected blocks and nothing between them: the
// markup's line breaks between paragraphs are text to the engine (the zones keep white space),
// and a paste made paragraphs of them. The plain text ends each paragraph with one line feed,
// as the snapshot reads the paragraphs. A tab box is an en space on the page; what is copied
// holds a tab character in its place, in the plain text and in the HTML (where the box keeps
// its marks, so that a paste here makes boxes of them again). A paste goes in by what it holds
// (see onPaste).
//
// A copy of ours also puts its blocks on the clipboard under a type of its own, and only a paste
// that holds that type is taken for our copy: markup that merely carries the page's classes and
// attributes (a page saved from the HTML export, another program's copy of one) is another
// program's, read by the core as any other, and brings none of its attribute values in as they are.

import { adjacentBlock } from './block-groups.js';
import { isEmptyParagraph } from './closing-runs.js';
import { containerText } from './counts.js';
import { editCommand } from './engine-edits.js';
import { post } from './host.js';
import { blockBegunAtEnd, holderOf, isAtLineEnd, isAtLineStart, pieceContent, selectedLines } from './lines.js';
import { changed } from './messages.js';
import { BLOCK_GROUP_CLASS, isBlockGroup, isTableCell, rendersNothingBetweenBlocks } from './nodes.js';
import { pasteThroughCore } from './pasted-markup.js';
import { insertPasted, pastePlainText } from './pasted-paragraphs.js';
import { clipboardPictures } from './pasted-pictures.js';
import { LOADED_INDEX_ATTRIBUTE } from './saved-content.js';
import { deleteSelection } from './selection-across-lines.js';
import { TAB_SELECTOR } from './tabs.js';
import { anchorNode, zoneAndBlockOf } from './zones.js';

// The selection's range when it selects something inside a zone; null otherwise.
function selectedRangeInZones(selection) {
  if (!selection || selection.rangeCount === 0 || selection.isCollapsed) {
    return null;
  }
  var range = selection.getRangeAt(0);
  return zoneAndBlockOf(range.commonAncestorContainer) ? range : null;
}

// Text that stands beside blocks of `root` rather than in one, as the snapshot drops it.
function isBlankBetweenBlocks(node, root) {
  if (node.nodeType !== 3 || node.nodeValue.trim().length > 0) {
    return false;
  }
  var parent = node.parentNode;
  return parent !== null && (parent === root || isBlockGroup(parent) || /^(TABLE|TBODY|THEAD|TFOOT|TR|UL|OL)$/.test(parent.tagName) ||
    (isTableCell(parent) && !parent.closest('p')));
}

// Whether blank text between blocks may stand inside `element`. A paragraph holds only its
// line (its runs are never walked: a long copy has hundreds of thousands of them), unless a table,
// a list or a group stands in it.
var BLOCKS_INSIDE_A_PARAGRAPH = 'table, ul, ol, div.' + BLOCK_GROUP_CLASS;
function mayHoldBlankBetweenBlocks(element) {
  return element.tagName !== 'P' || element.querySelector(BLOCKS_INSIDE_A_PARAGRAPH) !== null;
}

// The blank text between the blocks below `parent` and the groups there, in document order.
function collectBetweenBlocks(parent, root, blank, groups) {
  for (var node = parent.firstChild; node; node = node.nextSibling) {
    if (node.nodeType === 3) {
      if (isBlankBetweenBlocks(node, root)) {
        blank.push(node);
      }
    } else if (node.nodeType === 1 && mayHoldBlankBetweenBlocks(node)) {
      if (isBlockGroup(node)) {
        groups.push(node);
      }
      collectBetweenBlocks(node, root, blank, groups);
    }
  }
}

// Takes the blank text between blocks out of `container`; gives the groups it holds, outer first.
function removeBlankBetweenBlocks(container) {
  var blank = [];
  var groups = [];
  collectBetweenBlocks(container, container, blank, groups);
  blank.forEach(function (text) { text.remove(); });
  return groups;
}

// The blocks of `container` without the blank text between them, and out of any group.
function keepOnlyBlocks(container) {
  removeBlankBetweenBlocks(container).reverse().forEach(function (group) {
    while (group.firstChild) {
      group.parentNode.insertBefore(group.firstChild, group);
    }
    group.remove();
  });
}

// The selected markup inside the elements that format it up to its block, in a holder, without
// the blank text between blocks. The groups it holds stay: the copy's markup and text look
// through them (moving a whole copy's blocks out of their groups took a tenth of its time).
function selectedBlocks(range) {
  var holder = document.createElement('div');
  holder.appendChild(range.cloneContents());
  var container = range.commonAncestorContainer;
  var place = zoneAndBlockOf(container);
  for (var up = container.nodeType === 1 ? container : container.parentNode;
       up && up !== place.zone && !isBlockGroup(up); up = up.parentNode) {
    var wrapper = up.cloneNode(false);
    while (holder.firstChild) {
      wrapper.appendChild(holder.firstChild);
    }
    holder.appendChild(wrapper);
  }
  removeBlankBetweenBlocks(holder);
  return holder;
}

// The last node of `container` that is not a group, looking into its groups.
function lastNodeOutOfGroups(container) {
  for (var node = container.lastChild; node; node = node.previousSibling) {
    if (!isBlockGroup(node)) {
      return node;
    }
    var inside = lastNodeOutOfGroups(node);
    if (inside) {
      return inside;
    }
  }
  return null;
}

function hasGroupChild(container) {
  for (var node = container.firstChild; node; node = node.nextSibling) {
    if (isBlockGroup(node)) {
      return true;
    }
  }
  return false;
}

function markupOfNode(node) {
  if (node.nodeType === 1) {
    return node.outerHTML;
  }
  var holder = document.createElement('div');
  holder.appendChild(node.cloneNode(false));
  return holder.innerHTML;
}

// The markup of what `container` holds as if its groups were not there.
function markupOutOfGroups(container) {
  if (!hasGroupChild(container)) {
    return container.innerHTML;
  }
  var parts = [];
  for (var node = container.firstChild; node; node = node.nextSibling) {
    parts.push(isBlockGroup(node) ? markupOutOfGroups(node) : markupOfNode(node));
  }
  return parts.join('');
}

// The blocks' text: a tab for each box, a line feed for each paragraph end that was selected
// (a selection that reaches into the next block ends with the piece of it, an empty one).
function plainTextOfBlocks(holder) {
  return containerText(holder).text;
}

// Whether the copy holds the end of its last paragraph: where the selection ends at the start
// of a line after the one it starts in (it holds the end of the line before, and only an empty
// piece of that line, which goes), where a table or a page break begins (`beforeBlock`: it holds
// the end of the line before that block, also of the one line it starts in), or at the end of the
// last block of its zone or cell. The engine's mark of a paragraph end at the end of the copied
// markup says so.
function endWithParagraphEnd(holder, range, beforeBlock) {
  var lines = selectedLines(range);
  if (!lines || (lines.start.line === lines.end.line && !beforeBlock)) {
    return;
  }
  var last = lastNodeOutOfGroups(holder);
  var end = document.createElement('br');
  end.className = 'Apple-interchange-newline';
  if (beforeBlock) {
    holder.appendChild(end);
  } else if (isAtLineStart(lines.end)) {
    if (last && last.nodeType === 1 && last.tagName === 'P' && isEmptyParagraph(last)) {
      last.parentNode.replaceChild(end, last);
    }
  } else if (isAtLineEnd(lines.end) && adjacentBlock(holderOf(lines.end.line), lines.end.line, true) === null) {
    holder.appendChild(end);
  }
}

// The selection as copied: one that ends where a table or a page break begins ends before it,
// with none of it; `beforeBlock` says whether it ends so.
function copiedRange(range) {
  var block = blockBegunAtEnd(range);
  if (block === null) {
    return { range: range, beforeBlock: false };
  }
  var copied = range.cloneRange();
  copied.setEndBefore(block);
  return { range: copied, beforeBlock: true };
}

// The blocks' markup, each box holding a tab character kept as it is.
function htmlOfBlocks(holder) {
  var boxes = holder.querySelectorAll(TAB_SELECTOR);
  for (var i = 0; i < boxes.length; i++) {
    boxes[i].textContent = '\t';
    boxes[i].removeAttribute('contenteditable');
    boxes[i].style.letterSpacing = '';
    boxes[i].style.whiteSpace = 'pre';
  }
  return markupOutOfGroups(holder);
}

// The clipboard type of our own copies. It holds the length of the HTML beside it, which is the
// blocks' markup, rather than a second copy of that markup: a long copy spent about a second
// carrying the same markup twice to the clipboard, and a paste reading it twice. HTML of another
// length beside the mark (another program's, put beside a mark left on the clipboard) is not ours.
var OWN_BLOCKS_TYPE = 'application/x-velkudf-blocks';

function ownBlocksMark(html) {
  return String(html.length);
}

// The markup of our own copy on `data`, whose HTML is `html`; '' when it holds none. A copy made
// before the mark held its markup under our type itself.
function ownBlocksOn(data, html) {
  var own = data.getData(OWN_BLOCKS_TYPE);
  if (own === ownBlocksMark(html)) {
    return html;
  }
  return /^[0-9]*$/.test(own) ? '' : own;
}

// Copies a selection inside a zone; whether it did.
function copySelection(event) {
  var selected = selectedRangeInZones(window.getSelection());
  if (!selected || !event.clipboardData) {
    return false;
  }
  var copied = copiedRange(selected);
  var range = copied.range;
  var holder = selectedBlocks(range);
  // Whole lines end with their paragraph end, a line feed, as a selection up to the next line's
  // start has it.
  event.clipboardData.setData('text/plain', plainTextOfBlocks(holder) + (copied.beforeBlock ? '\n' : ''));
  endWithParagraphEnd(holder, range, copied.beforeBlock);
  var html = htmlOfBlocks(holder);
  event.clipboardData.setData('text/html', html);
  event.clipboardData.setData(OWN_BLOCKS_TYPE, ownBlocksMark(html));
  event.preventDefault();
  return true;
}

// A long copy takes seconds: the application shows it while it runs, and holds a paste made
// meanwhile (into this page or another) until the clipboard holds what the copy wrote.
function copyTold(event) {
  post('copying', { done: false });
  var wrote = false;
  try {
    wrote = copySelection(event);
  } finally {
    post('copying', { done: true, wrote: wrote });
  }
  return wrote;
}

export function onCopy(event) {
  copyTold(event);
}

export function onCut(event) {
  if (copyTold(event)) {
    deleteSelection();
    changed();
  }
}

// What may not come in with pasted markup: script, styles for the whole page, frames.
var UNPASTED_ELEMENTS = 'script, style, link, meta, iframe, object, embed, template, title';

function templateOf(html) {
  var template = document.createElement('template');
  template.innerHTML = html;
  var unwanted = template.content.querySelectorAll(UNPASTED_ELEMENTS);
  for (var u = 0; u < unwanted.length; u++) {
    unwanted[u].remove();
  }
  return template;
}

// Our own copied markup, each box an inserted tab again (the observer makes it whole), and
// only its blocks: what stands between them (in a copy made before the copy kept only its
// blocks) would come in as paragraphs of its own.
function pastedOwnContent(template) {
  keepOnlyBlocks(template.content);
  var boxes = template.content.querySelectorAll(TAB_SELECTOR);
  for (var i = 0; i < boxes.length; i++) {
    var box = boxes[i];
    box.textContent = '\u2002';
    box.removeAttribute('contenteditable');
    box.style.whiteSpace = '';
    box.style.letterSpacing = '0px';
  }
  return template;
}

function pastedMarkupOfHTML(html) {
  return pastedOwnContent(templateOf(html)).innerHTML;
}

// The boxes of pasted markup, whole before they go in (see keepTabBoxesWhole): the observer has
// nothing to change in them, and a long paste's tabs are laid out as they come near the screen.
function makeBoxesWhole(container) {
  Array.prototype.forEach.call(container.querySelectorAll(TAB_SELECTOR), function (box) {
    box.setAttribute('contenteditable', 'false');
  });
}

function isInterchangeNewline(node) {
  return node.nodeType === 1 && node.tagName === 'BR' && node.classList.contains('Apple-interchange-newline');
}

// Our own copied blocks, read into `template`, as a paste (see insertPasted): without the mark
// of a paragraph end at its end, a copy's last paragraph is only a piece of one. A copied block
// is not the block the page was loaded with.
function ownPasted(template) {
  var content = pastedOwnContent(template).content;
  Array.prototype.forEach.call(content.querySelectorAll('[' + LOADED_INDEX_ATTRIBUTE + ']'), function (block) {
    block.removeAttribute(LOADED_INDEX_ATTRIBUTE);
  });
  makeBoxesWhole(content);
  var blocks = Array.prototype.filter.call(content.childNodes, function (node) {
    return !rendersNothingBetweenBlocks(node);
  });
  var last = blocks[blocks.length - 1];
  if (last && isInterchangeNewline(last)) {
    blocks.pop();
    return { blocks: blocks, open: null, openParagraph: null, wholeLines: true };
  }
  var piece = last && last.nodeType === 1 && last.tagName === 'P' ? blocks.pop() : null;
  return { blocks: blocks, open: piece ? pieceContent(piece) : null, openParagraph: null };
}

// A paste of our own copy goes in as one edit of the engine with boxes in place of the tabs;
// any other markup, and pictures, as the core reads them (pasteThroughCore); plain text with
// tabs or line breaks as typed (pastePlainText); any other paste is the engine's.
export function onPaste(event) {
  var data = event.clipboardData;
  if (!data || !zoneAndBlockOf(anchorNode() || document.body)) {
    return;
  }
  var html = data.getData('text/html');
  var own = ownBlocksOn(data, html);
  var selection = window.getSelection();
  if (own) {
    event.preventDefault();
    // Read once by all that follows: a long paste's markup takes long to read.
    var template = templateOf(own);
    if (!insertPasted(ownPasted(template))) {
      editCommand('insertHTML', false, pastedMarkupOfHTML(own));
    }
    changed();
    return;
  }
  var text = data.getData('text/plain');
  var pictures = clipboardPictures(data);
  if (html || pictures.length) {
    event.preventDefault();
    pasteThroughCore(html, text, pictures, selection);
  } else if (/[\t\r\n]/.test(text)) {
    event.preventDefault();
    pastePlainText(text, selection);
    changed();
  }
}
