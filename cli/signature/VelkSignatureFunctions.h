// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "cli/commands/VelkCLISigning.h"
#include "core/model/UDFDocument.h"
#include "core/sign/UDFSignatureReport.h"

#include <QByteArray>
#include <QString>

#include <variant>

// What the signature module (velkudf's use of OpenSSL, libp11 and PC/SC: checking a stored
// signature and signing) offers the tool. Built from the same sources in the same build, so these
// C++ types cross unchanged; `interfaceVersion` and `projectVersion` refuse a module left over
// from another build.
struct VelkSignatureFunctions {
  int interfaceVersion;
  const char *projectVersion;
  // UDFDocumentService::verifySignature of the module.
  UDFSignatureReport (*verifySignature)(const UDFDocument &document);
  std::variant<VelkCLISigning::Signed, VelkCLISigning::Refusal> (*signWithPKCS12)(const UDFDocument &document,
                                                                                  const QByteArray &pkcs12,
                                                                                  const QString &passPhrase);
};

namespace VelkSignatureInterface {

// Raised whenever VelkSignatureFunctions changes.
inline constexpr int kVersion = 2;

// The C name of the module's one exported function, returning its VelkSignatureFunctions.
inline constexpr char kEntryName[] = "velkudf_signature_functions";
using Entry = const VelkSignatureFunctions *(*)();

}
