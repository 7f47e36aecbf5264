// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/identity/VelkAppBundleInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

// Gathers the names of the running program from QCoreApplication, or from /proc when no
// application object exists. An empty display name or name becomes an absent optional, so a caller
// can skip it by testing the optional alone, while the process name stays a plain string that may
// be empty.
std::optional<QString> nonEmpty(const QString &text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

QString runningProcessName() {
  if (QCoreApplication::instance() != nullptr) {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  }
  QFile comm(QStringLiteral("/proc/self/comm"));
  if (!comm.open(QIODevice::ReadOnly)) {
    return {};
  }
  // The kernel ends this text with a newline, which trimmed() removes, and cuts the name to 15
  // bytes.
  return QString::fromUtf8(comm.read(256)).trimmed();
}

std::optional<QString> reverseDnsIdentifier() {
  const QString domain = QCoreApplication::organizationDomain();
  const QString name = QCoreApplication::applicationName();
  if (domain.isEmpty() || name.isEmpty()) {
    return std::nullopt;
  }
  // Empty parts are skipped so that a stray dot leaves no gap: "quorvane.com." still gives
  // "com.quorvane".
  QStringList parts = domain.split(QLatin1Char('.'), Qt::SkipEmptyParts);
  std::reverse(parts.begin(), parts.end());
  parts.append(name.toLower());
  return parts.join(QLatin1Char('.'));
}

}

VelkAppBundleInfo VelkAppBundleInfo::fromRunningProcess() {
  VelkAppBundleInfo info;
  info.identifier = reverseDnsIdentifier();
  if (const QObject *app = QCoreApplication::instance()) {
    // Declared by QGuiApplication; a console program has none.
    const QVariant display = app->property("applicationDisplayName");
    // A missing property reads as an invalid QVariant, which fails this test and leaves the
    // display name absent.
    if (display.typeId() == QMetaType::QString) {
      info.displayName = nonEmpty(display.toString());
    }
  }
  info.name = nonEmpty(QCoreApplication::applicationName());
  info.processName = runningProcessName();
  return info;
}
