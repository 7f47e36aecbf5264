// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QUuid>

#include <optional>

class UDFDocumentTab;
class UDFStudioDocuments;
class UDFStudioTexts;

// The document a sheet was opened for, and that the operations it starts act on: a tab found
// again by its id whenever it is needed, never "the tab shown now", which may have become another
// one meanwhile. Its title and folder are kept, so that the document can still be named once it is closed.
class UDFTargetDocument {
public:
  // Tab `tabID` of `documents`; none when no document was shown. `closedText` is in the language
  // of `texts`. Both outlive this.
  UDFTargetDocument(const UDFStudioDocuments &documents, const UDFStudioTexts &texts, std::optional<QUuid> tabID);

  const std::optional<QUuid> &tabID() const { return m_tabID; }
  // The tab while it is open; null once it is closed, or when there was none.
  UDFDocumentTab *tab() const;
  // The title it has now, or the one it had when this was made, once it is closed.
  QString title() const;
  // Where its panels start (UDFDocumentTab::folder), as it is now or as it was once it is closed.
  QString folder() const;
  // What the user is told when the document was closed before anything was done to it.
  QString closedText() const;

private:
  const UDFStudioDocuments *m_documents;
  const UDFStudioTexts *m_texts;
  std::optional<QUuid> m_tabID;
  QString m_title;
  QString m_folder;
};
