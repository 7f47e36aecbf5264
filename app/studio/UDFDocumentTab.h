// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/format/UDFImportWarning.h"
#include "core/model/UDFDocument.h"
#include "core/sign/UDFSignatureReport.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>
#include <vector>

// One open document. The tab holds its document as an immutable value shared with whoever reads
// it (a worker, the editor page): handing it over copies nothing, and every change of the model
// goes through the view model's operations, which replace it as a whole.
class UDFDocumentTab : public QObject {
  Q_OBJECT
public:
  UDFDocumentTab(const QUuid &id, const QString &title, const QString &filePath, const UDFDocument &document, bool isDirty,
                 QObject *parent = nullptr);
  // With the signature check and the counts a worker has already made of `document`.
  UDFDocumentTab(const QUuid &id, const QString &title, const QString &filePath, UDFDocument &&document,
                 UDFSignatureReport signatureReport, const UDFDocumentStats &stats, bool isDirty, QObject *parent = nullptr);
  ~UDFDocumentTab() override;

  const QUuid &id() const { return m_id; }
  const QString &title() const { return m_title; }
  // Empty for a document that has no file yet.
  const QString &filePath() const { return m_filePath; }
  // Where a panel about this document starts: its file's folder, else the folder of the file it
  // was made from (a masked copy, an import); empty for a document from nowhere.
  QString folder() const;
  // The folder of the file this document was made from, while it has no file of its own.
  void setSourceFolder(const QString &folder) { m_sourceFolder = folder; }
  const UDFDocument &document() const { return *m_document; }
  // The same document, for work that outlives this call (a worker, the page being written).
  const std::shared_ptr<const UDFDocument> &sharedDocument() const { return m_document; }
  const UDFSignatureReport &signatureReport() const { return m_signatureReport; }
  bool isDirty() const { return m_isDirty; }
  int loadRevision() const { return m_loadRevision; }
  qint64 liveWordCount() const { return m_liveWordCount; }
  qint64 liveCharCount() const { return m_liveCharCount; }
  // What the import this document was made from could not carry over, and the name of the file
  // it was made from: the window tells it again for as long as the document is open. Nothing for
  // a document opened as UDF or made here.
  const std::vector<UDFImportWarning> &importWarnings() const { return m_importWarnings; }
  const QString &importedFileName() const { return m_importedFileName; }
  void setImportWarnings(const QString &fileName, std::vector<UDFImportWarning> warnings);

  void setTitle(const QString &title);
  void setFilePath(const QString &path);
  void setDocument(const UDFDocument &document);
  void setDocument(UDFDocument &&document);
  // `document` as the editor page's snapshot made it: its raw content.xml text is exactly what
  // the serializer writes for it, until the next setDocument.
  void setDocumentFromEditor(UDFDocument &&document);
  // The raw content.xml text of the document when it is known to be the serializer's output.
  const QString *serialisedContentXML() const;
  void setSignatureReport(const UDFSignatureReport &report);
  void setDirty(bool dirty);
  void setLiveCounts(qint64 words, qint64 chars);
  // Counts the page's reports of edits, so that work that read the page earlier can tell
  // whether the user has typed since.
  void notePageEdit() { ++m_pageEdits; }
  quint64 pageEdits() const { return m_pageEdits; }
  // Makes the editor page load the model again.
  void raiseLoadRevision();

Q_SIGNALS:
  // One signal per fact, so a view redraws only what moved: the counts change with every
  // key, the document with every pull, the load revision only when the page must reload.
  void titleChanged();
  void filePathChanged();
  void dirtyChanged();
  void countsChanged();
  void documentChanged();
  void loadRevisionChanged();
  void signatureChanged();

private:
  void replaceDocument(std::shared_ptr<const UDFDocument> document);

  QUuid m_id;
  QString m_title;
  QString m_filePath;
  QString m_sourceFolder;
  std::shared_ptr<const UDFDocument> m_document;
  bool m_rawContentIsSerialised = false;
  UDFSignatureReport m_signatureReport;
  bool m_isDirty = false;
  int m_loadRevision = 1;
  qint64 m_liveWordCount = 0;
  qint64 m_liveCharCount = 0;
  quint64 m_pageEdits = 0;
  std::vector<UDFImportWarning> m_importWarnings;
  QString m_importedFileName;
};
