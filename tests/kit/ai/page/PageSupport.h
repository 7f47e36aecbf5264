// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <memory>

class QWebEnginePage;
class QWebEngineProfile;

// One page in Chromium (an off-the-record profile, no view) with a fixture loaded.
class FixturePage {
public:
  explicit FixturePage(const QString &fixture);
  ~FixturePage();

  QWebEnginePage &page() { return *m_page; }
  // Runs `script` in the page's own world and answers its value.
  QVariant pageValue(const QString &script);
  // Runs a page-agent script in the isolated world and parses the JSON text it returns.
  QJsonObject agentResult(const QString &script);
  QString agentText(const QString &script);

private:
  std::unique_ptr<QWebEngineProfile> m_profile;
  std::unique_ptr<QWebEnginePage> m_page;
};
