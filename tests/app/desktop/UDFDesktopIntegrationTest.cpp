// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentService.h"
#include "tests/app/desktop/DesktopRunSupport.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace DesktopRunSupport;

// A fresh installation under `folderName`.
struct InstalledPrefix {
  explicit InstalledPrefix(const QString &folderName) : folderName(folderName) {}
  // The members are initialised in the order they are declared, and each builds on those before
  // it: prefix needs root and folderName, install needs prefix. Moving one up would have it read a
  // member not yet constructed. root removes the whole installation when the struct goes out of
  // scope.
  QString folderName;
  QTemporaryDir root;
  QString prefix = root.path() + QLatin1Char('/') + folderName;
  // The installation runs while the struct is constructed. A failure is only kept here, so each
  // test asserts install.exitCode before it looks at any installed file.
  ToolRun install = run(QStringLiteral("cmake"),
                        {QStringLiteral("--install"), TestPaths::binaryDir(), QStringLiteral("--prefix"), prefix});
  QString share = prefix + QStringLiteral("/share");
};
}

TEST(UDFDesktopIntegration, InstallsTheProgramsTheEntryTheFileTypeAndTheIcons) {
  // A prefix whose name needs quoting in the desktop entry.
  InstalledPrefix installed(QStringLiteral("pre fix"));
  ASSERT_EQ(installed.install.exitCode, 0) << installed.install.err.toStdString();
  for (const QString &relative :
       {QStringLiteral("bin/VelkUDF"), QStringLiteral("bin/velkudf"), QStringLiteral("share/applications/velkudf.desktop"),
        QStringLiteral("share/mime/packages/velkudf.xml"), QStringLiteral("share/icons/hicolor/48x48/apps/velkudf.png"),
        QStringLiteral("share/icons/hicolor/256x256/apps/velkudf.png")}) {
    EXPECT_TRUE(QFile::exists(installed.prefix + QLatin1Char('/') + relative)) << relative.toStdString();
  }
  const QString entry = readText(installed.share + QStringLiteral("/applications/velkudf.desktop"));
  // The leading line feed ties the match to the start of a line, so that a TryExec key cannot
  // satisfy it. With the prefix "/tmp/a/pre fix" the line must read Exec="/tmp/a/pre
  // fix/bin/VelkUDF" %F; without the quotes the blank would end the program's path at
  // "/tmp/a/pre".
  EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"") + installed.prefix + QStringLiteral("/bin/VelkUDF\" %F\n")))
      << entry.toStdString();
  // The validator is optional: without it the checks above still count and the test is not
  // skipped.
  if (haveTools({QStringLiteral("desktop-file-validate")})) {
    const ToolRun validate = run(QStringLiteral("desktop-file-validate"),
                                 {installed.share + QStringLiteral("/applications/velkudf.desktop")});
    EXPECT_EQ(validate.exitCode, 0) << validate.out.toStdString() << validate.err.toStdString();
  }
}

TEST(UDFDesktopIntegration, TheFileTypeAndTheDefaultApplicationRegisterUnderATemporaryHome) {
  if (!haveTools({QStringLiteral("update-mime-database"), QStringLiteral("xdg-mime")})) {
    GTEST_SKIP() << "shared-mime-info or xdg-utils missing";
  }
  // xdg-mime splits XDG_DATA_DIRS at blanks, so this prefix has none.
  InstalledPrefix installed(QStringLiteral("prefix"));
  ASSERT_EQ(installed.install.exitCode, 0) << installed.install.err.toStdString();
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // xdg-mime writes the default application into the user's configuration, so the home and both
  // XDG directories are moved to keep the test out of the developer's own settings.
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
  // Replaces the system's data directories instead of adding to them, so an entry or a type
  // already installed on the machine cannot make the test pass.
  environment.insert(QStringLiteral("XDG_DATA_DIRS"), installed.share);
  // Has to run before globs2 is read: this tool generates that file from the installed
  // packages/velkudf.xml.
  const ToolRun database = run(QStringLiteral("update-mime-database"), {installed.share + QStringLiteral("/mime")}, environment);
  ASSERT_EQ(database.exitCode, 0) << database.err.toStdString();
  // Lines of globs2 start with a weight, as in "50:application/x-uyap-udf:*.udf"; the match leaves
  // the weight out.
  EXPECT_TRUE(
      readText(installed.share + QStringLiteral("/mime/globs2")).contains(QStringLiteral("application/x-uyap-udf:*.udf")));
  const ToolRun makeDefault = run(
      QStringLiteral("xdg-mime"),
      {QStringLiteral("default"), QStringLiteral("velkudf.desktop"), QStringLiteral("application/x-uyap-udf")}, environment);
  ASSERT_EQ(makeDefault.exitCode, 0) << makeDefault.err.toStdString();
  // Asked in the same environment as the registration, or the answer would come from another
  // configuration.
  const ToolRun query = run(QStringLiteral("xdg-mime"),
                            {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/x-uyap-udf")},
                            environment);
  EXPECT_EQ(query.out.trimmed(), QStringLiteral("velkudf.desktop"));
}

// The built program under a virtual X server: a real sample opened from the command line,
// text typed into the page, saved with the keyboard; the file is then read back by the core
// and checked by unzip.
TEST(UDFDesktopIntegration, TheEditorOpensEditsAndSavesARealSample) {
  VELK_NEEDS_SAMPLES();
  if (!haveTools(
          {QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("dbus-run-session"), QStringLiteral("unzip")})) {
    GTEST_SKIP() << "Xvfb, xdotool, dbus-run-session or unzip missing";
  }
  QTemporaryDir work;
  const QString file = work.path() + QStringLiteral("/cover-letter.udf");
  const QString second = work.path() + QStringLiteral("/fee-letter.udf");
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("cover-letter.udf")), file));
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("fee-letter.udf")), second));
  // QFile::copy takes over the sample's permissions, and a read-only sample would give a copy the
  // editor cannot save. The second file is only opened, so it is left as copied.
  QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Also decides where the editor writes its log, which is read from this directory at the end.
  environment.insert(QStringLiteral("XDG_DATA_HOME"), work.path() + QStringLiteral("/data"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.path() + QStringLiteral("/config"));
  // An inherited platform such as "offscreen" would keep the window off the virtual X server.
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  // The script gets the program and both files; the whole run, both starts included, has 240000
  // ms, four minutes.
  const ToolRun editor = run(QStringLiteral("dbus-run-session"),
                             {QStringLiteral("--"),
                              TestPaths::sourceDir() + QStringLiteral("/tests/app/desktop/edit-save-under-xvfb.sh"),
                              TestPaths::binaryDir() + QStringLiteral("/bin/VelkUDF"), file, second},
                             environment, 240000);
  ASSERT_EQ(editor.exitCode, 0) << editor.out.toStdString() << editor.err.toStdString();
  EXPECT_TRUE(editor.out.contains(QStringLiteral("second start exited with 0"))) << editor.out.toStdString();

  auto reopened = UDFDocumentService::openFile(file);
  ASSERT_TRUE(reopened.ok());
  EXPECT_TRUE(reopened.value().plainText().contains(QStringLiteral("ZZEDIT"))) << reopened.value().plainText().toStdString();
  // Text of the sample itself, so a save that kept only the typed word would fail here.
  EXPECT_TRUE(reopened.value().plainText().contains(QStringLiteral("ADALET BAKANLIĞI")));
  // unzip -t checks every entry against its stored checksum, a reading of the container that does
  // not depend on the core's own.
  EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-t"), file}).exitCode, 0);
  // The second start handed its file to the first instance, which opened it.
  const QString log = readText(work.path() + QStringLiteral("/data/Quorvane/VelkUDF/logs/velkudf.log"));
  EXPECT_TRUE(log.contains(QStringLiteral("Opened fee-letter.udf"))) << log.toStdString();
}
