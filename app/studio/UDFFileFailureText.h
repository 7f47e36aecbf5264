// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

// What the studio says when it could not write a file the user chose: the file's name first, so
// that the user knows which place to choose again, then the reason.
namespace UDFFileFailureText {

// "Could not save “dilekce.udf”: <reason>" / "“dilekce.udf” kaydedilemedi: <reason>".
QString saving(const QString &path, const QString &reason, VelkLanguage language);
// "Could not export “dilekce.pdf”: <reason>" / "“dilekce.pdf” dışa aktarılamadı: <reason>".
QString exporting(const QString &path, const QString &reason, VelkLanguage language);

}
