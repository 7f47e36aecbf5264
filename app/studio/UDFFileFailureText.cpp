// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFFileFailureText.h"

#include "core/scan/values/UDFScanImportError.h"
#include "kit/Localization/VelkLocalizationStore.h"

#include <QFileInfo>

namespace UDFFileFailureText {
namespace {

QString quotedName(const QString &path) { return QStringLiteral("“") + QFileInfo(path).fileName() + QStringLiteral("”"); }

// What the file is not, or why it could not be read, in `language`.
QString scanReason(const UDFScanImportError &error, VelkLanguage language) {
  switch (error.code) {
  case UDFScanImportErrc::sourceUnreadable:
    return error.detail;
  case UDFScanImportErrc::pdfUnreadable:
    return velkText(QStringLiteral("the PDF cannot be opened or has no page"), QStringLiteral("PDF açılamıyor ya da sayfası yok"),
                    language);
  case UDFScanImportErrc::imageSourceUnreadable:
    return velkText(QStringLiteral("it is not a picture, a TIFF or a PDF"), QStringLiteral("bir görsel, TIFF ya da PDF değil"),
                    language);
  case UDFScanImportErrc::noPageImages:
    return velkText(QStringLiteral("none of its pages can be read as a picture"),
                    QStringLiteral("sayfalarının hiçbiri görüntü olarak okunamıyor"), language);
  case UDFScanImportErrc::recognitionFailed:
    break;
  }
  return error.describe();
}

}

QString saving(const QString &path, const QString &reason, VelkLanguage language) {
  const QString quoted = quotedName(path);
  return velkText(QStringLiteral("Could not save ") + quoted + QStringLiteral(": ") + reason,
                  quoted + QStringLiteral(" kaydedilemedi: ") + reason, language);
}

QString exporting(const QString &path, const QString &reason, VelkLanguage language) {
  const QString quoted = quotedName(path);
  return velkText(QStringLiteral("Could not export ") + quoted + QStringLiteral(": ") + reason,
                  quoted + QStringLiteral(" dışa aktarılamadı: ") + reason, language);
}

QString importingScan(const QString &path, const UDFScanImportError &error, VelkLanguage language) {
  if (error.code == UDFScanImportErrc::recognitionFailed) {
    return error.describe();
  }
  const QString quoted = quotedName(path);
  const QString reason = scanReason(error, language);
  return velkText(QStringLiteral("Could not import ") + quoted + QStringLiteral(" as a scan: ") + reason,
                  quoted + QStringLiteral(" tarama olarak içe aktarılamadı: ") + reason, language);
}

}
