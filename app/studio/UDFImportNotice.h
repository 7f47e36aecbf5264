// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/format/UDFImportWarning.h"
#include "kit/Localization/VelkLanguage.h"

#include <QString>

#include <vector>

// What the window says when a file of another format has been imported: that it was, and, one
// line each, everything the import reported it could not carry over, so the user reads it
// with the document rather than finding it on the printed page.
namespace UDFImportNotice {

// "Imported dilekce.rtf as UYAP UDF", and with warnings a line for each, in the interface's
// language (a warning the core words only in Turkish is said in Turkish).
QString text(const QString &fileName, const std::vector<UDFImportWarning> &warnings, VelkLanguage language);

}
