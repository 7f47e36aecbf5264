// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One file entry read from an archive: an immutable value. `uncompressedSize` is the byte count
// actually produced and `crc32` the CRC computed over `data`, never what the archive declared.
class UDFZipEntry {
public:
  // An absent size defaults to the byte count of `data`, an absent CRC to the CRC-32 of `data`.
  UDFZipEntry(QString name, QByteArray data, std::optional<qint64> compressedSize = std::nullopt,
              std::optional<qint64> uncompressedSize = std::nullopt, std::optional<quint32> crc32 = std::nullopt,
              quint16 compressionMethod = 0);

  const QString &name() const { return m_name; }
  const QByteArray &data() const { return m_data; }
  qint64 compressedSize() const { return m_compressedSize; }
  qint64 uncompressedSize() const { return m_uncompressedSize; }
  quint32 crc32() const { return m_crc32; }
  quint16 compressionMethod() const { return m_compressionMethod; }

  bool operator==(const UDFZipEntry &) const = default;

private:
  QString m_name;
  QByteArray m_data;
  qint64 m_compressedSize;
  qint64 m_uncompressedSize;
  quint32 m_crc32;
  quint16 m_compressionMethod;
};
