// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>

#include <functional>

// One editor per desktop login: the first start owns a name on the session bus, and a later
// start hands its files and folders to it and ends.
class UDFSingleInstance final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.quorvane.VelkUDF")
public:
  static QString serviceName() { return QStringLiteral("com.quorvane.VelkUDF"); }
  static QString objectPath() { return QStringLiteral("/com/quorvane/VelkUDF"); }

  explicit UDFSingleInstance(std::function<void(const QStringList &)> receiver, QObject *parent = nullptr);

  // Takes the name; false when another instance holds it (or there is no session bus, where
  // `hasBus` is false and the program runs on its own).
  bool claim(bool *hasBus = nullptr);
  // Sends `paths` (absolute) to the instance that holds the name; false when none answered.
  static bool forward(const QStringList &paths);

public Q_SLOTS:
  Q_SCRIPTABLE void Open(const QStringList &paths);

private:
  std::function<void(const QStringList &)> m_receiver;
};
