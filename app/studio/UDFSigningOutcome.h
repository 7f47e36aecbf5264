// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// How a signing ended: the sheet closes only on `signed`, stays for `cancelled` (the save
// panel was dismissed) and shows `errorText` for `failed`.
struct UDFSigningOutcome {
  enum class Kind { signedDocument, cancelled, failed };
  Kind kind = Kind::cancelled;
  QString errorText;

  static UDFSigningOutcome signedDocument() { return {Kind::signedDocument, {}}; }
  static UDFSigningOutcome cancelled() { return {Kind::cancelled, {}}; }
  static UDFSigningOutcome failed(const QString &text) { return {Kind::failed, text}; }
  bool operator==(const UDFSigningOutcome &) const = default;
};
