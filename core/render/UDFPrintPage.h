// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

struct UDFDocument;
struct UDFFooter;

// The print form of a document. Printing lays every page out itself: a measuring page holds the
// body in one flow of the text width (with the header and footer beside it) so that the PDF
// export can find where pages end; the sheets page then draws each page as a sheet of the paper's
// size with the header, a window onto its slice of the body flow, and the footer with the page
// number. Both pages share one stylesheet and one script, so the flow lays out alike in both.
namespace UDFPrintPage {

// Where the zones of a sheet stand, in points from the sheet's edges.
struct Frame {
  double pageWidth = 0.0;
  double pageHeight = 0.0;
  // The margins beside the text.
  double textLeft = 0.0;
  double textRight = 0.0;
  double headerTop = 0.0;
  // From the sheet's bottom edge to the footer's last line.
  double footerBottom = 0.0;
};

// One printed page.
struct Sheet {
  int pageNumber = 1;
  bool showsHeader = false;
  // The window onto the body flow, in points from the sheet's top.
  double bodyTop = 0.0;
  double bodyHeight = 0.0;
  // Where the top of the first block's margin box stands in the window (negative once the
  // block began on an earlier page).
  double flowTop = 0.0;
  // The body blocks that show in the window.
  int firstBlock = 0;
  int blockCount = 0;
  // Where the window's top stands in the body flow, in points.
  double flowStart = 0.0;
  // The first block shows only the lines it had left (a paragraph that began on the page before);
  // the last only its lines above `splitAt` (a point of the body flow).
  bool firstIsTail = false;
  bool lastIsHead = false;
  double splitAt = 0.0;
};

// The fragments a document prints: its body blocks one by one, its header and its footer.
struct Content {
  QStringList bodyBlocks;
  QString header;
  QString footer;
  // Paragraphs that two pages share, by block: the lines of the first page and those of the second.
  QHash<int, QString> heads;
  QHash<int, QString> tails;
};

Content contentOf(const UDFDocument &document);

// The script of both pages, run as the page loads: it widens every tab box to reach its tab
// stop (UDFTabLayoutScript), measured from the paragraph's left edge, then gathers the white space
// that ends a justified line into one run (UDFLineEndSpacesScript).
QString pageScript();

// The measuring page: the body blocks from `firstBlock` up to `endBlock` in one flow (id "udf-body"),
// the header ("udf-header") and the footer with a page-number line of `sampleCount` in it
// ("udf-footer"), each as wide as the text between the frame's margins.
QString measuringPage(const UDFDocument &document, const Content &content, int firstBlock, int endBlock, const Frame &frame,
                      int sampleCount);

// A script for the loaded measuring page that returns its measurements as JSON text, in whole
// 64ths of a CSS pixel (the engine's own layout unit, so that nothing is lost to rounding):
// "body" (flow height), "blocks" ([top, bottom, margin-top, 1 for a paragraph] of each body
// block's border box),
// "breaks" (tops of the page breaks of the body), "lines" ([top, bottom] of every line box,
// image and table row that a page must not cut, rows marked by a third value 1), "header" and
// "footer" (heights).
QString measureScript();

// Points in one unit of measureScript's results.
inline constexpr double kPointsPerMeasureUnit = 0.75 / 64.0;

// A script for the loaded measuring page that splits body paragraphs between two lines: for
// each [block, y] of `cuts` (y in points of the body flow, on the first line that goes to the
// next page) it returns [head HTML, tail HTML, top of the tail in the flow] as JSON text.
QString splitScript(const QString &cutsJson);

// The page that prints `sheets` of a document of `pageCount` pages.
QString sheetsPage(const UDFDocument &document, const Content &content, const Frame &frame, const std::vector<Sheet> &sheets,
                   int pageCount);

// The footer's page-number text for `page` of `pageCount` ("" when the footer asks for none).
QString pageNumberText(const UDFFooter &footer, int page, int pageCount);

}
