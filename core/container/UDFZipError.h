// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The one error of the ZIP reader and writer. `detail` holds the case's payload: a detail text for
// invalidArchive and archiveTooLarge, the entry name for every other case; unsupportedCompression
// also carries the method.
struct UDFZipError {
  enum class Code {
    invalidArchive,
    unsafeEntryPath,
    symlinkNotAllowed,
    unsupportedCompression,
    crcMismatch,
    decompressionFailed,
    compressionFailed,
    archiveTooLarge,
  };

  Code code = Code::invalidArchive;
  QString detail;
  quint16 method = 0;

  static UDFZipError invalidArchive(QString detail) { return {Code::invalidArchive, std::move(detail)}; }
  static UDFZipError unsafeEntryPath(QString name) { return {Code::unsafeEntryPath, std::move(name)}; }
  static UDFZipError symlinkNotAllowed(QString name) { return {Code::symlinkNotAllowed, std::move(name)}; }
  static UDFZipError unsupportedCompression(quint16 method, QString name) {
    return {Code::unsupportedCompression, std::move(name), method};
  }
  static UDFZipError crcMismatch(QString name) { return {Code::crcMismatch, std::move(name)}; }
  static UDFZipError decompressionFailed(QString name) { return {Code::decompressionFailed, std::move(name)}; }
  static UDFZipError compressionFailed(QString name) { return {Code::compressionFailed, std::move(name)}; }
  static UDFZipError archiveTooLarge(QString detail) { return {Code::archiveTooLarge, std::move(detail)}; }

  // The text shown to the user: a fixed Turkish prefix, then the payload.
  QString describe() const;

  bool operator==(const UDFZipError &) const = default;
};
