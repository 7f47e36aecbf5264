// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "cli/signature/VelkSignatureFunctions.h"

#include <QString>

// The signature module, loaded on the first check of a stored signature or the first signing:
// velkudf links no OpenSSL, libp11 or PC/SC, so that every other command (and the check of an
// unsigned document) starts without them. The module lies beside the renderer module
// (VELKUDF_SIGNATURE_PATH: bin/velkudf finds lib/velkudf/velkudf-signature.so).
namespace VelkSignaturePart {

// Where the module is looked for: beside this executable, or beside a velkudf in `folder`.
QString modulePath();
QString modulePathFor(const QString &executableFolder);

// The module's functions, or the Turkish reason why the module could not be loaded.
UDFResult<const VelkSignatureFunctions *, QString> load();

// velkudf's signature check in the back-end table (UDFBackEnds), which the commands and the case
// folders call: an unsigned document is answered here, a signed one by the module; without the
// module a signed document reads as malformed with the reason, never as sound.
UDFSignatureReport verifyInModule(const UDFDocument &document);
}
