// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFRecentDocuments.h"

#include "core/model/UDFDocument.h"
#include "core/templates/UDFPersistenceStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

UDFRecentDocuments::UDFRecentDocuments(UDFPersistenceStore &store, QObject *parent)
    : QObject(parent), m_store(store), m_entries(store.loadRecents()) {}

QString UDFRecentDocuments::cleanAbsolutePath(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

void UDFRecentDocuments::record(const QString &path, const UDFDocument &document) {
  record(path, document.isSigned(), document.stats().wordCount);
}

void UDFRecentDocuments::record(const QString &path, bool isSigned, qint64 wordCount) {
  const QString cleaned = cleanAbsolutePath(path);
  const QFileInfo info(cleaned);
  UDFRecentDocumentEntry entry;
  entry.path = cleaned;
  entry.displayName = info.fileName();
  entry.lastOpenedAt = QDateTime::currentDateTimeUtc();
  entry.isSigned = isSigned;
  entry.wordCount = wordCount;
  entry.fileSizeBytes = info.exists() ? info.size() : 0;
  std::erase_if(m_entries, [&cleaned](const UDFRecentDocumentEntry &old) { return cleanAbsolutePath(old.path) == cleaned; });
  m_entries.insert(m_entries.begin(), entry);
  if (m_entries.size() > static_cast<size_t>(kMaxRecents)) {
    m_entries.resize(kMaxRecents);
  }
  store();
}

void UDFRecentDocuments::remove(const UDFRecentDocumentEntry &entry) {
  const QString cleaned = cleanAbsolutePath(entry.path);
  std::erase_if(m_entries, [&cleaned](const UDFRecentDocumentEntry &old) { return cleanAbsolutePath(old.path) == cleaned; });
  store();
}

void UDFRecentDocuments::clear() {
  m_entries.clear();
  store();
}

void UDFRecentDocuments::store() {
  m_store.saveRecents(m_entries);
  Q_EMIT entriesChanged();
}
