// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFFileFailureText.h"

#include "kit/Localization/VelkLocalizationStore.h"

#include <QFileInfo>

namespace UDFFileFailureText {
namespace {

QString quotedName(const QString &path) { return QStringLiteral("“") + QFileInfo(path).fileName() + QStringLiteral("”"); }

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

}
