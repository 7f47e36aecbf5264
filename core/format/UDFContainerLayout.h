// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/container/UDFZipError.h"
#include "core/format/UDFWrittenContainer.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// What the entries of a UDF container are, and the container a save writes. The court's editor
// and other programs put more into a container than content.xml and its signature (the
// document's UYAP verification code, an author and a title, pictures): a save writes content.xml
// and gives every other entry back where it stood, under its name, with its bytes.
namespace UDFContainerLayout {

// For lower-cased entry names: a signature as UDFCarriedEntry::isSignatureName; the content is
// "content.xml" at the top or in a folder.
bool isSignatureName(const QString &lowerName);
bool isContentName(const QString &lowerName);

// Whether the document's signature entries still hold for `contentXML`: the document has its
// signature yet, and `contentXML` is exactly the content.xml bytes they were read with.
bool keepsSignatures(const UDFDocument &document, QByteArrayView contentXML);

// The container with `contentXML` as "content.xml" where the document's content.xml stood, and
// the document's carried entries before and after it as they stood. Its signature entries stay
// while `keepsSignatures`; `newSignature` replaces them all as "sign.sgn" where the first of them
// stood, else right after content.xml. Fails only as the ZIP writer fails.
UDFResult<UDFWrittenContainer, UDFZipError> write(const UDFDocument &document, QByteArrayView contentXML,
                                                  const std::optional<QByteArray> &newSignature = std::nullopt);

}
