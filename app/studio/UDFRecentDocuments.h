// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/templates/UDFRecentDocumentEntry.h"

#include <QObject>
#include <QString>

#include <vector>

class UDFPersistenceStore;
struct UDFDocument;

// The recent documents, newest first: at most kMaxRecents, one entry per file, stored after
// every change. Lives on the GUI thread.
class UDFRecentDocuments final : public QObject {
  Q_OBJECT
public:
  static constexpr int kMaxRecents = 20;

  // Reads the stored list; `store` outlives this object.
  explicit UDFRecentDocuments(UDFPersistenceStore &store, QObject *parent = nullptr);

  const std::vector<UDFRecentDocumentEntry> &entries() const { return m_entries; }

  // Puts the file at the front of the list and stores the list.
  void record(const QString &path, const UDFDocument &document);
  void record(const QString &path, bool isSigned, qint64 wordCount);
  void remove(const UDFRecentDocumentEntry &entry);
  void clear();

  // Recent entries and open tabs are matched on one spelling of a path: absolute, without
  // "." and ".." and without doubled separators.
  static QString cleanAbsolutePath(const QString &path);

Q_SIGNALS:
  void entriesChanged();

private:
  void store();

  UDFPersistenceStore &m_store;
  std::vector<UDFRecentDocumentEntry> m_entries;
};
