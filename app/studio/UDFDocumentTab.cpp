// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFDocumentTab.h"

#include "base/UDFWorkerRelease.h"
#include "core/backends/UDFBackEnds.h"

#include <QFileInfo>

// Holds one document behind a shared pointer to const and swaps that pointer whole, so a reader
// that copied it earlier keeps the value it started with. The document setters go through
// replaceDocument, then settle whether the raw text counts as the serializer's, and emit
// documentChanged last so that slots see both. Swapping the document refreshes neither the
// signature report nor the live counts, which have setters of their own. The first constructor
// works both out from the document on the calling thread; the second takes them ready made.
UDFDocumentTab::UDFDocumentTab(const QUuid &id, const QString &title, const QString &filePath, const UDFDocument &document,
                               bool isDirty, QObject *parent)
    : QObject(parent), m_id(id), m_title(title), m_filePath(filePath), m_document(std::make_shared<const UDFDocument>(document)),
      m_signatureReport(UDFBackEnds::installed().signatureCheck(document)), m_isDirty(isDirty) {
  const UDFDocumentStats stats = document.stats();
  m_liveWordCount = stats.wordCount;
  m_liveCharCount = stats.characterCount;
}

UDFDocumentTab::UDFDocumentTab(const QUuid &id, const QString &title, const QString &filePath, UDFDocument &&document,
                               UDFSignatureReport signatureReport, const UDFDocumentStats &stats, bool isDirty, QObject *parent)
    : QObject(parent), m_id(id), m_title(title), m_filePath(filePath),
      m_document(std::make_shared<const UDFDocument>(std::move(document))), m_signatureReport(std::move(signatureReport)),
      m_isDirty(isDirty), m_liveWordCount(stats.wordCount), m_liveCharCount(stats.characterCount) {}

// The tab may hold the last reference, so it is given up the same way as in replaceDocument.
UDFDocumentTab::~UDFDocumentTab() { UDFWorkerRelease::release(std::move(m_document)); }

void UDFDocumentTab::setTitle(const QString &title) {
  if (m_title != title) {
    m_title = title;
    Q_EMIT titleChanged();
  }
}

void UDFDocumentTab::setFilePath(const QString &path) {
  if (m_filePath != path) {
    m_filePath = path;
    Q_EMIT filePathChanged();
  }
}

// The source folder counts only while the path is empty, so setFilePath overrides it without
// clearing it: "/a/b.udf" gives "/a".
QString UDFDocumentTab::folder() const { return m_filePath.isEmpty() ? m_sourceFolder : QFileInfo(m_filePath).absolutePath(); }

void UDFDocumentTab::setDocument(const UDFDocument &document) {
  replaceDocument(std::make_shared<const UDFDocument>(document));
  m_rawContentIsSerialised = false;
  Q_EMIT documentChanged();
}

void UDFDocumentTab::setDocument(UDFDocument &&document) {
  replaceDocument(std::make_shared<const UDFDocument>(std::move(document)));
  m_rawContentIsSerialised = false;
  Q_EMIT documentChanged();
}

void UDFDocumentTab::setDocumentFromEditor(UDFDocument &&document) {
  replaceDocument(std::make_shared<const UDFDocument>(std::move(document)));
  // Read from m_document because `document` has been moved from. Without raw text the flag stays
  // false, which keeps serialisedContentXML() from dereferencing an empty optional.
  m_rawContentIsSerialised = m_document->rawContentXML.has_value();
  Q_EMIT documentChanged();
}

void UDFDocumentTab::replaceDocument(std::shared_ptr<const UDFDocument> document) {
  // The document replaced may be the last copy of a long one: freed on a worker.
  UDFWorkerRelease::release(std::exchange(m_document, std::move(document)));
}

const QString *UDFDocumentTab::serialisedContentXML() const {
  // Points into the current document, so it outlives the next replacement only if the caller also
  // holds sharedDocument().
  return m_rawContentIsSerialised ? &*m_document->rawContentXML : nullptr;
}

void UDFDocumentTab::setSignatureReport(const UDFSignatureReport &report) {
  m_signatureReport = report;
  Q_EMIT signatureChanged();
}

void UDFDocumentTab::setDirty(bool dirty) {
  if (m_isDirty != dirty) {
    m_isDirty = dirty;
    Q_EMIT dirtyChanged();
  }
}

void UDFDocumentTab::setLiveCounts(qint64 words, qint64 chars) {
  // A change in either count gives one signal for the pair: 10 words and 50 characters becoming 10
  // and 51 emits once.
  if (m_liveWordCount != words || m_liveCharCount != chars) {
    m_liveWordCount = words;
    m_liveCharCount = chars;
    Q_EMIT countsChanged();
  }
}

void UDFDocumentTab::raiseLoadRevision() {
  ++m_loadRevision;
  Q_EMIT loadRevisionChanged();
}

void UDFDocumentTab::setImportWarnings(const QString &fileName, std::vector<UDFImportWarning> warnings) {
  m_importedFileName = fileName;
  m_importWarnings = std::move(warnings);
}
