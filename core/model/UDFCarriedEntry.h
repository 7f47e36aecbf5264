// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

// An entry of the container that a save does not write itself: the court's editor adds a
// properties file with the document's UYAP verification code, some files an info entry, others
// pictures or signatures of their own. A save writes it back under its name with these very bytes.
struct UDFCarriedEntry {
  QString name{};
  QByteArray data{};
  // It stood before content.xml in the file it was read from; the others stood after it.
  bool beforeContent = false;

  // Names compare exactly: they are the archive's own bytes, not text for a reader.
  bool operator==(const UDFCarriedEntry &other) const = default;
};
