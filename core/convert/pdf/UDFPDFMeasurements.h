// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// What the measuring page reports of a document's layout, in points from the top of the body flow.
struct UDFPDFMeasurements {
  struct Block {
    double top = 0.0; // border box
    double bottom = 0.0;
    double marginTop = 0.0;
    bool isParagraph = false;
  };
  // A line box, image or table row: a page may end above or below it, never across it.
  struct Span {
    double top = 0.0;
    double bottom = 0.0;
    bool isRow = false;
  };

  double bodyHeight = 0.0;
  double headerHeight = 0.0;
  double footerHeight = 0.0;
  std::vector<Block> blocks;  // the body's blocks in order
  std::vector<double> breaks; // tops of the body's page breaks, in order
  std::vector<Span> spans;

  // The measuring script's JSON text (UDFPrintPage::measureScript, in its units); nothing when it is
  // not of that form.
  static std::optional<UDFPDFMeasurements> fromJson(const QByteArray &json);
};
