// What the shell says of the document the page shows, read once at start from the block of
// settings it writes before the page's script (a script element of JSON, which does not run).

var settings = JSON.parse(document.getElementById('velkudf-page-settings').textContent);

// The document's default family and size in points.
export var DEFAULT_FAMILY = settings.defaultFamily;
export var DEFAULT_SIZE = settings.defaultSize;
// The stamp of this load (empty for a page whose snapshots state every block) and how many
// blocks the load rendered into each zone, by the zone's id: see saved-content.js.
export var LOAD_STAMP = settings.loadStamp;
export var LOADED_BLOCK_COUNTS = settings.loadedBlockCounts;
// Whether the document is what its file holds.
export var SHOWS_SAVED_CONTENT = settings.showsSavedContent;
// The model's tab distances and stop codes, which the layout function of the print page takes too.
export var TAB_LAYOUT_RULES = settings.tabLayout;
// The width of the document's text in points, from margin to margin.
export var TEXT_WIDTH = settings.textWidth;
// The renderer's markup of the table the table command makes, by whether it has lines
// ("lined", "unlined"): one heading row of one empty cell, which the command repeats.
export var NEW_TABLES = settings.newTables;
// The renderer's markup of what the page's other commands insert: "emptyLine" (the paragraph
// that a paragraph stating nothing reads as, in the document's font), "pageBreak", a paragraph
// holding a "field", a "picture" or a "tab" element, and a "listItem" with its label. A command
// copies the element and sets its values on the copy, never into markup.
var NEW_BLOCKS = settings.newBlocks;
var newBlockParts = {};

// A copy of the element that `selector` finds in the renderer's markup of `name` (see
// NEW_BLOCKS); its first element without a selector.
export function newBlockElement(name, selector) {
  if (!newBlockParts[name]) {
    var template = document.createElement('template');
    template.innerHTML = NEW_BLOCKS[name];
    newBlockParts[name] = template.content;
  }
  var part = selector ? newBlockParts[name].querySelector(selector) : newBlockParts[name].firstElementChild;
  return part.cloneNode(true);
}

// How the renderer lays out and labels list items: { indentStep: the points an item stands in
// for its list and each level below the first, bullets: each bullet style's character, numbers:
// each numbering style's numerals (by CSS's counter names) and suffix }.
export var LIST_RULES = settings.lists;
// The file's code of each paragraph alignment, by the CSS text-align that shows it ("left",
// "center", "right", "justify").
export var ALIGNMENT_CODES = settings.alignments;
