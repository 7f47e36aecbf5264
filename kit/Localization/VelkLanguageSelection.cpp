// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLanguageSelection.h"

#include <QHashFunctions>

// Turns the stored preference into a picker's choice; a stored code that matches no language still
// gives an explicit selection, holding the system's language, since only "system" or a blank
// counts as following.
VelkLanguageSelection VelkLanguageSelection::current() {
  if (VelkLanguage::isFollowingSystem()) {
    return system();
  }
  return explicitLanguage(VelkLanguage::current());
}

VelkLanguage VelkLanguageSelection::resolvedLanguage() const { return m_language ? *m_language : VelkLanguage::systemResolved(); }

size_t qHash(const VelkLanguageSelection &selection, size_t seed) noexcept {
  if (selection.isSystem()) {
    return qHash(0, seed);
  }
  return qHashMulti(seed, 1, selection.language()->rawValue());
}
