// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/InspectorHeaderFooterUIState.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFInspectorTexts.h"

InspectorHeaderFooterUIState::InspectorHeaderFooterUIState(QObject *parent) : QObject(parent) {}

void InspectorHeaderFooterUIState::setHeaderDraft(const QString &text) {
  if (m_headerDraft != text) {
    m_headerDraft = text;
    Q_EMIT headerDraftChanged();
  }
}

void InspectorHeaderFooterUIState::setFooterDraft(const QString &text) {
  if (m_footerDraft != text) {
    m_footerDraft = text;
    Q_EMIT footerDraftChanged();
  }
}

void InspectorHeaderFooterUIState::setPageNumberCode(const QString &code) {
  if (m_pageNumberCode != code) {
    m_pageNumberCode = code;
    Q_EMIT pageNumberCodeChanged();
  }
}

void InspectorHeaderFooterUIState::syncFrom(const UDFDocumentTab &tab) {
  const UDFDocument &document = tab.document();
  setHeaderDraft(document.header ? UDFInspectorTexts::zoneDraft(document.header->blocks) : QString());
  setFooterDraft(document.footer ? UDFInspectorTexts::zoneDraft(document.footer->blocks) : QString());
  setPageNumberCode(document.footer ? document.footer->pageNumberSpec.value_or(QString()) : QString());
  if (m_syncedTabID != tab.id()) {
    m_syncedTabID = tab.id();
    Q_EMIT syncedTabIDChanged();
  }
}
