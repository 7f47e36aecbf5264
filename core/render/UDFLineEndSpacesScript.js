// The white space that ends a justified line, left to the one text run it ends in before a print
// page prints (see UDFLineEndSpacesScript.h): udfGatherLineEndSpaces(paragraphs). A plain script,
// as the print page runs it.
//
// A paragraph is read as its text nodes in order; a picture or a list marker stands among them as
// one piece that is not a space. All boxes are read before a node changes, so that the page is
// laid out once.
/* exported udfGatherLineEndSpaces */
function udfGatherLineEndSpaces(paragraphs) {
  var range = document.createRange(), drops = [];
  function piecesOf(element, out) {
    for (var c = element.firstChild; c; c = c.nextSibling) {
      if (c.nodeType === Node.TEXT_NODE) { if (c.length) out.push(c); }
      else if (c.nodeType !== Node.ELEMENT_NODE) continue;
      else if (c.tagName === 'IMG' || c.classList.contains('udf-list-marker')) out.push(c);
      else piecesOf(c, out);
    }
    return out;
  }
  function text(piece) { return piece.nodeType === Node.TEXT_NODE ? piece.data : '\ufffc'; }
  function box(piece, offset) {
    if (piece.nodeType !== Node.TEXT_NODE) return piece.getBoundingClientRect();
    range.setStart(piece, offset);
    range.setEnd(piece, offset + 1);
    var boxes = range.getClientRects();
    return boxes.length ? boxes[0] : null;
  }
  for (var i = 0; i < paragraphs.length; ++i) {
    var pieces = piecesOf(paragraphs[i], []);
    for (var t = 0; t + 1 < pieces.length; ++t) {
      var first = text(pieces[t]);
      if (first[first.length - 1] !== ' ') continue;
      // The white space goes on over the blank pieces after this one and into the leading
      // spaces of the piece after them.
      var end = t + 1;
      while (end < pieces.length && /^ *$/.test(text(pieces[end]))) ++end;
      var next = end < pieces.length ? text(pieces[end]) : null;
      var leads = next !== null && next[0] === ' ';
      if (end === t + 1 && !leads) continue;
      var last = leads ? end : end - 1;
      var start = box(pieces[t], first.search(/ *$/));
      var after = next !== null ? box(pieces[end], next.search(/[^ ]/)) : null;
      // The white space ends a line when what follows it stands on a line below, or nothing does.
      if (start && (after === null || after.top >= start.top + start.height / 2)) {
        for (var d = t; d < last; ++d) drops.push(pieces[d]);
      }
      t = last - 1;
    }
  }
  drops.forEach(function (node) { node.data = node.data.replace(/ +$/, ''); });
}
