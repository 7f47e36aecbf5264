// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

// What the window says of a save, with what became of the signature of the document written: a
// file that carried a signature and no longer does is never written without saying so.
namespace UDFSavedSignatureNotice {

enum class Outcome {
  // The document carried no signature.
  unsignedDocument,
  // The file written carries the signature (a copy of a document unchanged since it was signed).
  kept,
  // The document, changed since it was signed, was written over its signed file.
  removed,
  // The document, changed since it was signed, was written as a new file: the signed original is
  // left as it was.
  leftWithTheOriginal,
};

Outcome of(bool wasSigned, bool isSigned, bool overwroteTheSignedFile);

// "Saved: <file>", with what became of the signature when the document carried one.
QString text(const QString &fileName, Outcome outcome, VelkLanguage language);
// The outcome is one the user must read: the file written carries no signature any more.
bool warns(Outcome outcome);
// `text` followed by `more`, a sentence of its own.
QString followedBy(const QString &text, const QString &more);

}
