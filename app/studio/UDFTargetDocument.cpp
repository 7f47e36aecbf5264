// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFTargetDocument.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioDocuments.h"
#include "app/studio/UDFStudioTexts.h"

#include <utility>

// Looks the tab up by its id at every call and falls back to the title and folder copied here once
// it is closed. The copies are not refreshed, so a later rename is forgotten on closing.
UDFTargetDocument::UDFTargetDocument(const UDFStudioDocuments &documents, const UDFStudioTexts &texts, std::optional<QUuid> tabID)
    : m_documents(&documents), m_texts(&texts), m_tabID(std::move(tabID)) {
  if (const UDFDocumentTab *open = tab()) {
    m_title = open->title();
    m_folder = open->folder();
  }
}

// Ask again after each wait instead of keeping the pointer: a closed tab is deleted soon after.
UDFDocumentTab *UDFTargetDocument::tab() const { return m_tabID ? m_documents->tab(*m_tabID) : nullptr; }

QString UDFTargetDocument::title() const {
  const UDFDocumentTab *open = tab();
  return open != nullptr ? open->title() : m_title;
}

QString UDFTargetDocument::folder() const {
  const UDFDocumentTab *open = tab();
  return open != nullptr ? open->folder() : m_folder;
}

QString UDFTargetDocument::closedText() const {
  // Through title(), so a closed document is still named.
  const QString quoted = QStringLiteral("“") + title() + QStringLiteral("”");
  return m_texts->t(quoted + QStringLiteral(" was closed, so nothing was done."),
                    quoted + QStringLiteral(" kapatıldığı için hiçbir işlem yapılmadı."));
}
