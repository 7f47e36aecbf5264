// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"
#include "core/convert/UDFExportFormat.h"
#include "core/format/UDFImportedDocument.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

// What producing a format asks of the process (reading one asks nothing).
struct UDFFormatNeeds {
  // A QGuiApplication: Qt's rich-text engine and fonts.
  bool gui = false;
  // UDFWebEngineSetup::prepareProcess() before the application object exists.
  bool webEngine = false;
  // The application's main thread (the call waits in a local event loop or uses Gui objects).
  bool mainThread = false;
};

// The bytes of one file of the format; `title` names the document in HTML and PDF output.
using UDFExportFunction = UDFResult<QByteArray, UDFConversionError> (*)(const UDFDocument &document, const QString &title);
// The document, with what of the file it could not carry over.
using UDFImportFunction = UDFResult<UDFImportedDocument, UDFConversionError> (*)(const QByteArray &bytes);

// One format: every place that offers, names, reads or writes formats reads this row. Adding a
// format is one row plus its two functions.
struct UDFFormatRow {
  UDFExportFormat::Case id;
  // The format's raw value, as the export menu and stored settings know it.
  const char *rawValue;
  // The extension of written files, without the dot.
  const char *extension;
  // UTF-8, as the command-line tool names it.
  const char *displayName;
  // UTF-8: the format's name in the editor's export menu and file panels, in English and in
  // Turkish, without the extension.
  const char *englishTitle;
  const char *turkishTitle;
  // Space-separated lower-case words `velkudf export --to` accepts.
  const char *exportWords;
  // The words `velkudf batch-export --to` accepts; empty when batch export does not offer it.
  const char *batchWords;
  // Space-separated lower-case extensions read by `importFunction`; empty when not importable.
  const char *importExtensions;
  UDFImportFunction importFunction;
  UDFExportFunction exportFunction;
  UDFFormatNeeds exportNeeds;

  QStringList exportWordList() const;
  QStringList batchWordList() const;
  QStringList importExtensionList() const;
};

namespace UDFFormatTable {

// Every format, in the export menu's order.
std::span<const UDFFormatRow> rows();

const UDFFormatRow &row(UDFExportFormat format);

// The row whose export words (or batch words) hold `word`, compared exactly.
const UDFFormatRow *forExportWord(const QString &word);
const UDFFormatRow *forBatchWord(const QString &word);

// The row that reads files with `extension` (lower-cased, without the dot).
const UDFFormatRow *forImportExtension(const QString &extension);

// The open panel's name filter: every extension a row reads, "UDF / DOCX / … (*.udf *.docx …)".
QString importFilter();

// The scan panel's name filter: the kinds of scanned files the scan import reads, in the panel's
// order, "TIFF / PDF / … (*.tif *.tiff *.pdf …)".
QString scanFilter();

} // namespace UDFFormatTable
