// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/UDFConversionError.h"
#include "core/format/UDFDocumentService.h"

#include <QString>

#include <optional>

// Why an input file gave a command nothing to work on. A script that runs over many files must
// tell which one failed, so the error exit names the file as a failed write names its output.
struct VelkCLIInputFailure {
  // The system's reason when the file could not be read; otherwise what the core found it holds.
  QString reason;
  bool unreadable = false;

  static VelkCLIInputFailure unreadableBecause(QString reason);
  static VelkCLIInputFailure refusedBecause(QString reason);
  static VelkCLIInputFailure of(const UDFDocumentOpenError &error);
  // Nothing when the failure lies not in the file but in the program (a missing module).
  static std::optional<VelkCLIInputFailure> of(const UDFConversionError &error);

  // "<path> okunamadı: <reason>" for a file that could not be read, worded as "<path>
  // kaydedilemedi: <reason>" is for one that could not be written; "<path>: <reason>" for one
  // whose content was refused, as the folder commands name each file they could not open.
  QString describe(const QString &path) const;
};
