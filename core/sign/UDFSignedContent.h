// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"
#include "core/sign/UDFSignatureReport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// What a document's signature covers, and the reports that need no check: on a document that has
// none, and on one a program cannot check. Nothing here needs OpenSSL, so that a program can
// answer for an unsigned document without loading the signature code.
namespace UDFSignedContent {

// The bytes a signature covers: the content.xml bytes as last read or saved, else the UTF-8
// bytes of the raw content.xml text; the model itself is never serialised for it.
std::optional<QByteArray> of(const UDFDocument &document);

// Whether there is a signature to check at all: a signature entry, even an empty one, which is
// a broken signature and no unsigned document.
bool isPresent(const std::optional<QByteArray> &signatureData);

// The SHA-256 of `content` in lower-case hexadecimal, as every report states it.
QString sha256Hex(QByteArrayView content);

// The report on `content` that carries no signature.
UDFSignatureReport unsignedReport(const std::optional<QByteArray> &content);

// The report of a program that cannot check signatures: an unsigned document reads as unsigned,
// a signed one as malformed with `reason` as its detail, never as sound.
UDFSignatureReport reportWithoutCheck(const UDFDocument &document, const QString &reason);
}
