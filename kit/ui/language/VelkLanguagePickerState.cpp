// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/language/VelkLanguagePickerState.h"

#include "kit/Localization/VelkLocalizationStore.h"

#include <QWidget>

// Keeps one flag, whether the language follows the system, and derives the selected entry from it
// and the language the caller passes in. The flag starts from the stored preference and
// syncFromDefaults reads it again; later changes go through setFollowingSystem, which signals real
// changes alone. Choosing an entry updates both the flag and VelkLanguage, then reports the
// language to the caller's callback.
VelkLanguagePickerState::VelkLanguagePickerState(QObject *parent) : QObject(parent), m_isFollowingSystem(storedIsSystem()) {}

bool VelkLanguagePickerState::storedIsSystem() {
  return VelkLanguage::storedPreferenceCode().compare(VelkLanguage::systemPreferenceCode(), Qt::CaseInsensitive) == 0;
}

void VelkLanguagePickerState::setFollowingSystem(bool following) {
  if (following == m_isFollowingSystem) {
    return;
  }
  m_isFollowingSystem = following;
  Q_EMIT followingSystemChanged(following);
}

void VelkLanguagePickerState::syncFromDefaults() { setFollowingSystem(storedIsSystem()); }

VelkLanguageSelection VelkLanguagePickerState::selection(VelkLanguage language) const {
  return m_isFollowingSystem ? VelkLanguageSelection::system() : VelkLanguageSelection::explicitLanguage(language);
}

void VelkLanguagePickerState::chooseSystem(const std::function<void(VelkLanguage)> &onSelect) {
  setFollowingSystem(true);
  // The lambda holds onSelect by reference, so it is valid no longer than this call. The language
  // is resolved when the lambda runs, not when the entry is chosen.
  VelkLanguage::applyFollowSystem([&onSelect] {
    if (onSelect) {
      onSelect(VelkLanguage::systemResolved());
    }
  });
}

void VelkLanguagePickerState::chooseLanguage(VelkLanguage language, const std::function<void(VelkLanguage)> &onSelect) {
  // Comes before the flag, so that a listener of followingSystemChanged already finds the new
  // language set.
  VelkLanguage::setCurrent(language);
  setFollowingSystem(false);
  if (onSelect) {
    onSelect(language);
  }
}

QList<VelkLanguagePickerEntry> VelkLanguagePickerState::entries(VelkLanguage language) {
  QList<VelkLanguagePickerEntry> list;
  // Has to stay first, since the picker treats index 0 as the system entry. The label is in
  // `language` but the name in brackets is the resolved language's own, as in "Sistem Dili
  // (English)".
  list.append({VelkLanguageSelection::system(),
               velkText(QStringLiteral("System Language"), QStringLiteral("Sistem Dili"), language) + QStringLiteral(" (") +
                   VelkLanguage::systemResolved().nativeName() + QStringLiteral(")")});
  for (VelkLanguage candidate : VelkLanguage::sortedCases()) {
    list.append({VelkLanguageSelection::explicitLanguage(candidate), candidate.displayName()});
  }
  return list;
}

Qt::LayoutDirection velkLayoutDirection(VelkLanguage language) { return language.isRTL() ? Qt::RightToLeft : Qt::LeftToRight; }

void velkLocaleEnvironment(QWidget *view, VelkLanguage language) { view->setLocale(language.locale()); }

void velkContentLayoutDirection(QWidget *view, VelkLanguage language) { view->setLayoutDirection(velkLayoutDirection(language)); }
