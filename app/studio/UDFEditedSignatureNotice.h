// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSignatureReport.h"
#include "kit/Localization/VelkLanguage.h"

#include <QString>

// What the window says of a signature that held for the saved file once the document on screen
// has changed since: the signature covers the saved version, and a save writes the file
// without it. The banner says it in one line, the inspector as a title over its explanation.
namespace UDFEditedSignatureNotice {

// Whether the notice stands in for the check's own verdict: the signature held, and the
// document has changes since it was opened or last saved. A signature that failed keeps its
// own warning, edited or not.
bool applies(const UDFSignatureReport &report, bool edited);

QString symbol();
QString bannerMessage(VelkLanguage language);
QString title(VelkLanguage language);
QString explanation(VelkLanguage language);

}
