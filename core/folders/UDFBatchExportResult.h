// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

// The outcome of one batch export: every collected file ends either among the written files
// or among the failures, so the two counts add up to `totalFiles`, unless the export was
// stopped before its last file.
struct UDFBatchExportResult {
  int totalFiles = 0;
  QStringList succeededURLs; // full paths of the files written, in processing order
  QStringList failures;      // "<source file name>: <description>", in processing order
  bool stopped = false;      // stopped by the user between two files

  bool operator==(const UDFBatchExportResult &) const = default;
};
