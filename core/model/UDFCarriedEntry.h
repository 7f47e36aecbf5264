// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFArchiveEntrySummary.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// An entry of the container that a save does not write itself: the court's editor adds a
// properties file with the document's UYAP verification code, some files an info entry, others
// pictures or signatures of their own. A save writes it back under its name with these very bytes.
struct UDFCarriedEntry {
  QString name{};
  QByteArray data{};
  // It stood before content.xml in the file it was read from; the others stood after it.
  bool beforeContent = false;
  // How the container last read or written stored it: the size of its compressed bytes and the
  // CRC-32 of `data`, as the container's listing shows them.
  qint64 storedSize = 0;
  quint32 crc32 = 0;

  // For a lower-cased entry name: a signature is "sign.sgn" or any name ending in ".sgn" or
  // ".p7s".
  static bool isSignatureName(const QString &lowerName);
  bool isSignature() const;
  // The court's editor's properties file (documentproperties.xml and the like).
  bool holdsDocumentProperties() const;
  // The entry as the container's listing shows it.
  UDFArchiveEntrySummary summary() const;

  // Names compare exactly: they are the archive's own bytes, not text for a reader.
  bool operator==(const UDFCarriedEntry &other) const = default;
};
