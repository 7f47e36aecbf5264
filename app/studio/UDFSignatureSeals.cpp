// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFSignatureSeals.h"

#include "base/UDFFutures.h"
#include "core/backends/UDFBackEnds.h"
#include "core/format/UDFDocumentService.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Checks the signatures of listed files on workers and keeps each result by path, together with
// the stamp of the file it was read from. A request records the requester's list, queues its paths
// and fills the free slots; each finished check stores its result, signals a changed seal and
// starts the next path. Changes on disk and a return to the front join the same queue. The worker
// function gets copies of the path and the earlier result and touches no member.
struct Checked {
  UDFSignatureSeals::Stamp stamp;
  UDFSignatureSeal seal = UDFSignatureSeal::unchecked;
};

UDFSignatureSeals::Stamp stampOf(const QString &path) {
  const QFileInfo file(path);
  // A missing file gets the default stamp, whose size is -1.
  if (!file.exists()) {
    return {};
  }
  return {file.size(), file.lastModified(), file.metadataChangeTime()};
}

// On a worker: what the file's signature says, unless the file is still the one checked before.
Checked checkFile(const QString &path, const std::optional<Checked> &before) {
  // Taken before the file is opened: if the file is written during the read, the kept stamp is the
  // older one and the next check reads it again.
  const UDFSignatureSeals::Stamp stamp = stampOf(path);
  // Two stamps of a missing file compare equal, so the size test is what keeps its old seal from
  // being reused.
  if (before && before->stamp == stamp && stamp.size >= 0) {
    return *before;
  }
  const auto document = UDFDocumentService::openFile(path);
  if (!document) {
    // What cannot be read cannot be shown as verified.
    return {stamp, UDFSignatureSeal::broken};
  }
  const UDFSignatureReport report = UDFBackEnds::installed().signatureCheck(*document);
  if (report.status == UDFSignatureStatus::unsigned_) {
    return {stamp, UDFSignatureSeal::unsignedFile};
  }
  return {stamp, report.isIntegrityIntact() ? UDFSignatureSeal::intact : UDFSignatureSeal::broken};
}

}

UDFSignatureSeals::UDFSignatureSeals(QObject *parent) : QObject(parent) {
  connect(&m_watched, &UDFWatchedFiles::changed, this, &UDFSignatureSeals::checkAgain);
  if (qGuiApp != nullptr) {
    // A file changed while the window was in the back, where no watch reached it, is seen as soon
    // as the window is back: only the files whose stamp moved are read.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive) {
        const QSet<QString> &listed = listedFiles();
        checkAgain(QStringList(listed.cbegin(), listed.cend()));
      }
    });
  }
}

UDFSignatureSeals::~UDFSignatureSeals() = default;

UDFSignatureSeal UDFSignatureSeals::seal(const QString &path) const {
  const auto known = m_known.constFind(path);
  return known == m_known.cend() ? UDFSignatureSeal::unchecked : known->seal;
}

void UDFSignatureSeals::check(const QStringList &paths, QObject *requester) {
  list(paths, requester);
  for (const QString &path : paths) {
    ask(path, requester);
  }
  startChecks();
}

void UDFSignatureSeals::list(const QStringList &paths, QObject *requester) {
  // Connected only when the requester has no list yet, so repeated calls add no further
  // connections. The key is a raw pointer and has to go when the object does, as checkAgain()
  // hands it on.
  if (!m_listed.contains(requester)) {
    connect(requester, &QObject::destroyed, this, [this, requester] { unlist(requester); });
  }
  m_listed.insert(requester, QSet<QString>(paths.cbegin(), paths.cend()));
  followListed();
}

void UDFSignatureSeals::unlist(QObject *requester) {
  if (m_listed.remove(requester)) {
    followListed();
  }
}

void UDFSignatureSeals::followListed() {
  QSet<QString> listed;
  for (const QSet<QString> &files : std::as_const(m_listed)) {
    listed.unite(files);
  }
  m_watched.follow(listed);
}

void UDFSignatureSeals::ask(const QString &path, QObject *requester) {
  QList<QPointer<QObject>> &requesters = m_requesters[path];
  // A path with requesters is already waiting, and one being checked is queued again by checked(),
  // so a path never waits twice. A second request only adds its requester.
  if (requesters.isEmpty() && !m_checking.contains(path)) {
    m_waiting.push_back(path);
  }
  requesters.append(requester);
}

void UDFSignatureSeals::checkAgain(const QStringList &paths) {
  for (const QString &path : paths) {
    for (auto listed = m_listed.cbegin(); listed != m_listed.cend(); ++listed) {
      if (listed->contains(path)) {
        ask(path, listed.key());
      }
    }
  }
  startChecks();
}

void UDFSignatureSeals::startChecks() {
  // With five paths waiting and nothing running, two start and three wait until checked() calls
  // this again.
  while (m_checking.size() < kChecksAtOnce && !m_waiting.empty()) {
    const QString path = m_waiting.front();
    m_waiting.pop_front();
    // Emptied as the check starts, so any requester found in checked() asked during the check.
    const QList<QPointer<QObject>> requesters = m_requesters.take(path);
    if (std::none_of(requesters.begin(), requesters.end(), [](const QPointer<QObject> &r) { return r != nullptr; })) {
      continue;
    }
    std::optional<Checked> before;
    if (const auto known = m_known.constFind(path); known != m_known.cend()) {
      before = Checked{known->stamp, known->seal};
    }
    m_checking.insert(path);
    UDFFutures::whenFinished(this, QtConcurrent::run(checkFile, path, before), [this, path](const Checked &found) {
      checked(path, Known{found.stamp, found.seal});
    });
  }
}

void UDFSignatureSeals::checked(const QString &path, const Known &found) {
  m_checking.remove(path);
  // Read before the insert overwrites it, since the comparison below needs the old seal.
  const UDFSignatureSeal shown = seal(path);
  m_known.insert(path, found);
  // Asked again while it was being checked: the file may have changed meanwhile.
  if (m_requesters.contains(path)) {
    m_waiting.push_back(path);
  }
  if (found.seal != shown) {
    Q_EMIT sealChanged(path);
  }
  startChecks();
}
