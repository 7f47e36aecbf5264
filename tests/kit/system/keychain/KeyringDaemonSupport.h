// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A GNOME keyring daemon with an unlocked login keyring in a temporary home, on the session
// bus of the test (each test runs under a private dbus-run-session).
class KeyringDaemon {
public:
  KeyringDaemon();
  ~KeyringDaemon();
  KeyringDaemon(const KeyringDaemon &) = delete;
  KeyringDaemon &operator=(const KeyringDaemon &) = delete;

  // Empty when the daemon owns the Secret Service name; otherwise what went wrong.
  QString startupProblem() const { return m_problem; }

  // How many items of our schema the daemon holds for the pair, asked over D-Bus directly.
  int itemCount(const QString &service, const QString &account) const;
  // Locks the default collection without any prompt; false when the daemon refused.
  bool lockDefaultCollection() const;

private:
  // The object path of the collection behind the "default" alias; empty while there is none.
  QString defaultCollection() const;

  QTemporaryDir m_home;
  QProcess m_daemon;
  QString m_problem;
};
