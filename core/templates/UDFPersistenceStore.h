// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/templates/UDFAppSettings.h"
#include "core/templates/UDFRecentDocumentEntry.h"

#include <QString>

#include <memory>
#include <vector>

class QThreadPool;

// settings.json and recents.json of the editor. Reads are synchronous on the caller's thread;
// writes are queued on one serial low-priority worker, in submission order, and each replaces
// its file atomically. Nothing is reported: unreadable files give defaults or an empty list,
// failed writes leave the previous file.
class UDFPersistenceStore {
public:
  // The files live directly in `baseDirectory`; an empty one means the user's data folder
  // plus "Quorvane/VelkUDF". Nothing is touched on disk here.
  explicit UDFPersistenceStore(QString baseDirectory = {});
  // Waits for the writes still queued, so that a change made just before quitting is kept.
  ~UDFPersistenceStore();

  UDFPersistenceStore(const UDFPersistenceStore &) = delete;
  UDFPersistenceStore &operator=(const UDFPersistenceStore &) = delete;

  static constexpr int maxRecentsWritten = 30;

  const QString &baseDirectory() const { return m_baseDirectory; }
  // The folder used when none is given.
  static QString defaultBaseDirectory();

  UDFAppSettings loadSettings() const;
  void saveSettings(const UDFAppSettings &settings);
  // The stored entries, in file order, whose path still names an existing item.
  std::vector<UDFRecentDocumentEntry> loadRecents() const;
  // Queues the first `maxRecentsWritten` entries for writing.
  void saveRecents(const std::vector<UDFRecentDocumentEntry> &entries);

  // Blocks until every write queued so far has run.
  void waitForPendingWrites();

private:
  void enqueueWrite(const QString &fileName, QByteArray bytes);

  QString m_baseDirectory;
  std::unique_ptr<QThreadPool> m_ioQueue;
};
