// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFARGBColor.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>

// The character formatting that the paragraph styles of word/styles.xml give their text
// ("Heading 1" and table headings are bold through their style, not through their runs).
namespace UDFDocxStyles {

struct RunFormat {
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strike;
  std::optional<QString> family;
  std::optional<double> size;
  std::optional<UDFARGBColor> colour;
};

// Keyed by style id, each with what it inherits through `w:basedOn` filled in. Empty for a
// missing or unreadable part; a part with a document type declaration is not read.
using Formats = QHash<QString, RunFormat>;

Formats parse(QByteArrayView stylesXML);

}
