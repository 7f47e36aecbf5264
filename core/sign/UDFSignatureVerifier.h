// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSignatureReport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Checks the detached CMS signature (sign.sgn) of a UDF document over the exact bytes of its
// content.xml. Never throws: every failure becomes a report. Safe on any thread.
namespace UDFSignatureVerifier {

UDFSignatureReport verify(const std::optional<QByteArray> &contentXMLData, const std::optional<QByteArray> &signatureData);

// SHA-256 of `bytes` as 64 lower-case hexadecimal digits.
QString sha256HexString(QByteArrayView bytes);

}
