// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFSignatureSeal.h"
#include "app/studio/UDFWatchedFiles.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>

// What the studio's lists show of the signatures of the files they name (the recent documents on
// the start page, the case-folder hub's search cards): each file's signature is checked on a
// worker, through the back-end table's check, a few files at a time in the order asked, and what
// a check found is kept for as long as the file stays as it was. A file a list shows is checked
// again when it changes on disk while it is listed, and when the application comes back to the
// front, for the folders no watch reaches (some network shares); only a file whose size or times
// moved is read again. Lives on the GUI thread.
class UDFSignatureSeals final : public QObject {
  Q_OBJECT
public:
  // How many files are checked at once: a list's checks share the processors with the window.
  static constexpr int kChecksAtOnce = 2;

  // Which version of a file a check read.
  struct Stamp {
    qint64 size = -1;
    QDateTime modified;
    QDateTime changed;

    bool operator==(const Stamp &) const = default;
  };

  explicit UDFSignatureSeals(QObject *parent = nullptr);
  ~UDFSignatureSeals() override;

  // What the last check of `path` found; unchecked until one has ended.
  UDFSignatureSeal seal(const QString &path) const;
  // Checks the files `paths` names, again where they were checked before (a file unchanged since is
  // not read again), for `requester`: the checks not yet begun go once every requester of them is
  // gone (the hub that asked was closed). They are the files `requester` lists from now on, in place
  // of those it asked for before: until it asks again or is gone, a file of them is checked again
  // whenever it changes on disk.
  void check(const QStringList &paths, QObject *requester);
  // The files some requester lists now.
  const QSet<QString> &listedFiles() const { return m_watched.files(); }

Q_SIGNALS:
  // A check of `path` found another seal than the one shown.
  void sealChanged(const QString &path);

private:
  struct Known {
    Stamp stamp;
    UDFSignatureSeal seal = UDFSignatureSeal::unchecked;
  };

  void list(const QStringList &paths, QObject *requester);
  void unlist(QObject *requester);
  void followListed();
  void ask(const QString &path, QObject *requester);
  // Checks again, for whoever lists them, the listed files among `paths`.
  void checkAgain(const QStringList &paths);
  void startChecks();
  void checked(const QString &path, const Known &found);

  QHash<QString, Known> m_known;
  std::deque<QString> m_waiting;
  QHash<QString, QList<QPointer<QObject>>> m_requesters;
  QSet<QString> m_checking;
  // The files each requester lists.
  QHash<QObject *, QSet<QString>> m_listed;
  UDFWatchedFiles m_watched;
};
