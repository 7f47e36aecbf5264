// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFDesktopRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <qcoro/qcoroprocess.h>

#include <memory>

namespace {

constexpr int kToolTimeoutMs = 30000;

QString toolFailure(const QString &program, QProcess &process) {
  const QString errorText = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
  QString detail = program;
  if (process.exitStatus() != QProcess::NormalExit) {
    detail += QLatin1String(" crashed");
  } else {
    detail += QLatin1String(" exited with ") + QString::number(process.exitCode());
  }
  if (!errorText.isEmpty()) {
    detail += QLatin1String(": ") + errorText;
  }
  return detail;
}

// The user's own MIME database; the system's is rebuilt by the installation.
QString userMimeFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1String("/mime");
}

// Puts the installed package into the user's database; nothing on success.
std::optional<QString> copyPackageToUser(const QString &package) {
  const QString userPackage = userMimeFolder() + QLatin1String("/packages/") + UDFDesktopRegistration::mimePackageName();
  if (QFileInfo(package).canonicalFilePath() == QFileInfo(userPackage).canonicalFilePath()) {
    return std::nullopt;
  }
  QDir().mkpath(QFileInfo(userPackage).path());
  QFile::remove(userPackage);
  if (!QFile::copy(package, userPackage)) {
    return QLatin1String("cannot write ") + userPackage;
  }
  return std::nullopt;
}

}

QCoro::Task<std::optional<QString>> UDFDesktopRegistration::runTool(QString program, QStringList arguments) {
  // A program that is not there would only be noticed when the start times out.
  const QString executable = QStandardPaths::findExecutable(program);
  if (executable.isEmpty()) {
    co_return program + QLatin1String(" could not be started: not found");
  }
  auto process = std::make_unique<QProcess>();
  process->setProgram(executable);
  process->setArguments(arguments);
  process->setStandardInputFile(QProcess::nullDevice());
  auto wrapped = qCoro(*process);
  const bool started = co_await wrapped.start();
  if (!started) {
    co_return program + QLatin1String(" could not be started: ") + process->errorString();
  }
  const bool finished = co_await wrapped.waitForFinished(kToolTimeoutMs);
  if (!finished) {
    process->kill();
    co_return program + QLatin1String(" did not finish");
  }
  if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
    co_return toolFailure(program, *process);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<UDFDesktopRegistration::Failure>> UDFDesktopRegistration::registerAsDefault() {
  const QString desktopEntry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopEntryName());
  const QString package = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QLatin1String("mime/packages/") + mimePackageName());
  if (desktopEntry.isEmpty() || package.isEmpty()) {
    co_return Failure{true, {}};
  }
  const std::optional<QString> copyFailure = copyPackageToUser(package);
  if (copyFailure) {
    co_return Failure{false, *copyFailure};
  }
  const QStringList rebuildArguments{userMimeFolder()};
  const std::optional<QString> rebuildFailure = co_await runTool(updateMimeDatabaseProgram, rebuildArguments);
  if (rebuildFailure) {
    co_return Failure{false, *rebuildFailure};
  }
  const QStringList defaultArguments{QString(QLatin1String("default")), desktopEntryName(), mimeType()};
  const std::optional<QString> defaultFailure = co_await runTool(xdgMimeProgram, defaultArguments);
  if (defaultFailure) {
    co_return Failure{false, *defaultFailure};
  }
  co_return std::nullopt;
}
