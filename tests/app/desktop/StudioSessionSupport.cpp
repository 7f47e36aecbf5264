// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/desktop/StudioSessionSupport.h"

#include "tests/support/TestPaths.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Debian's interpreter, which the python3-gi and gir1.2-atspi-2.0 packages serve, before any
// other on the PATH.
QString pythonWithAtspi() {
  QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
  if (python.isEmpty()) {
    python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  }
  if (python.isEmpty()) {
    return {};
  }
  // The import is tried for real, since an interpreter may be there without the bindings. A
  // nonzero exit gives an empty string, and the PATH's python3 is not tried after a /usr/bin one
  // that fails.
  const DesktopRunSupport::ToolRun probe = DesktopRunSupport::run(
      python,
      {QStringLiteral("-c"), QStringLiteral("import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi")});
  return probe.exitCode == 0 ? python : QString();
}

}

// Stops at the first thing missing and leaves the reason in m_missing. After that m_python may be
// empty or the X server not running, so callers check missing() before they call drive().
StudioSession::StudioSession() {
  if (!DesktopRunSupport::haveTools(
          {QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("xclip"), QStringLiteral("dbus-run-session")})) {
    m_missing = QStringLiteral("Xvfb, xdotool, xclip or dbus-run-session missing");
    return;
  }
  m_python = pythonWithAtspi();
  if (m_python.isEmpty()) {
    m_missing = QStringLiteral("Python with AT-SPI (python3-gi, gir1.2-atspi-2.0) missing");
    return;
  }
  // Comes last, so that no X server is started on a machine where the run would be skipped anyway.
  if (!m_xvfb.start(1600, 1000)) {
    m_missing = QStringLiteral("Xvfb did not start");
  }
}

QString StudioSession::program() const { return TestPaths::binaryDir() + QStringLiteral("/bin/VelkUDF"); }

QString StudioSession::velkudf() const { return TestPaths::binaryDir() + QStringLiteral("/bin/velkudf"); }

QString StudioSession::log() const {
  // Follows from the XDG_DATA_HOME that drive() sets; the two have to change together.
  return DesktopRunSupport::readText(dataHome() + QStringLiteral("/Quorvane/VelkUDF/logs/velkudf.log"));
}

DesktopRunSupport::ToolRun StudioSession::drive(const QString &script, const QStringList &arguments, int timeoutMs) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_xvfb.display()));
  environment.insert(QStringLiteral("HOME"), home());
  environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/config"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/cache"));
  // An inherited value such as "offscreen" would keep the editor's window off the X server, where
  // xdotool looks for it.
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  // The drivers find controls by their English names; a Turkish desktop would show Turkish ones.
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  // LANGUAGE is a preference list of its own, which can still choose the translation when LC_ALL
  // and LANG are set.
  environment.remove(QStringLiteral("LANGUAGE"));
  environment.insert(QStringLiteral("STUDIO_DRIVER_PICTURES"), TestPaths::binaryDir() + QStringLiteral("/../screenshots"));
  // For front_keys_end_to_end.py this is "front_keys_end_to_end-failure".
  environment.insert(QStringLiteral("STUDIO_DRIVER_PICTURE_NAME"),
                     QFileInfo(script).completeBaseName() + QStringLiteral("-failure"));
  const QString path = TestPaths::sourceDir() + QStringLiteral("/tests/app/desktop/") + script;
  return DesktopRunSupport::run(QStringLiteral("dbus-run-session"), QStringList{QStringLiteral("--"), m_python, path} + arguments,
                                environment, timeoutMs);
}

QMap<QString, QString> StudioSession::shown(const QString &driverOutput) {
  QMap<QString, QString> values;
  const QString prefix = QStringLiteral("shown: ");
  for (const QString &line : driverOutput.split(QLatin1Char('\n'))) {
    if (!line.startsWith(prefix)) {
      continue;
    }
    // The first "=" splits the line, so a value may hold more of them. In "shown: toast=Saved" it
    // is at 12: the key is the 5 characters from 7, "toast", and the value starts at 13. A line
    // without "=" is passed over, and a key reported twice keeps its last value.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals > 0) {
      values.insert(line.mid(prefix.size(), equals - prefix.size()), line.mid(equals + 1).trimmed());
    }
  }
  return values;
}
