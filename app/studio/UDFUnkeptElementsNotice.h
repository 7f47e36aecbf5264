// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

#include <vector>

// What the studio says of a file that declares a document type and holds elements the editor
// does not read ("<data>", a data-bound form's values): a save cannot keep them, and the user
// hears so when the file opens and again when it is saved, instead of losing them unawares.
namespace UDFUnkeptElementsNotice {

// "<data>, <ek>" for the element names {"data", "ek"}.
QString elementList(const std::vector<QString> &names);

QString onOpening(const QString &fileName, const std::vector<QString> &names, VelkLanguage language);
QString onSaving(const QString &fileName, const std::vector<QString> &names, VelkLanguage language);

}
