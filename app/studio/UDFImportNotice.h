// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/format/UDFImportWarning.h"
#include "kit/Localization/VelkLanguage.h"

#include <QString>
#include <QStringList>

#include <vector>

// What the window says when a file of another format has been imported: that it was, and, one
// line each, everything the import reported it could not carry over, so the user reads it
// with the document rather than finding it on the printed page.
namespace UDFImportNotice {

// "Imported dilekce.rtf as UYAP UDF", and with warnings a line for each, in the interface's
// language (a warning the core words only in Turkish is said in Turkish).
QString text(const QString &fileName, const std::vector<UDFImportWarning> &warnings, VelkLanguage language);

// Each warning's text in the interface's language, in the order of the warnings.
QStringList lines(const std::vector<UDFImportWarning> &warnings, VelkLanguage language);

// The heading under which the window tells the warnings again: "Not carried over from dilekce.rtf".
QString heading(const QString &fileName, VelkLanguage language);

}
