// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMutex>
#include <QtGlobal>

// While the depth is above zero, choosing a language changes the language in effect but
// leaves the stored preference alone. The language picker raises it around handing the
// system's language to the application, whose own setter would otherwise overwrite a
// stored "follow the system" with a fixed language.
class VelkLanguagePersistenceGuard {
public:
  static VelkLanguagePersistenceGuard &shared();

  qint64 depth() const;
  void raise();
  // Never below zero.
  void lower();

  VelkLanguagePersistenceGuard(const VelkLanguagePersistenceGuard &) = delete;
  VelkLanguagePersistenceGuard &operator=(const VelkLanguagePersistenceGuard &) = delete;

private:
  VelkLanguagePersistenceGuard() = default;

  mutable QMutex m_lock;
  qint64 m_suppressDepth = 0;
};
