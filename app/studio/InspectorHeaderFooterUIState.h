// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

class UDFDocumentTab;

// What the inspector's header and footer fields hold between two loads: drafts the user types,
// applied only on Return or Set, and the page-number position shown. Loading them from a
// document changes nothing in it.
class InspectorHeaderFooterUIState final : public QObject {
  Q_OBJECT
public:
  explicit InspectorHeaderFooterUIState(QObject *parent = nullptr);

  const QString &headerDraft() const { return m_headerDraft; }
  const QString &footerDraft() const { return m_footerDraft; }
  // "BSP32_40", "BSP33_40" or empty (no page number).
  const QString &pageNumberCode() const { return m_pageNumberCode; }
  const std::optional<QUuid> &syncedTabID() const { return m_syncedTabID; }

  void setHeaderDraft(const QString &text);
  void setFooterDraft(const QString &text);
  void setPageNumberCode(const QString &code);

  // Loads the drafts and the page-number position from the tab's document as it is now.
  void syncFrom(const UDFDocumentTab &tab);

Q_SIGNALS:
  void headerDraftChanged();
  void footerDraftChanged();
  void pageNumberCodeChanged();
  void syncedTabIDChanged();

private:
  QString m_headerDraft;
  QString m_footerDraft;
  QString m_pageNumberCode = QStringLiteral("BSP32_40");
  std::optional<QUuid> m_syncedTabID;
};
