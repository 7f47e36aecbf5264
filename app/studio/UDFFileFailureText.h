// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

struct UDFScanImportError;

// What the studio says when it could not write a file the user chose, or take one in: the file's
// name first, so that the user knows which place or file to choose again, then the reason.
namespace UDFFileFailureText {

// "Could not save “dilekce.udf”: <reason>" / "“dilekce.udf” kaydedilemedi: <reason>".
QString saving(const QString &path, const QString &reason, VelkLanguage language);
// "Could not export “dilekce.pdf”: <reason>" / "“dilekce.pdf” dışa aktarılamadı: <reason>".
QString exporting(const QString &path, const QString &reason, VelkLanguage language);
// A scan import that failed: "Could not import “tarama.png” as a scan: it is not a picture, a
// TIFF or a PDF" / "“tarama.png” tarama olarak içe aktarılamadı: bir görsel, TIFF ya da PDF
// değil". A file that could not be read gives the system's reason; the recognizer's own failure
// is no fault of the file and is told as the recognizer tells it.
QString importingScan(const QString &path, const UDFScanImportError &error, VelkLanguage language);

}
