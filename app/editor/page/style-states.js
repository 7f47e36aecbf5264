// The states of the style commands (bold, italic, …) for the toolbar. The engine answers a
// command's state over a selection by walking every node the selection holds, reading the
// computed style of each, until it meets text that differs from the first node: over a long
// body in one style (no text struck through, none lowered or raised) that is seconds per
// command, and the selection message asks six. After Select All of 20,000 paragraphs that kept
// the page from answering keys for seconds, also well after a copy of it had ended.
//
// A command's state is on only where the first node and every piece of text selected have the
// style: a piece of selected text the engine reads, shown without the style, answers off as the
// engine would. Only a selection whose text begins with the style is left to the engine.

// For each command, whether the computed style of the element holding a text shows without the
// command's style, read as the engine reads it; an answer it cannot be sure of is no.
var SHOWN_WITHOUT = {
  bold: function (style) { return parseFloat(style.fontWeight) < 600; },
  italic: function (style) { return style.fontStyle === 'normal'; },
  underline: function (style) { return hasNoDecoration(style, 'underline'); },
  strikeThrough: function (style) { return hasNoDecoration(style, 'line-through'); },
  subscript: isOnBaseline,
  superscript: isOnBaseline
};

// The decorations in effect include those of the ancestors, as the engine reads them.
function hasNoDecoration(style, line) {
  var inEffect = style.getPropertyValue('-webkit-text-decorations-in-effect');
  return typeof inEffect === 'string' && inEffect.length > 0 && inEffect.split(' ').indexOf(line) < 0;
}

// The engine takes text inside a sub or sup element for lowered or raised whatever its style.
function isOnBaseline(style, element) {
  return style.verticalAlign === 'baseline' && element.closest('sub, sup') === null;
}

// How many text nodes from the selection's start are looked at for the first piece of text
// the engine reads: a start before a list's labels, fields or tab boxes passes over a few.
var TEXTS_LOOKED_AT = 64;

function isReadByEngine(text, range) {
  var element = text.parentElement;
  if (element === null || !element.isContentEditable || !range.intersectsNode(text)) {
    return false;
  }
  var from = text === range.startContainer ? range.startOffset : 0;
  var to = text === range.endContainer ? range.endOffset : text.length;
  return /\S/.test(text.nodeValue.slice(from, to)) && element.getClientRects().length > 0;
}

// The first text of `range` holding a character the engine lays out and reads; null when none
// is found near the start.
function firstSelectedText(range) {
  var walker = document.createTreeWalker(range.commonAncestorContainer, NodeFilter.SHOW_TEXT);
  var start = range.startContainer;
  walker.currentNode = start.nodeType === 3 ? start : (start.childNodes[range.startOffset] || start);
  var text = walker.currentNode.nodeType === 3 ? walker.currentNode : walker.nextNode();
  for (var looked = 0; text !== null && looked < TEXTS_LOOKED_AT; looked++, text = walker.nextNode()) {
    if (range.comparePoint(text, 0) > 0 && !range.intersectsNode(text)) {
      return null;
    }
    if (isReadByEngine(text, range)) {
      return text;
    }
  }
  return null;
}

// The engine's states of `commands` (pairs of a name and the engine's command) for the
// selection, by name.
export function selectionStyleStates(commands) {
  var selection = window.getSelection();
  var range = selection !== null && selection.rangeCount > 0 && !selection.isCollapsed ? selection.getRangeAt(0) : null;
  var text = range !== null ? firstSelectedText(range) : null;
  var style = text !== null ? window.getComputedStyle(text.parentElement) : null;
  var states = {};
  commands.forEach(function (pair) {
    var shownWithout = SHOWN_WITHOUT[pair[1]];
    states[pair[0]] = style !== null && shownWithout && shownWithout(style, text.parentElement) ? false :
      document.queryCommandState(pair[1]);
  });
  return states;
}
