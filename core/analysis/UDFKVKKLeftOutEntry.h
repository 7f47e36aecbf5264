// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFCarriedEntry.h"

#include <QString>
#include <QStringList>

// An entry of a document's container that its masked copy leaves out, and what in it would
// give away whom or which document the copy is about. The copy is made to be handed out:
// the court's editor keeps the document's UYAP verification code in its properties, with which
// anyone can fetch the unmasked original from UYAP, and the signature names its signer.
struct UDFKVKKLeftOutEntry {
  enum class Kind {
    // sign.sgn and the like: the signer's certificate, name and identity number included.
    signature,
    // The court's editor's properties: the UYAP verification code and the registry number.
    documentProperties,
    // info.xml: author, date and title.
    documentInformation,
    // Anything else, which the scan does not read and so cannot vouch for.
    unchecked,
  };

  QString name{};
  Kind kind = Kind::unchecked;
  // The keys a properties or information entry holds, in the order they sort.
  QStringList keys{};

  static UDFKVKKLeftOutEntry of(const UDFCarriedEntry &entry);

  // What it holds, e.g. "UYAP doğrulama kodu, UYAP sicil numarası": known keys by what they
  // mean, others by their own names.
  QString holdingsTR() const;
  QString holdingsEN() const;
  // "documentproperties.xml (UYAP doğrulama kodu, UYAP sicil numarası)".
  QString lineTR() const { return name + QStringLiteral(" (") + holdingsTR() + QLatin1Char(')'); }
  QString lineEN() const { return name + QStringLiteral(" (") + holdingsEN() + QLatin1Char(')'); }

  bool operator==(const UDFKVKKLeftOutEntry &other) const = default;
};
