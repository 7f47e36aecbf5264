// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackService.h"

#include <QRegularExpression>
#include <QSettings>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Checks the feedback kinds and the parts of the feedback service that need no network: finding
// the base address, filtering addresses, building the web page link, and deriving app names.
// Expected values stand in tables or literals next to the calls. The base address can come from an
// environment variable and a QSettings entry, which outlive a single test, so the tests that touch
// it hold a CleanBase for their whole body. Links are parsed again with QUrlQuery, which lets the
// checks compare parameter names, order and decoded values separately.
const VelkAppVersion version{QStringLiteral("1.1.1"), QStringLiteral("111")};

// Clears the environment variable and the stored setting of the base address for one test.
struct CleanBase {
  // Resetting on both sides matters: the constructor drops values left by the environment or an
  // earlier run, and the destructor drops what the test set, even when a failed ASSERT returns
  // early.
  CleanBase() { reset(); }
  ~CleanBase() { reset(); }
  static void reset() {
    qunsetenv(VelkFeedbackService::baseURLEnvironmentVariable());
    QSettings().remove(VelkFeedbackService::baseURLDefaultsKey());
  }
};

QStringList queryNames(const QUrl &url) {
  QStringList names;
  // queryItems keeps the order of the URL and any repeated names, so comparing this list checks
  // order as well as presence.
  for (const auto &[name, value] : QUrlQuery(url).queryItems()) {
    names.append(name);
  }
  return names;
}

}

TEST(FeedbackKind_cases, carryWireValuesAndTitles) {
  struct Case {
    VelkFeedbackKind kind;
    const char *wire;
    QString en, tr;
  };
  const Case cases[] = {
      {VelkFeedbackKind::bug, "bug", QStringLiteral("Bug Report"), QStringLiteral("Hata Bildirimi")},
      {VelkFeedbackKind::feature, "feature", QStringLiteral("Feature & Improvement"), QStringLiteral("Özellik & İyileştirme")},
      {VelkFeedbackKind::newApp, "new_app", QStringLiteral("New App Idea"), QStringLiteral("Yeni Program Fikri")},
      {VelkFeedbackKind::general, "general", QStringLiteral("General Feedback"), QStringLiteral("Genel Görüş")},
  };
  // Both directions are checked for each row, so a kind and its wire text must map to each other.
  for (const Case &c : cases) {
    EXPECT_EQ(c.kind.rawValue(), QLatin1String(c.wire));
    EXPECT_EQ(VelkFeedbackKind::fromRawValue(QString::fromLatin1(c.wire)), c.kind);
    EXPECT_EQ(c.kind.title(VelkLanguage::en), c.en);
    EXPECT_EQ(c.kind.title(VelkLanguage::tr), c.tr);
  }
  // Parsing wants the exact wire text: the enumerator spelling "newApp" is not "new_app", and case
  // counts, so "Bug" gives nullopt too.
  EXPECT_EQ(VelkFeedbackKind::fromRawValue(u"newApp"), std::nullopt);
  EXPECT_EQ(VelkFeedbackKind::fromRawValue(u"Bug"), std::nullopt);
}

TEST(FeedbackService_baseURL, takesTheFirstNonBlankSource) {
  const CleanBase clean;
  using VelkFeedbackService::resolvedBaseURL;
  EXPECT_EQ(resolvedBaseURL(std::nullopt), VelkFeedbackService::defaultBaseURL());
  QSettings().setValue(VelkFeedbackService::baseURLDefaultsKey(), QStringLiteral(" https://stored.example/ "));
  EXPECT_EQ(resolvedBaseURL(std::nullopt), QStringLiteral("https://stored.example"));
  // The stored address is still set here, so this step also shows that the environment wins over
  // it.
  qputenv(VelkFeedbackService::baseURLEnvironmentVariable(), "https://env.example//");
  EXPECT_EQ(resolvedBaseURL(QStringLiteral("   ")), QStringLiteral("https://env.example")) << "blank override skipped";
  // The override beats both other sources. Newline and tab are trimmed like spaces, and all three
  // slashes at the end go.
  EXPECT_EQ(resolvedBaseURL(QStringLiteral("\nhttps://override.example///\t")), QStringLiteral("https://override.example"));
  // The environment has to go first, or it would hide the stored number that the next check is
  // about.
  qunsetenv(VelkFeedbackService::baseURLEnvironmentVariable());
  QSettings().setValue(VelkFeedbackService::baseURLDefaultsKey(), 42);
  EXPECT_EQ(resolvedBaseURL(std::nullopt), VelkFeedbackService::defaultBaseURL()) << "a number is no address";
  EXPECT_TRUE(VelkFeedbackService::defaultBaseURL().startsWith(QLatin1String("https://")));
  EXPECT_FALSE(VelkFeedbackService::defaultBaseURL().endsWith(QLatin1Char('/')));
}

TEST(FeedbackService_trustedURL, allowsHttpsAndLoopbackHttpOnly) {
  struct Case {
    const char *text;
    bool trusted;
  };
  const Case cases[] = {
      {"https://www.quorvane.com/api/v1/feedback", true},
      {"HTTPS://example.org/x", true},
      {"http://127.0.0.1:8080/api", true},
      {"http://localhost:9/x", true},
      {"http://[::1]:9/x", true},
      {"http://example.org/x", false},
      {"http://127.0.0.1.example.org/x", false},
      {"ftp://example.org/x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"not a url/api", false},
      {"", false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(VelkFeedbackService::trustedURL(QString::fromLatin1(c.text)).has_value(), c.trusted) << c.text;
  }
}

TEST(FeedbackService_webPage, buildsThePathAndQueryForTheLanguage) {
  const CleanBase clean;
  const QString base = QStringLiteral("https://site.example/");
  const auto url = [&](const QString &app, const VelkAppVersion &v, VelkFeedbackKind kind, VelkLanguage language) {
    // Passing the base as the override keeps the environment and the stored setting out of the
    // result.
    return VelkFeedbackService::webFeedbackURL(app, v, kind, language, base);
  };
  const std::optional<QUrl> turkish = url(QStringLiteral("VelkUDF"), version, VelkFeedbackKind::feature, VelkLanguage::tr);
  ASSERT_TRUE(turkish);
  // The base ends in a slash, and the path must still begin with a single one.
  EXPECT_EQ(turkish->toString(QUrl::RemoveQuery), QStringLiteral("https://site.example/tr/geri-bildirim"));
  EXPECT_EQ(queryNames(*turkish), (QStringList{"type", "source", "os", "app", "version"}));
  const QUrlQuery query(*turkish);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("type")), QStringLiteral("feature"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("source")), QStringLiteral("desktop_app"));
  // The system text holds spaces and parentheses, so it is compared fully decoded; the default
  // decoding may leave some escapes in place.
  EXPECT_EQ(query.queryItemValue(QStringLiteral("os"), QUrl::FullyDecoded), VelkFeedbackService::currentOSDescription());
  EXPECT_EQ(query.queryItemValue(QStringLiteral("app")), QStringLiteral("velkudf"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("version")), QStringLiteral("1.1.1"));

  EXPECT_EQ(url(QStringLiteral("X"), version, VelkFeedbackKind::bug, VelkLanguage::en)->path(), QStringLiteral("/en/feedback"));
  EXPECT_EQ(url(QStringLiteral("X"), version, VelkFeedbackKind::bug, VelkLanguage::ptBR)->path(),
            QStringLiteral("/pt-BR/feedback"));

  // "?!" has no character that a slug can keep, and the default version is empty, so both
  // parameters are left out instead of being sent without a value.
  const std::optional<QUrl> bare = url(QStringLiteral("?!"), VelkAppVersion{}, VelkFeedbackKind::newApp, VelkLanguage::en);
  ASSERT_TRUE(bare);
  EXPECT_EQ(queryNames(*bare), (QStringList{"type", "source", "os"}));
  EXPECT_EQ(QUrlQuery(*bare).queryItemValue(QStringLiteral("type")), QStringLiteral("new_app"));
  EXPECT_EQ(QUrlQuery(*url(QStringLiteral("My App 2"), version, VelkFeedbackKind::newApp, VelkLanguage::en))
                .queryItemValue(QStringLiteral("app")),
            QStringLiteral("myapp2"));
}

TEST(FeedbackService_names, slugOsAndCurrentAppName) {
  EXPECT_EQ(VelkFeedbackService::normalizedAppSlug(u"My App 2"), QStringLiteral("myapp2"));
  EXPECT_EQ(VelkFeedbackService::normalizedAppSlug(u"Velk-UDF!"), QStringLiteral("velkudf"));
  EXPECT_EQ(VelkFeedbackService::normalizedAppSlug(u"—?!"), QString());
  // Expects "Linux", a version of three numbers and some text in parentheses, so this check can
  // pass on Linux only.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Linux \\d+\\.\\d+\\.\\d+ \\(.+\\)$"))
                  .match(VelkFeedbackService::currentOSDescription())
                  .hasMatch())
      << VelkFeedbackService::currentOSDescription().toStdString();

  const QString fallback = QStringLiteral("Quorvane");
  // The name sources are used up one by one: each step blanks or resets the one that was just
  // chosen and expects the next, until the fallback is all that remains.
  VelkAppBundleInfo info{std::nullopt, QStringLiteral("  Velk UDF "), QStringLiteral("velkudf"), QStringLiteral("velkudf-bin")};
  EXPECT_EQ(VelkFeedbackService::resolvedCurrentAppName(info, fallback), QStringLiteral("Velk UDF"));
  info.displayName = QStringLiteral("  ");
  EXPECT_EQ(VelkFeedbackService::resolvedCurrentAppName(info, fallback), QStringLiteral("velkudf"));
  info.name.reset();
  EXPECT_EQ(VelkFeedbackService::resolvedCurrentAppName(info, fallback), QStringLiteral("velkudf-bin"));
  info.processName = QStringLiteral("\n");
  EXPECT_EQ(VelkFeedbackService::resolvedCurrentAppName(info, fallback), fallback);
}
