// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkLaunchAtLogin.h"
#include "kit/system/VelkAutostartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// These tests check that launch at login is switched on and off through a desktop entry on disk,
// and that the text of such an entry survives awkward input. The login tests all work on the one
// file named by entryPath(), so each that enables the entry ends by disabling it again. The
// AutostartEntry tests call the text and id builders directly. File content comes back through
// readFile, which gives empty bytes for a file it cannot open, so a missing entry shows up as a
// failed content check.
QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Exec line as written: a string value (backslashes escaped) holding quoted arguments.
QString execOf(const QString &path) {
  // Only the first Exec line is returned, cut after the five characters of "Exec=". The escapes
  // stay as they are in the file.
  for (const QByteArray &line : readFile(path).split('\n')) {
    if (line.startsWith("Exec=")) {
      return QString::fromUtf8(line.mid(5));
    }
  }
  return {};
}

TEST(LaunchAtLogin, login_entryLivesInTheConfigurationFolder) {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // Qt takes this location from XDG_CONFIG_HOME when that is set, so it has to point inside the
  // home folder as well.
  ASSERT_TRUE(config.startsWith(QDir::homePath())) << "the tests must run in their temporary home";
  const QString path = VelkLaunchAtLogin::entryPath();
  EXPECT_TRUE(path.startsWith(config + QStringLiteral("/autostart/com.quorvane."))) << path.toStdString();
  EXPECT_TRUE(path.endsWith(QStringLiteral(".desktop")));
}

TEST(LaunchAtLogin, login_enableWritesAnEntryAndDisableRemovesIt) {
  const QString path = VelkLaunchAtLogin::entryPath();
  // The result is ignored because there may be no entry yet.
  QFile::remove(path);
  EXPECT_FALSE(VelkLaunchAtLogin::isEnabled());
  ASSERT_TRUE(VelkLaunchAtLogin::setEnabled(true));
  EXPECT_TRUE(VelkLaunchAtLogin::isEnabled());
  const QByteArray text = readFile(path);
  EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n"));
  // The line breaks on both sides pin the whole line, so no arguments may follow the program. The
  // path is compared unescaped, which needs a test program whose path has nothing to escape.
  EXPECT_TRUE(text.contains("\nExec=\"" + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\"\n"));
  ASSERT_TRUE(VelkLaunchAtLogin::setEnabled(true));
  ASSERT_TRUE(VelkLaunchAtLogin::setEnabled(false));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(VelkLaunchAtLogin::isEnabled());
  // Disabling is also a success when there is no file left to remove.
  EXPECT_TRUE(VelkLaunchAtLogin::setEnabled(false));
}

TEST(LaunchAtLogin, login_entrySwitchedOffByTheDesktopCountsAsDisabled) {
  const QString path = VelkLaunchAtLogin::entryPath();
  ASSERT_TRUE(VelkLaunchAtLogin::setEnabled(true));
  for (const QByteArray &line : {QByteArray("Hidden=true\n"), QByteArray("X-GNOME-Autostart-enabled=false\n")}) {
    ASSERT_TRUE(VelkLaunchAtLogin::setEnabled(true));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(line);
    // Closing flushes the appended line, which isEnabled() has to find in the file.
    file.close();
    EXPECT_FALSE(VelkLaunchAtLogin::isEnabled()) << line.toStdString();
  }
  ASSERT_TRUE(VelkLaunchAtLogin::setEnabled(false));
}

TEST(AutostartEntry, login_programPathsStayOneQuotedArgument) {
  struct Case {
    QString program;
    QString exec;
  };
  // Two layers of escaping add up here. Quoting puts a backslash before a dollar sign, backtick,
  // quote or backslash, and the string value then doubles every backslash. So $ is written with
  // two backslashes before it, and a single backslash becomes four. A percent sign is doubled
  // because Exec would read %u as a field code.
  const Case cases[] = {
      {QStringLiteral("/opt/Velk UDF/velkudf"), QStringLiteral(R"("/opt/Velk UDF/velkudf")")},
      {QStringLiteral("/opt/a%u/b"), QStringLiteral(R"("/opt/a%%u/b")")},
      {QStringLiteral(R"(/opt/$HOME/`x`/"q"\)"), QStringLiteral(R"("/opt/\\$HOME/\\`x\\`/\\"q\\"\\\\")")},
  };
  QDir folder(QDir::homePath());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.program.toStdString());
    const QString path = folder.filePath(QStringLiteral("entry.desktop"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(VelkAutostartEntry::text(QStringLiteral("Velk"), c.program));
    file.close();
    EXPECT_EQ(readFile(path).count('\n'), 6);
    EXPECT_EQ(execOf(path), c.exec);
  }
  // Both arguments try to start a line of their own. The count stays at six and the entry stays
  // active, so neither the Hidden nor the second Exec became a line.
  const QByteArray broken = VelkAutostartEntry::text(QStringLiteral("a\nHidden=true"), QStringLiteral("/p\nExec=/bin/x"));
  EXPECT_EQ(broken.count('\n'), 6);
  EXPECT_TRUE(VelkAutostartEntry::isActive(broken));
}

TEST(AutostartEntry, login_fileIdKeepsOnlySafeCharacters) {
  EXPECT_EQ(VelkAutostartEntry::fileId(QStringLiteral("com.quorvane.velkudf")), QStringLiteral("com.quorvane.velkudf"));
  // Slashes and the space are dropped, and so are the dots left at the front, while the dots
  // inside the id above stay.
  EXPECT_EQ(VelkAutostartEntry::fileId(QStringLiteral("../../etc/x y")), QStringLiteral("etcxy"));
  EXPECT_EQ(VelkAutostartEntry::fileId(QString()), QString());
}

}
