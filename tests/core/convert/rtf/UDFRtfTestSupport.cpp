// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/core/convert/rtf/UDFRtfTestSupport.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace UDFRtfTestSupport {

// Lets RTF conversion tests find the run behind a piece of text, build colours, read fixture files
// and flatten nested blocks into lines. The needle lookup turns text into a position and hands it
// to the index lookup, where a run's range is half-open: start 3 and length 2 cover 3 and 4, not
// 5.
std::optional<UDFStyledRun> runAt(const UDFStyledText &styled, qsizetype index) {
  for (const UDFStyledRun &run : styled.runs) {
    if (index >= run.start && index < run.start + run.length) {
      return run;
    }
  }
  return std::nullopt;
}

UDFStyledRun runAt(const UDFStyledText &styled, const QString &needle) {
  const qsizetype index = styled.string.indexOf(needle);
  EXPECT_GE(index, 0) << needle.toStdString() << " missing from " << styled.string.toStdString();
  const auto run = runAt(styled, index);
  EXPECT_TRUE(run.has_value()) << needle.toStdString() << " has no run";
  // EXPECT lets the function go on after a failure, so a missing run comes back as a default one.
  return run.value_or(UDFStyledRun{});
}

UDFStyledColor rgb(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0}; }

UDFStyledRun characterAttributes(UDFStyledRun run) {
  run.start = 0;
  run.length = 0;
  run.paragraphStyle.reset();
  return run;
}

QByteArray repositoryFile(const QString &relativePath) {
  const QByteArray bytes = TestPaths::readFile(TestPaths::sourceDir() + u'/' + relativePath);
  EXPECT_FALSE(bytes.isEmpty()) << relativePath.toStdString();
  return bytes;
}

std::vector<Line> linesOf(const std::vector<UDFBlock> &blocks) {
  std::vector<Line> lines;
  // The lambda gets itself as an argument to recurse into cells; the explicit return type is what
  // permits that call inside its own body.
  const auto collect = [&lines](const auto &self, const std::vector<UDFBlock> &from) -> void {
    for (const UDFBlock &block : from) {
      if (const UDFParagraph *p = block.asParagraph(); p != nullptr) {
        // Empty parts are kept: "a\n\nb" gives three lines, and an empty paragraph gives one empty
        // line.
        for (const QString &text : p->plainText().split(u'\n')) {
          lines.push_back({text, p});
        }
      } else if (const UDFTable *table = block.asTable(); table != nullptr) {
        for (const UDFTableRow &row : table->rows) {
          for (const UDFTableCell &cell : row.cells) {
            self(self, cell.blocks);
          }
        }
      }
    }
  };
  collect(collect, blocks);
  return lines;
}
}
