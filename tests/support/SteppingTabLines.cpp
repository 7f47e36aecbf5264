// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/SteppingTabLines.h"

namespace SteppingTabLines {
namespace {

// Builds the table of sample lines, each a paragraph of a single text run whose tabs are
// characters within the text, paired with the words around the tabs and the movement expected of
// them. Without a third argument the paragraph has an empty tab set.
UDFParagraph paragraphOf(const QString &text, UDFAlignment alignment, std::vector<UDFTabStop> stops = {}) {
  UDFTextRun run;
  run.text = text;
  UDFParagraph paragraph;
  paragraph.inlines = {UDFInlineNode::text(run)};
  paragraph.alignment = alignment;
  paragraph.tabSet = std::move(stops);
  return paragraph;
}

}

// Each entry sets either step or lastTabEnd and leaves the other at 0. The two that use default
// stops count 72 points a tab: two tabs end at 144, three at 216. The tabs count must match the
// text.
const std::vector<Line> &lines() {
  static const std::vector<Line> all = {
      {"a label column without a tab set", paragraphOf(QStringLiteral("Adres\t\tKızılay"), UDFAlignment::left), 2,
       QStringLiteral("Adres"), QStringLiteral("Kızılay"), 0.0, 144.0},
      {"a label past its column's only stop",
       paragraphOf(QStringLiteral("Vergi Dairesi ve Sicil Numarası\tKadıköy"), UDFAlignment::left, {{60.0, 0, 0}}), 1,
       QStringLiteral("Numarası"), QStringLiteral("Kadıköy"), 5.0, 0.0},
      {"a justified signature led by tabs", paragraphOf(QStringLiteral("\t\t\tBilirkişi"), UDFAlignment::justify), 3, QString(),
       QStringLiteral("Bilirkişi"), 0.0, 216.0},
      {"a right-aligned signature led by tabs",
       paragraphOf(QStringLiteral("\t\t\t\t\t\tArabulucu [arabulucu]"), UDFAlignment::right), 6, QString(),
       QStringLiteral("Arabulucu"), 10.0, 0.0},
      {"a centred title after tabs",
       paragraphOf(QStringLiteral("Ek\t\tTUTANAK ÖZETİ"), UDFAlignment::center, {{100.0, 0, 0}, {200.0, 1, 0}}), 2,
       QStringLiteral("Ek"), QStringLiteral("TUTANAK"), 10.0, 0.0},
  };
  return all;
}

}
