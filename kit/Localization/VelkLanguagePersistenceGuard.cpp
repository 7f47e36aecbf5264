// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLanguagePersistenceGuard.h"

// Keeps a process-wide count of requests to suppress saving, guarded by a mutex; because it
// counts, nested raise() and lower() pairs work, and saving resumes at zero.
VelkLanguagePersistenceGuard &VelkLanguagePersistenceGuard::shared() {
  static VelkLanguagePersistenceGuard guard;
  return guard;
}

qint64 VelkLanguagePersistenceGuard::depth() const {
  QMutexLocker locker(&m_lock);
  return m_suppressDepth;
}

void VelkLanguagePersistenceGuard::raise() {
  QMutexLocker locker(&m_lock);
  ++m_suppressDepth;
}

void VelkLanguagePersistenceGuard::lower() {
  QMutexLocker locker(&m_lock);
  if (m_suppressDepth > 0) {
    --m_suppressDepth;
  }
}
