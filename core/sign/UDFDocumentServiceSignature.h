// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The document service's signature check. It lives with the signature code; the rest of the
// service (open, save) is declared in core/format.

#include "core/model/UDFDocument.h"
#include "core/sign/UDFSignatureReport.h"

namespace UDFDocumentService {

// Verifies the document's stored signature over its stored content.xml bytes (else the UTF-8
// bytes of its raw content.xml text); the model itself is never serialised for the check.
// Never fails: every failure is a report.
UDFSignatureReport verifySignature(const UDFDocument &document);

}
