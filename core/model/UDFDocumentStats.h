// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

struct UDFDocument;

// Counts shown by the inspector, the recent-documents list and the command-line tool.
struct UDFDocumentStats {
  qint64 wordCount = 0;
  qint64 characterCount = 0;
  qint64 characterCountNoSpaces = 0;
  qint64 paragraphCount = 0;
  qint64 tableCount = 0;
  qint64 imageCount = 0;
  qint64 estimatedPageCount = 1;

  // Words and characters come from the document's plain text (characters are grapheme
  // clusters); paragraphs, tables and images are counted at any depth.
  static UDFDocumentStats of(const UDFDocument &document);

  bool operator==(const UDFDocumentStats &) const = default;
};
