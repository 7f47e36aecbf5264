// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/model/UDFPreservedAttributes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

struct UDFBlock;
struct UDFEditorLoadedPage;

// The editor page's snapshot: the blocks of its header, body and footer zones, as JSON.
// Fields keep their JSON types; values are neither clamped nor defaulted here (the codec
// maps them onto the document model).

struct UDFBridgeBlock;

// One run or inline object.
struct UDFBridgeInline {
  QString kind;
  std::optional<QString> text;
  std::optional<QString> family;
  std::optional<double> size;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strikethrough;
  std::optional<bool> isSubscript;
  std::optional<bool> isSuperscript;
  std::optional<QString> foreground;
  std::optional<QString> background;
  std::optional<QString> imageData;
  std::optional<QString> mimeType;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<QString> fieldName;
  std::optional<QString> fieldType;
  // The element's attributes that the model keeps unread, as the page was given them
  // (an array of [name, value] pairs): a tab's, a run's, a space's or a field's.
  std::optional<UDFPreservedAttributes> preservedAttributes{};
  // A run's style name, which the page does not show.
  std::optional<QString> resolver{};

  bool operator==(const UDFBridgeInline &) const = default;
};

struct UDFBridgeParagraph {
  std::optional<qint64> alignment;
  std::optional<double> leftIndent;
  std::optional<double> rightIndent;
  std::optional<double> firstLineIndent;
  std::optional<double> hanging;
  std::optional<double> lineSpacing;
  std::optional<double> spaceAbove;
  std::optional<double> spaceBelow;
  std::optional<bool> numbered;
  std::optional<QString> numberType;
  std::optional<bool> bulleted;
  std::optional<QString> bulletType;
  std::optional<qint64> listId;
  std::optional<qint64> listLevel;
  std::optional<QString> family;
  std::optional<double> size;
  // The stops as the file writes them ("position:alignment:leader", comma-separated).
  std::optional<QString> tabSet;
  std::vector<UDFBridgeInline> inlines;
  // What the page does not show: the style name and the attributes the model keeps unread.
  std::optional<QString> resolver{};
  std::optional<UDFPreservedAttributes> preservedAttributes{};
  // Where the file put the paragraph's line feed (UDFLineFeedPlacement's raw value), and where it
  // put none the digest of the paragraph (UDFLineFeedDigest).
  std::optional<QString> lineFeed{};
  std::optional<QString> lineFeedDigest{};

  bool operator==(const UDFBridgeParagraph &) const = default;
};

struct UDFBridgeTableCell {
  std::optional<qint64> colSpan;
  std::optional<qint64> rowSpan;
  std::optional<QString> verticalAlign;
  std::optional<QString> fillColor;
  std::optional<QString> border;
  std::optional<QString> borderStyle;
  std::optional<double> borderWidth;
  std::optional<QString> borderColor;
  std::optional<qint64> borderSpec;
  std::vector<UDFBridgeBlock> blocks;
  // The element's attributes that the model keeps unread, as the page was given them.
  std::optional<UDFPreservedAttributes> preservedAttributes{};

  bool operator==(const UDFBridgeTableCell &) const;
};

struct UDFBridgeTableRow {
  std::optional<QString> rowType;
  std::optional<double> height;
  std::vector<UDFBridgeTableCell> cells;
  // Last, so that rows written member by member before these were kept still read the same.
  std::optional<QString> rowName{};
  std::optional<QString> border{};
  std::optional<UDFPreservedAttributes> preservedAttributes{};

  bool operator==(const UDFBridgeTableRow &) const;
};

struct UDFBridgeTable {
  std::optional<QString> tableName;
  std::optional<qint64> columnCount;
  std::optional<std::vector<double>> columnSpans;
  std::optional<QString> border;
  std::vector<UDFBridgeTableRow> rows;
  std::optional<UDFPreservedAttributes> preservedAttributes{};

  bool operator==(const UDFBridgeTable &) const;
};

struct UDFBridgeBlock {
  QString kind;
  std::optional<UDFBridgeParagraph> paragraph;
  std::optional<UDFBridgeTable> table;
  // A block of kind "loaded" names a block the page left as it was loaded: its index in the
  // zone of the document the page was built from, and that block once the reader found it.
  // (The JSON may name several in a row by an index and a count; each is read as one block.)
  std::optional<qint64> loadedIndex{};
  std::shared_ptr<const UDFBlock> loadedBlock{};

  bool operator==(const UDFBridgeBlock &) const;
};

// Why a snapshot text could not be read, with the path of the offending value.
struct UDFSnapshotDecodeError {
  QString description;
  // The snapshot names blocks of a loaded page that cannot be found (another load, no such
  // block): the page must be asked for a snapshot that states every block.
  bool needsFullSnapshot{false};
  bool operator==(const UDFSnapshotDecodeError &) const = default;
};

struct UDFEditorSnapshotPayload {
  std::optional<std::vector<UDFBridgeBlock>> headerBlocks;
  std::vector<UDFBridgeBlock> bodyBlocks;
  std::optional<std::vector<UDFBridgeBlock>> footerBlocks;

  // Strict reading: a missing or null required key, or a value of the wrong JSON type
  // anywhere, fails the whole snapshot; unknown keys are ignored. Tables nested deeper
  // than the model allows fail too. Blocks of kind "loaded" are looked up in `loaded` when the
  // snapshot carries its stamp; in any other case they fail the snapshot.
  static UDFResult<UDFEditorSnapshotPayload, UDFSnapshotDecodeError> decode(const QByteArray &json,
                                                                            const UDFEditorLoadedPage *loaded = nullptr);
  // The same for the text as the page hands it over, without turning it into UTF-8 first.
  static UDFResult<UDFEditorSnapshotPayload, UDFSnapshotDecodeError> decode(QStringView json,
                                                                            const UDFEditorLoadedPage *loaded = nullptr);

  // The same keys; values not given are left out.
  QJsonObject toJson() const;
  QByteArray encode() const;

  bool operator==(const UDFEditorSnapshotPayload &) const = default;
};
