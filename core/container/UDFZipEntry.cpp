// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipEntry.h"

#include "core/container/UDFZipArchive.h"

// Takes whatever the caller left out from the data itself. The defaults read m_data because the
// parameter has been moved from, which works only while m_data is declared before the size and CRC
// members.
UDFZipEntry::UDFZipEntry(QString name, QByteArray data, std::optional<qint64> compressedSize,
                         std::optional<qint64> uncompressedSize, std::optional<quint32> crc32, quint16 compressionMethod)
    : m_name(std::move(name)), m_data(std::move(data)), m_compressedSize(compressedSize.value_or(m_data.size())),
      m_uncompressedSize(uncompressedSize.value_or(m_data.size())), m_crc32(crc32 ? *crc32 : UDFZipArchive::computeCRC32(m_data)),
      m_compressionMethod(compressionMethod) {}
