// SPDX-License-Identifier: LicenseRef-Proprietary
#include "PageSupport.h"

#include "kit/ai/VelkWebPageAgentHost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Runs the event loop until `done` holds, since Chromium's answers arrive as events on this
// thread. The condition is tested before the deadline, and false means that 30 seconds passed.
bool spin(const std::function<bool()> &done) {
  QDeadlineTimer deadline(std::chrono::seconds(30));
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

QVariant run(QWebEnginePage &page, const QString &script, quint32 world) {
  // The optional tells "no answer yet" from a script that answered with an invalid QVariant, as
  // one without a value does.
  std::optional<QVariant> value;
  page.runJavaScript(script, world, [&value](const QVariant &result) { value = result; });
  EXPECT_TRUE(spin([&value] { return value.has_value(); })) << "the script did not answer";
  return value.value_or(QVariant());
}

} // namespace

FixturePage::FixturePage(const QString &fixture)
    : m_profile(std::make_unique<QWebEngineProfile>()), m_page(std::make_unique<QWebEnginePage>(m_profile.get())) {
  // A failed load also sets this, so the two checks below tell a page that timed out from one that
  // could not be loaded.
  std::optional<bool> loaded;
  QObject::connect(m_page.get(), &QWebEnginePage::loadFinished, m_page.get(), [&loaded](bool ok) { loaded = ok; });
  m_page->load(QUrl::fromLocalFile(QStringLiteral(VELKUDF_SOURCE_DIR "/tests/kit/ai/page/fixtures/") + fixture));
  EXPECT_TRUE(spin([&loaded] { return loaded.has_value(); }));
  EXPECT_TRUE(loaded.value_or(false)) << fixture.toStdString();
}

// Qt WebEngine needs a profile to outlive its pages, so the page goes first.
FixturePage::~FixturePage() { m_page.reset(); }

QVariant FixturePage::pageValue(const QString &script) { return run(*m_page, script, QWebEngineScript::MainWorld); }

QString FixturePage::agentText(const QString &script) {
  return run(*m_page, script, VelkWebPageAgentHost::scriptWorld()).toString();
}

QJsonObject FixturePage::agentResult(const QString &script) {
  const QString text = agentText(script);
  // Text that is not a JSON object fails the test and prints itself; the caller then gets an empty
  // object.
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  EXPECT_TRUE(document.isObject()) << text.toStdString();
  return document.object();
}
