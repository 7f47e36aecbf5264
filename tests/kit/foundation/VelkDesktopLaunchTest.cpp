// SPDX-License-Identifier: LicenseRef-Proprietary
// The desktop's opener as a script on PATH that ends as a real xdg-open does when no application
// handles the address (status 3) or when one took it (0), and no opener at all.
#include "kit/foundation/VelkDesktopLaunch.h"
#include "kit/foundation/VelkFileManagerReveal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <optional>

#include <gtest/gtest.h>

namespace {

// PATH holds only a folder with an xdg-open that ends with `status` (none: no opener at all)
// while the object lives.
class FakeOpener {
public:
  explicit FakeOpener(std::optional<int> status) : m_previousPath(qgetenv("PATH")) {
    if (status) {
      QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
      EXPECT_TRUE(script.open(QIODevice::WriteOnly));
      script.write("#!/bin/sh\necho \"$1\" >> \"${0%/*}/opened\"\nexit " + QByteArray::number(*status) + "\n");
      script.close();
      script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    qputenv("PATH", m_folder.path().toUtf8());
  }
  ~FakeOpener() { qputenv("PATH", m_previousPath); }

  QStringList opened() const {
    QFile log(m_folder.filePath(QStringLiteral("opened")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                         : QStringList();
  }

private:
  QTemporaryDir m_folder;
  QByteArray m_previousPath;
};

}

TEST(DesktopLaunch_openUrl, saysWhenNothingAnswered) {
  const QUrl page(QStringLiteral("https://example.org/geri-bildirim?os=Linux"));
  const struct {
    const char *what;
    std::optional<int> status;
    bool answered;
  } cases[] = {
      {"an application took it", 0, true},
      {"no application for it", 3, false},
      {"the opener failed", 4, false},
      {"no opener at all", std::nullopt, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    FakeOpener opener(c.status);
    int unanswered = 0;
    VelkDesktopLaunch::openUrl(page, [&] { ++unanswered; });
    if (c.status) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !opener.opened().isEmpty(); }, 10000));
      EXPECT_EQ(opener.opened(), QStringList{page.toString(QUrl::FullyEncoded)});
    }
    const bool told = QTest::qWaitFor([&] { return unanswered > 0; }, c.answered ? 1000 : 10000);
    EXPECT_EQ(told, !c.answered);
    EXPECT_LE(unanswered, 1);
  }
}

// A folder to open goes to the opener, which tells when nothing answered.
TEST(DesktopLaunch_reveal, aFolderNobodyOpensIsSaidSo) {
  FakeOpener opener(3);
  QTemporaryDir folder;
  int unanswered = 0;
  VelkFileManagerReveal::openFolder(folder.path(), [&] { ++unanswered; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return unanswered == 1; }, 10000));
  EXPECT_EQ(opener.opened(), QStringList{QUrl::fromLocalFile(folder.path()).toString(QUrl::FullyEncoded)});
}
