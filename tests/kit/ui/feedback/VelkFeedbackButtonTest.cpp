// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackButton.h"
#include "kit/feedback/VelkFeedbackService.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Catches what the button asks the desktop to open, so that no browser starts.
class UrlCatcher final : public QObject {
  Q_OBJECT
public:
  // Both schemes are caught, so an http address that got through would be counted here instead of
  // reaching the desktop. Qt calls the handler by its name, which is why open has to be a slot and
  // the class needs its moc output.
  UrlCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
  }
  // The handlers point at this object and are registered for the whole process, so they have to go
  // before it does.
  ~UrlCatcher() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  }
  // Collects addresses over the catcher's whole life. Tests compare running totals, and an
  // unchanged total means that nothing was opened in between.
  QList<QUrl> opened;
public Q_SLOTS:
  void open(const QUrl &url) { opened.append(url); }
};

const VelkAppVersion version{QStringLiteral("1.1.1"), QStringLiteral("111")};

}

// One catcher serves three buttons in turn. The first two open a page each, with the language
// choosing both the path and the texts, and the third has a refused base address, so the total has
// to stop at 2.
TEST(FeedbackButton_looks, openThePageInTheirLanguage) {
  UrlCatcher catcher;
  const QString base = QStringLiteral("https://feedback.test");
  VelkFeedbackButton compact(QStringLiteral("VelkUDF"), version, VelkFeedbackKind::feature, VelkLanguage::tr,
                             VelkFeedbackButtonStyle::compactIcon, base);
  compact.show();
  EXPECT_EQ(compact.button()->toolTip(), QStringLiteral("Sizi dinliyoruz — Hata bildir veya fikir paylaş"));
  EXPECT_EQ(compact.button()->accessibleName(), compact.button()->toolTip());
  EXPECT_EQ(compact.button()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(compact.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed) << "keeps its ideal size";
  // Inside the outline, away from the symbol.
  QTest::mouseClick(compact.button(), Qt::LeftButton, {}, QPoint(2, compact.button()->height() / 2));
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened[0].path(), QStringLiteral("/tr/geri-bildirim"));
  EXPECT_EQ(QUrlQuery(catcher.opened[0]).queryItemValue(QStringLiteral("type")), QStringLiteral("feature"));

  // The empty version string is deliberate: the resulting address must leave out its version item
  // altogether instead of carrying an empty one.
  VelkFeedbackButton pill(QStringLiteral("VelkUDF"), VelkAppVersion{QString(), QStringLiteral("1")}, VelkFeedbackKind::feature,
                          VelkLanguage::en, VelkFeedbackButtonStyle::labeledPill, base);
  pill.show();
  EXPECT_EQ(pill.button()->text(), QStringLiteral("Send Feedback & Ideas"));
  EXPECT_EQ(pill.button()->toolTip(), QStringLiteral("Listening to you — Report a bug or share an idea"));
  QTest::mouseClick(pill.button(), Qt::LeftButton);
  ASSERT_EQ(catcher.opened.size(), 2);
  EXPECT_EQ(catcher.opened[1].path(), QStringLiteral("/en/feedback"));
  EXPECT_FALSE(QUrlQuery(catcher.opened[1]).hasQueryItem(QStringLiteral("version")));

  VelkFeedbackButton refused(QStringLiteral("VelkUDF"), version, VelkFeedbackKind::feature, VelkLanguage::en,
                             VelkFeedbackButtonStyle::compactIcon, QStringLiteral("http://elsewhere.test"));
  // Calls the action directly, so the refusal is tested without depending on where a click lands.
  // The http handler is in place, so an opened page would raise the total to 3.
  refused.activate();
  EXPECT_EQ(catcher.opened.size(), 2) << "an untrusted base address opens nothing";
}

TEST(FeedbackButton_screenshot, bothLooksInBothLanguages) {
  for (VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    VelkGroundBackground ground(VelkProductPalette::deepIndigo);
    auto *row = new QHBoxLayout(&ground);
    row->setContentsMargins(12, 12, 12, 12);
    row->addWidget(new VelkFeedbackButton(QStringLiteral("VelkUDF"), version, VelkFeedbackKind::feature, language,
                                          VelkFeedbackButtonStyle::compactIcon, std::nullopt));
    row->addWidget(new VelkFeedbackButton(QStringLiteral("VelkUDF"), version, VelkFeedbackKind::feature, language,
                                          VelkFeedbackButtonStyle::labeledPill, std::nullopt));
    // The ground has no parent to size it, so it takes the size its layout asks for, which differs
    // with the length of the label in each language.
    ground.resize(ground.sizeHint());
    ground.show();
    UiScreenshots::save(ground, QStringLiteral("feedback-buttons-") + language.rawValue());
  }
}

TEST(FeedbackService_webPage, opensOnlyAddressesWeTrust) {
  // The variable can replace the base address, so it is cleared first. Otherwise a value from the
  // developer's shell would decide the result of the default case below.
  qunsetenv(VelkFeedbackService::baseURLEnvironmentVariable());
  UrlCatcher catcher;
  VelkFeedbackService::openInBrowser(QStringLiteral("VelkUDF"), version, VelkFeedbackKind::feature, VelkLanguage::en,
                                     std::nullopt);
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened[0].toString(QUrl::RemoveQuery),
            VelkFeedbackService::defaultBaseURL() + QStringLiteral("/en/feedback"));

  for (const char *base : {"http://evil.example", "file:///tmp", "javascript:alert(1)//", "ftp://x.example"}) {
    // Each address is tested twice, as a URL that must not be built and as a page that must not be
    // opened. The null result is what covers the file, javascript and ftp schemes, since the
    // catcher listens only for http and https.
    EXPECT_EQ(VelkFeedbackService::webFeedbackURL(QStringLiteral("VelkUDF"), version, VelkFeedbackKind::feature, VelkLanguage::en,
                                                  QString::fromLatin1(base)),
              std::nullopt)
        << base;
    VelkFeedbackService::openInBrowser(QStringLiteral("VelkUDF"), version, VelkFeedbackKind::feature, VelkLanguage::en,
                                       QString::fromLatin1(base));
  }
  // With no base address passed, the environment supplies it, and it has to meet the same rule as
  // a passed one. The total stays at 1, from the default page opened at the start.
  qputenv(VelkFeedbackService::baseURLEnvironmentVariable(), "http://evil.example");
  VelkFeedbackService::openInBrowser(QStringLiteral("VelkUDF"), version, VelkFeedbackKind::feature, VelkLanguage::en,
                                     std::nullopt);
  EXPECT_EQ(catcher.opened.size(), 1) << "nothing more was opened";
  // The environment is shared by the whole process, so a refused address left here would also
  // reach tests that run later.
  qunsetenv(VelkFeedbackService::baseURLEnvironmentVariable());
}

#include "VelkFeedbackButtonTest.moc"
