// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFArchiveEntrySummary.h"
#include "core/model/UDFBackgroundImage.h"
#include "core/model/UDFBlock.h"
#include "core/model/UDFCarriedEntry.h"
#include "core/model/UDFDocumentPreservedElements.h"
#include "core/model/UDFDocumentStats.h"
#include "core/model/UDFFooter.h"
#include "core/model/UDFHeader.h"
#include "core/model/UDFPageFormat.h"
#include "core/model/UDFStyleDefinition.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

// One UYAP UDF document as a value: copying it copies the whole tree.
struct UDFDocument {
  QString formatID = QStringLiteral("1.8");
  UDFPageFormat pageFormat{};
  std::optional<UDFBackgroundImage> backgroundImage{};
  std::vector<UDFStyleDefinition> styles = UDFStyleDefinition::defaultStyles();
  QString elementsResolver = QStringLiteral("hvl-default");
  std::optional<UDFHeader> header{};
  std::vector<UDFBlock> blocks{};
  std::optional<UDFFooter> footer{};
  // Elements outside the content tree that the reader passes over, given back by a save.
  UDFDocumentPreservedElements preservedElements{};
  QMap<QString, QString> documentProperties{};
  // The content.xml text last read or produced for the current content.
  std::optional<QString> rawContentXML{};
  // The content.xml bytes as last read or saved; edits leave them as they were.
  std::optional<QByteArray> rawContentXMLData{};
  std::optional<QByteArray> signatureData{};
  std::vector<UDFArchiveEntrySummary> archiveEntries{};
  bool wasRawXMLFallback = false;
  // The container's entries besides its content.xml, in archive order, as their bytes: its
  // signatures, which a save writes back only over the content.xml bytes they cover, and the rest,
  // which every save writes back as they are.
  std::vector<UDFCarriedEntry> carriedEntries{};
  // The characters of the read content.xml's text pool that no element covers, in pool order. No
  // paragraph holds them: the page does not show them and a save does not write them.
  QString uncoveredText{};

  // The initializer: stores every value, except that an empty style list is replaced by
  // UDFStyleDefinition::defaultStyles().
  static UDFDocument make(QString formatID, UDFPageFormat pageFormat, std::optional<UDFBackgroundImage> backgroundImage,
                          std::vector<UDFStyleDefinition> styles, QString elementsResolver, std::optional<UDFHeader> header,
                          std::vector<UDFBlock> blocks, std::optional<UDFFooter> footer,
                          QMap<QString, QString> documentProperties = {}, std::optional<QString> rawContentXML = std::nullopt,
                          std::optional<QByteArray> rawContentXMLData = std::nullopt,
                          std::optional<QByteArray> signatureData = std::nullopt,
                          std::vector<UDFArchiveEntrySummary> archiveEntries = {}, bool wasRawXMLFallback = false);

  // The style that serves as the base font: the one named by `elementsResolver`, else
  // "hvl-default", else the first; a built-in Times New Roman 12 when there are none.
  UDFStyleDefinition defaultStyle() const;

  // Header (when not blank), body and footer (when not blank) as plain text.
  QString plainText() const;
  // The same with each list item led by its label and a blank ("1- Talep"), as a reader
  // copies the text: what the text export and `velkudf text` give.
  QString plainTextWithListLabels() const;
  // The document carries a signature entry; an empty one is a broken signature, still there.
  bool isSigned() const;
  UDFDocumentStats stats() const;

  bool operator==(const UDFDocument &other) const;
};
