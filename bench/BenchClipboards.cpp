// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchClipboards.h"

#include "core/model/UDFDocument.h"
#include "core/render/UDFHTMLRenderer.h"

namespace BenchClipboards {
namespace {

// Word breaks its source lines at about this many characters.
constexpr qsizetype kSourceLine = 76;

// One decimal, and a point as separator whatever the locale: 12 becomes 12.0pt.
QString points(double value) { return QString::number(value, 'f', 1) + QStringLiteral("pt"); }

// Text as Word writes it: escaped, its source lines wrapped at a space.
QString wrapped(const QString &text) {
  // Escaping comes first: an entity holds no space, so a later line break cannot split one.
  QString out = text.toHtmlEscaped();
  for (qsizetype at = kSourceLine; at < out.size(); at += kSourceLine) {
    const qsizetype space = out.indexOf(u' ', at);
    if (space < 0) {
      break;
    }
    // A line break in place of a space keeps the length, so positions stay valid, and HTML reads
    // both as white space. With spaces at 80 and 160, the search goes from 76 to 80, then from 156
    // to 160.
    out[space] = u'\n';
    at = space;
  }
  return out;
}

// Only the attributes the run sets are written, and a run that sets none is bare text. Tags nest
// from the inside out as b, i, u, and the span goes around them.
QString runOf(const UDFTextRun &run) {
  QStringList css;
  if (run.family) {
    css << QStringLiteral("font-family:\"%1\",serif").arg(UDFHTMLRenderer::cleanedFontFamily(*run.family));
  }
  if (run.size) {
    css << QStringLiteral("font-size:") + points(*run.size);
  }
  if (run.foreground) {
    css << QStringLiteral("color:") + run.foreground->cssHex();
  }
  if (run.background) {
    css << QStringLiteral("background:") + run.background->cssHex();
  }
  QString text = wrapped(run.text);
  if (run.bold) {
    text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
  }
  if (run.italic) {
    text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
  }
  if (run.underline) {
    text = QStringLiteral("<u>") + text + QStringLiteral("</u>");
  }
  return css.isEmpty() ? text : QStringLiteral("<span style='%1'>%2</span>").arg(css.join(u';'), text);
}

QString inlineOf(const UDFInlineNode &node) {
  switch (node.kind()) {
  case UDFInlineNode::Kind::text:
    return runOf(*node.asText());
  case UDFInlineNode::Kind::tab:
    return QStringLiteral("<span style='mso-tab-count:1'>&nbsp;&nbsp;&nbsp; </span>");
  case UDFInlineNode::Kind::space:
  case UDFInlineNode::Kind::field:
    // A field leaves only its plain text, escaped like a run.
    return wrapped(node.plainText());
  case UDFInlineNode::Kind::image: {
    const UDFInlineImage &image = *node.asImage();
    // A CSS pixel is 0.75 points: the default 120 becomes 160, and 100 becomes 133 with the
    // fraction cut. The Base64 goes in with the last arg call, so no later one searches it.
    return QStringLiteral("<img width=%1 height=%2 src=\"data:%3;base64,%4\">")
        .arg(int(image.width.value_or(120) / 0.75))
        .arg(int(image.height.value_or(120) / 0.75))
        .arg(image.mimeType, image.base64Data);
  }
  }
  return {};
}

QString paragraphOf(const UDFParagraph &p) {
  QStringList css{QStringLiteral("text-align:") + p.alignment.cssTextAlign()};
  if (!p.tabSet.empty()) {
    QStringList stops;
    for (const UDFTabStop &stop : p.tabSet) {
      // The indent is added to each stop: position 72 with leftIndent 36 gives 108.0pt.
      stops << points(stop.position + p.leftIndent);
    }
    css << QStringLiteral("tab-stops:") + stops.join(u' ');
  }
  QString out = QStringLiteral("<p class=MsoNormal style='%1'>").arg(css.join(u';'));
  for (const UDFInlineNode &node : p.inlines) {
    out += inlineOf(node);
  }
  return out + QStringLiteral("<o:p></o:p></p>\n\n");
}

// Declared ahead because a cell holds blocks and a block can be a table, so tableOf and blocksOf
// call each other as deep as tables nest.
QString blocksOf(const std::vector<UDFBlock> &blocks);

QString tableOf(const UDFTable &table) {
  QString out = QStringLiteral("<table class=MsoTableGrid border=1 cellspacing=0 cellpadding=0 "
                               "style='border-collapse:collapse;border:none'>\n");
  for (const UDFTableRow &row : table.rows) {
    out += QStringLiteral(" <tr>\n");
    for (const UDFTableCell &cell : row.cells) {
      // 150 pixels and 112.5pt are the same width; every cell gets it, whatever the table's column
      // count.
      out += QStringLiteral("  <td width=150 valign=top style='width:112.5pt;border:solid windowtext 1.0pt;"
                            "padding:0cm 5.4pt 0cm 5.4pt'>\n") +
             blocksOf(cell.blocks) + QStringLiteral("  </td>\n");
    }
    out += QStringLiteral(" </tr>\n");
  }
  return out + QStringLiteral("</table>\n\n");
}

QString blocksOf(const std::vector<UDFBlock> &blocks) {
  QString out;
  for (const UDFBlock &block : blocks) {
    // A block that is neither paragraph nor table adds nothing.
    if (const UDFParagraph *p = block.asParagraph()) {
      out += paragraphOf(*p);
    } else if (const UDFTable *table = block.asTable()) {
      out += tableOf(*table);
    }
  }
  return out;
}

}

// The style sheet here gives MsoNormal its 12pt Times New Roman, which covers runs that set no
// font or size, and the html tag declares the o prefix that paragraphOf uses.
QString wordClipboardOf(const UDFDocument &document) {
  return QStringLiteral("Version:0.9\nStartHTML:0000000105\nEndHTML:0000000000\nStartFragment:0000000000\n"
                        "EndFragment:0000000000\n<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\n<head>\n"
                        "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\n<style>\n<!--\n"
                        "p.MsoNormal, li.MsoNormal, div.MsoNormal\n\t{margin:0cm;margin-bottom:.0001pt;font-size:12.0pt;"
                        "font-family:\"Times New Roman\",serif;}\n-->\n</style>\n</head>\n<body lang=TR>\n"
                        "<!--StartFragment-->\n") +
         blocksOf(document.blocks) + QStringLiteral("<!--EndFragment-->\n</body>\n</html>\n");
}

}
