// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkDesktopLaunch.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace VelkDesktopLaunch {

void openUrl(const QUrl &url, std::function<void()> onNoAnswer) {
  const auto tell = [onNoAnswer] {
    if (onNoAnswer) {
      onNoAnswer();
    }
  };
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    // Qt's services need a Gui application; a console program has no other way left.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (!gui || !QDesktopServices::openUrl(url)) {
      tell();
    }
    return;
  }
  // Not parented: a browser that xdg-open runs in its foreground must not end with this
  // program (a QProcess kills its child when it is destroyed).
  auto *process = new QProcess;
  process->setProgram(opener);
  process->setArguments({url.toString(QUrl::FullyEncoded)});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer started;
  started.start();
  QObject::connect(process, &QProcess::finished, process, [process, tell, started](int code, QProcess::ExitStatus status) {
    if ((status != QProcess::NormalExit || code != 0) && started.elapsed() < kAnswerWindowMs) {
      tell();
    }
    process->deleteLater();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      tell();
      process->deleteLater();
    }
  });
  process->start();
}

}
