// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/render/UDFEditorSnapshotPayload.h"

#include <array>
#include <optional>
#include <string_view>
#include <variant>

// One optional member of a snapshot record: the key the page writes it under and the member of
// the payload it lands in, whose type is its kind (a text, a number, a whole number, a flag or
// attribute pairs). Both snapshot readers and the payload's writer go by these tables; the members
// that give the tree its shape (kinds, a paragraph's inlines, a cell's blocks, a row's cells, a
// table's rows and column widths) each of them reads itself.
template <typename Record> struct UDFSnapshotField {
  using Member = std::variant<std::optional<QString> Record::*, std::optional<double> Record::*, std::optional<qint64> Record::*,
                              std::optional<bool> Record::*, std::optional<UDFPreservedAttributes> Record::*>;

  std::string_view key;
  Member member;
};

namespace UDFSnapshotFields {

inline constexpr std::array<UDFSnapshotField<UDFBridgeInline>, 19> inlineNode{{
    {"text", &UDFBridgeInline::text},
    {"family", &UDFBridgeInline::family},
    {"size", &UDFBridgeInline::size},
    {"bold", &UDFBridgeInline::bold},
    {"italic", &UDFBridgeInline::italic},
    {"underline", &UDFBridgeInline::underline},
    {"strikethrough", &UDFBridgeInline::strikethrough},
    {"isSubscript", &UDFBridgeInline::isSubscript},
    {"isSuperscript", &UDFBridgeInline::isSuperscript},
    {"foreground", &UDFBridgeInline::foreground},
    {"background", &UDFBridgeInline::background},
    {"imageData", &UDFBridgeInline::imageData},
    {"mimeType", &UDFBridgeInline::mimeType},
    {"width", &UDFBridgeInline::width},
    {"height", &UDFBridgeInline::height},
    {"fieldName", &UDFBridgeInline::fieldName},
    {"fieldType", &UDFBridgeInline::fieldType},
    {"preservedAttributes", &UDFBridgeInline::preservedAttributes},
    {"resolver", &UDFBridgeInline::resolver},
}};

inline constexpr std::array<UDFSnapshotField<UDFBridgeParagraph>, 21> paragraph{{
    {"alignment", &UDFBridgeParagraph::alignment},
    {"leftIndent", &UDFBridgeParagraph::leftIndent},
    {"rightIndent", &UDFBridgeParagraph::rightIndent},
    {"firstLineIndent", &UDFBridgeParagraph::firstLineIndent},
    {"hanging", &UDFBridgeParagraph::hanging},
    {"lineSpacing", &UDFBridgeParagraph::lineSpacing},
    {"spaceAbove", &UDFBridgeParagraph::spaceAbove},
    {"spaceBelow", &UDFBridgeParagraph::spaceBelow},
    {"numbered", &UDFBridgeParagraph::numbered},
    {"numberType", &UDFBridgeParagraph::numberType},
    {"bulleted", &UDFBridgeParagraph::bulleted},
    {"bulletType", &UDFBridgeParagraph::bulletType},
    {"listId", &UDFBridgeParagraph::listId},
    {"listLevel", &UDFBridgeParagraph::listLevel},
    {"family", &UDFBridgeParagraph::family},
    {"size", &UDFBridgeParagraph::size},
    {"tabSet", &UDFBridgeParagraph::tabSet},
    {"resolver", &UDFBridgeParagraph::resolver},
    {"preservedAttributes", &UDFBridgeParagraph::preservedAttributes},
    {"lineFeed", &UDFBridgeParagraph::lineFeed},
    {"lineFeedDigest", &UDFBridgeParagraph::lineFeedDigest},
}};

inline constexpr std::array<UDFSnapshotField<UDFBridgeTableCell>, 10> cell{{
    {"colSpan", &UDFBridgeTableCell::colSpan},
    {"rowSpan", &UDFBridgeTableCell::rowSpan},
    {"verticalAlign", &UDFBridgeTableCell::verticalAlign},
    {"fillColor", &UDFBridgeTableCell::fillColor},
    {"border", &UDFBridgeTableCell::border},
    {"borderStyle", &UDFBridgeTableCell::borderStyle},
    {"borderWidth", &UDFBridgeTableCell::borderWidth},
    {"borderColor", &UDFBridgeTableCell::borderColor},
    {"borderSpec", &UDFBridgeTableCell::borderSpec},
    {"preservedAttributes", &UDFBridgeTableCell::preservedAttributes},
}};

inline constexpr std::array<UDFSnapshotField<UDFBridgeTableRow>, 5> row{{
    {"rowName", &UDFBridgeTableRow::rowName},
    {"rowType", &UDFBridgeTableRow::rowType},
    {"height", &UDFBridgeTableRow::height},
    {"border", &UDFBridgeTableRow::border},
    {"preservedAttributes", &UDFBridgeTableRow::preservedAttributes},
}};

inline constexpr std::array<UDFSnapshotField<UDFBridgeTable>, 4> table{{
    {"tableName", &UDFBridgeTable::tableName},
    {"columnCount", &UDFBridgeTable::columnCount},
    {"border", &UDFBridgeTable::border},
    {"preservedAttributes", &UDFBridgeTable::preservedAttributes},
}};

}
