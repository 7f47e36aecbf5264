// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFLineEndSpacesScript.h"

namespace UDFLineEndSpacesScript {

QString function() {
  // A paragraph is read as its text nodes in order; a picture or a list marker stands among them as
  // one piece that is not a space. All boxes are read before a node changes, so that the page is
  // laid out once.
  return QStringLiteral("function udfGatherLineEndSpaces(paragraphs) {\n"
                        "  var range = document.createRange(), drops = [];\n"
                        "  function piecesOf(element, out) {\n"
                        "    for (var c = element.firstChild; c; c = c.nextSibling) {\n"
                        "      if (c.nodeType === Node.TEXT_NODE) { if (c.length) out.push(c); }\n"
                        "      else if (c.nodeType !== Node.ELEMENT_NODE) continue;\n"
                        "      else if (c.tagName === 'IMG' || c.classList.contains('udf-list-marker')) out.push(c);\n"
                        "      else piecesOf(c, out);\n"
                        "    }\n"
                        "    return out;\n"
                        "  }\n"
                        "  function text(piece) { return piece.nodeType === Node.TEXT_NODE ? piece.data : '\\ufffc'; }\n"
                        "  function box(piece, offset) {\n"
                        "    if (piece.nodeType !== Node.TEXT_NODE) return piece.getBoundingClientRect();\n"
                        "    range.setStart(piece, offset);\n"
                        "    range.setEnd(piece, offset + 1);\n"
                        "    var boxes = range.getClientRects();\n"
                        "    return boxes.length ? boxes[0] : null;\n"
                        "  }\n"
                        "  for (var i = 0; i < paragraphs.length; ++i) {\n"
                        "    var pieces = piecesOf(paragraphs[i], []);\n"
                        "    for (var t = 0; t + 1 < pieces.length; ++t) {\n"
                        "      var first = text(pieces[t]);\n"
                        "      if (first[first.length - 1] !== ' ') continue;\n"
                        "      // The white space goes on over the blank pieces after this one and into the leading\n"
                        "      // spaces of the piece after them.\n"
                        "      var end = t + 1;\n"
                        "      while (end < pieces.length && /^ *$/.test(text(pieces[end]))) ++end;\n"
                        "      var next = end < pieces.length ? text(pieces[end]) : null;\n"
                        "      var leads = next !== null && next[0] === ' ';\n"
                        "      if (end === t + 1 && !leads) continue;\n"
                        "      var last = leads ? end : end - 1;\n"
                        "      var start = box(pieces[t], first.search(/ *$/));\n"
                        "      var after = next !== null ? box(pieces[end], next.search(/[^ ]/)) : null;\n"
                        "      // The white space ends a line when what follows it stands on a line below, or nothing does.\n"
                        "      if (start && (after === null || after.top >= start.top + start.height / 2)) {\n"
                        "        for (var d = t; d < last; ++d) drops.push(pieces[d]);\n"
                        "      }\n"
                        "      t = last - 1;\n"
                        "    }\n"
                        "  }\n"
                        "  drops.forEach(function (node) { node.data = node.data.replace(/ +$/, ''); });\n"
                        "}\n");
}

}
