// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPersistenceStore.h"

#include "base/UDFDataFolder.h"
#include "base/UDFFileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QThreadPool>

namespace {

// Loads and saves the editor's settings and recent documents as two JSON files in one folder. A
// load reads and decodes the file at once and falls back to defaults or an empty list; a save
// turns the data into bytes on the caller's thread and queues only the disk work. Loads do not
// wait for that queue, so a caller that must read back what it has just saved calls
// waitForPendingWrites first.
const QString kSettingsFile = QStringLiteral("settings.json");
const QString kRecentsFile = QStringLiteral("recents.json");

// Both files are small; anything larger is not ours and is treated as unreadable.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

std::optional<QJsonDocument> readJson(const QString &path) {
  const auto bytes = UDFFileAccess::readAll(path, kMaxFileSize);
  if (!bytes.ok())
    return std::nullopt;
  QJsonParseError error{};
  QJsonDocument document = QJsonDocument::fromJson(bytes.value(), &error);
  if (error.error != QJsonParseError::NoError)
    return std::nullopt;
  return document;
}

// The recent documents name clients and where their files lie: like the logs, the folder and
// both files are the user's alone, also when an earlier version left them open to others.
void createPrivateFolder(const QString &folder) {
  // mkpath also succeeds when the folder already exists, so the permissions below are set again
  // before each write.
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A null document gives Undefined, which is not an object, so the settings decoder rejects it and
// the defaults are used.
QJsonValue topLevel(const QJsonDocument &document) {
  if (document.isObject())
    return document.object();
  if (document.isArray())
    return document.array();
  return QJsonValue(QJsonValue::Undefined);
}

}

UDFPersistenceStore::UDFPersistenceStore(QString baseDirectory)
    : m_baseDirectory(baseDirectory.isEmpty() ? defaultBaseDirectory() : std::move(baseDirectory)),
      m_ioQueue(std::make_unique<QThreadPool>()) {
  // One thread keeps the writes serial and in submission order.
  m_ioQueue->setMaxThreadCount(1);
  m_ioQueue->setThreadPriority(QThread::LowPriority);
  m_ioQueue->setObjectName(QStringLiteral("com.quorvane.velkudf.persistence"));
}

// Defined here because destroying the unique_ptr needs the complete QThreadPool type, which the
// header only declares.
UDFPersistenceStore::~UDFPersistenceStore() { waitForPendingWrites(); }

QString UDFPersistenceStore::defaultBaseDirectory() { return UDFDataFolder::path(); }

UDFAppSettings UDFPersistenceStore::loadSettings() const {
  const std::optional<QJsonDocument> document = readJson(QDir(m_baseDirectory).filePath(kSettingsFile));
  if (!document)
    return UDFAppSettings::defaults();
  return UDFAppSettings::fromJson(topLevel(*document)).value_or(UDFAppSettings::defaults());
}

void UDFPersistenceStore::saveSettings(const UDFAppSettings &settings) {
  enqueueWrite(kSettingsFile, QJsonDocument(settings.toJson()).toJson(QJsonDocument::Indented));
}

std::vector<UDFRecentDocumentEntry> UDFPersistenceStore::loadRecents() const {
  const std::optional<QJsonDocument> document = readJson(QDir(m_baseDirectory).filePath(kRecentsFile));
  if (!document || !document->isArray())
    return {};
  std::vector<UDFRecentDocumentEntry> entries;
  const QJsonArray array = document->array();
  for (const QJsonValue &value : array) {
    std::optional<UDFRecentDocumentEntry> entry = UDFRecentDocumentEntry::fromJson(value);
    // The list is decoded as a whole or not at all: if the third of ten entries fails, the two
    // already read are dropped too.
    if (!entry)
      return {};
    entries.push_back(std::move(*entry));
  }
  // Filters only the returned list. The file keeps the entries of vanished documents until the
  // next saveRecents replaces it.
  std::erase_if(entries, [](const UDFRecentDocumentEntry &entry) { return !QFileInfo::exists(entry.path); });
  return entries;
}

void UDFPersistenceStore::saveRecents(const std::vector<UDFRecentDocumentEntry> &entries) {
  QJsonArray array;
  // With 35 entries the first 30 are written, so callers put the ones to keep at the front; with
  // none, an empty array is written.
  const size_t count = std::min(entries.size(), static_cast<size_t>(maxRecentsWritten));
  for (size_t index = 0; index < count; ++index)
    array.append(entries[index].toJson());
  enqueueWrite(kRecentsFile, QJsonDocument(array).toJson(QJsonDocument::Indented));
}

void UDFPersistenceStore::waitForPendingWrites() { m_ioQueue->waitForDone(); }

void UDFPersistenceStore::enqueueWrite(const QString &fileName, QByteArray bytes) {
  // The job holds its own copies and no reference to the store.
  m_ioQueue->start([folder = m_baseDirectory, path = QDir(m_baseDirectory).filePath(fileName), bytes = std::move(bytes)] {
    // The folder is made private before the file is written into it.
    createPrivateFolder(folder);
    UDFFileAccess::writeAtomically(path, bytes, UDFFileAccess::MissingFolders::create, UDFFileAccess::FileMode::ownerOnly);
  });
}
