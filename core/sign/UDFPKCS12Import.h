// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/sign/UDFSigningError.h"
#include "core/sign/UDFSigningIdentity.h"

#include <QByteArrayView>
#include <QString>

namespace UDFPKCS12Import {

// Opens a PKCS#12 file (".p12", ".pfx") with its pass phrase. Files protected with RC2 or
// 3DES by older tools open too. The pass phrase is cleansed from memory after use and never
// appears in an error.
UDFResult<UDFPKCS12Contents, UDFSigningError> import(QByteArrayView data, const QString &password);

}
