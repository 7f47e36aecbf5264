// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/container/UDFZipError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

// Builds a ZIP archive in memory one entry after another, so that a large part can be written in
// pieces and deflated as they come instead of being held whole beside its compressed form. The
// first failure is kept: later calls do nothing and finish() returns it. Single disk, no ZIP64;
// every entry is stamped with the local time at construction.
class UDFZipStreamWriter {
public:
  UDFZipStreamWriter();
  ~UDFZipStreamWriter();
  UDFZipStreamWriter(const UDFZipStreamWriter &) = delete;
  UDFZipStreamWriter &operator=(const UDFZipStreamWriter &) = delete;

  // A whole entry, deflated only when that makes it strictly smaller.
  void addEntry(const QString &name, QByteArrayView data);

  // An entry whose data follows in write() calls until endEntry(); always deflated.
  void beginEntry(const QString &name);
  void write(QByteArrayView piece);
  void endEntry();

  // What the entry closed last takes in the archive (its stored, perhaps deflated, byte count)
  // and its CRC-32, for a listing of what was written without reading it back.
  qint64 lastEntryStoredSize() const { return m_lastStoredSize; }
  quint32 lastEntryCRC() const { return m_lastCRC; }

  // The archive with its central directory; the writer is spent afterwards.
  UDFResult<QByteArray, UDFZipError> finish();

private:
  struct Deflation;

  bool startEntry(const QString &name, quint16 method);
  void closeEntry(quint32 crc, qint64 storedSize, qint64 size);
  void deflatePending(bool last);
  void fail(UDFZipError error);

  quint16 m_time = 0;
  quint16 m_date = 0;
  QByteArray m_archive;
  QByteArray m_directory;
  qint64 m_entryCount = 0;
  // The entry being written: where its local header starts, its name, its method.
  qint64 m_headerOffset = 0;
  QByteArray m_entryName;
  quint16 m_method = 0;
  // Data of the streamed entry not yet handed to zlib, its CRC and size so far.
  QByteArray m_pending;
  quint32 m_crc = 0;
  qint64 m_size = 0;
  std::unique_ptr<Deflation> m_deflation;
  qint64 m_lastStoredSize = 0;
  quint32 m_lastCRC = 0;
  std::optional<UDFZipError> m_failure;
};
