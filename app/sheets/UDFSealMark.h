// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFSignatureSeal.h"
#include "kit/Localization/VelkLanguage.h"

#include <QColor>
#include <QString>

// The mark beside a file in a list of files (the start page's recent documents, the case-folder
// hub's search cards). A green seal reads as "verified": a signed file gets it only once a check
// of its signature found it intact, the red warning when the check found otherwise, and a neutral
// mark until then; an unsigned file gets the plain document in the list's accent.
struct UDFSealMark {
  QString symbol;
  QColor color;
  UDFSignatureSeal seal = UDFSignatureSeal::unsignedFile;

  static UDFSealMark of(bool isSigned, UDFSignatureSeal seal, const QColor &accent);

  // What the mark says, for its tooltip and for screen readers; empty for an unsigned file.
  QString description(VelkLanguage language) const;
};
