// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFParagraph.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// What the reader of other programs' HTML takes from where the markup comes in: the values of
// what the markup does not state, and whether it is a clipboard's.
struct UDFHTMLReadOptions {
  // What every paragraph is where the markup states nothing: its font, line spacing and the space
  // above and below it. Alignment, indents and tab stops come from the markup alone.
  UDFParagraph paragraph;
  // The face of text whose markup states none, where it differs from the paragraph's font: the text
  // a paste goes into or after. The paragraph's family and size where unset.
  std::optional<QString> textFamily;
  std::optional<double> textSize;
  // The width of the text area in points, of which a table's percentages are shares.
  double textWidth = 0.0;
  // The id of the first list the markup holds; each further list takes the next, so that each
  // counts from 1.
  qint64 firstListId = 1;
  // A clipboard's markup, which the user copied from a program on this computer: only what stands
  // between its fragment marks when it has them, pictures named by a local file read from it,
  // and pictures named by any address taken from `clipboardPictures` when those are as many.
  bool clipboard = false;
  // The pictures the clipboard holds beside the markup, as files or data URLs hold them.
  std::vector<QByteArray> clipboardPictures;
};
