// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>

// One entry of the container as listed with a document.
struct UDFArchiveEntrySummary {
  QString name{};
  qint64 compressedSize = 0;
  qint64 uncompressedSize = 0;
  // The CRC-32 as exactly eight upper-case hexadecimal digits.
  QString crc32Hex = QStringLiteral("00000000");

  // The initializer: takes the CRC as a number and stores its "%08X" text.
  static UDFArchiveEntrySummary make(QString name, qint64 compressedSize, qint64 uncompressedSize, quint32 crc32);

  // An entry is identified by its name.
  const QString &id() const { return name; }

  bool operator==(const UDFArchiveEntrySummary &other) const;
};

// Combines the name (in NFC), both sizes and the CRC text, so that equal summaries hash alike.
size_t qHash(const UDFArchiveEntrySummary &summary, size_t seed = 0) noexcept;

template <> struct std::hash<UDFArchiveEntrySummary> {
  size_t operator()(const UDFArchiveEntrySummary &summary) const noexcept { return qHash(summary); }
};
