// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/html/UDFHTMLReadOptions.h"
#include "core/convert/html/UDFHTMLReading.h"

#include <QString>
#include <QStringList>

#include <vector>

// Reading other programs' HTML as the import and as a paste read it, and what the tests compare
// of the blocks.
namespace HTMLReadingSupport {

// The options of an HTML file's import.
UDFHTMLReadOptions importOptions();
// The options of a clipboard's paste into a Times New Roman 12 paragraph.
UDFHTMLReadOptions clipboardOptions(std::vector<QByteArray> pictures = {});

UDFHTMLReading readAsImport(const QString &html);

// One line per block: a paragraph's text (tabs as "\t"), "[table]", "[page]".
QStringList linesOf(const std::vector<UDFBlock> &blocks);

// The paragraph's runs as "text{b i u s sub sup family size #colour ^#highlight}", only what is set
// beyond `family` and `size` given, a tab as "<tab>" with its lines, a picture as "<img w×h>".
QString runsOf(const UDFParagraph &paragraph, const QString &family = QStringLiteral("Times New Roman"), double size = 12.0);

// The paragraph's layout: "align left first hanging right above below spacing tabs list".
QString layoutOf(const UDFParagraph &paragraph);

// The paragraphs of the blocks, tables' cells' paragraphs left out.
std::vector<const UDFParagraph *> paragraphsOf(const std::vector<UDFBlock> &blocks);
std::vector<const UDFTable *> tablesOf(const std::vector<UDFBlock> &blocks);

// A PNG of `width` × `height` pixels.
QByteArray png(int width, int height);

}
