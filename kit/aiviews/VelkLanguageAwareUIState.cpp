// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkLanguageAwareUIState.h"

#include "kit/Localization/VelkLanguageNotifier.h"
#include "kit/Localization/VelkLocalizationStore.h"

VelkLanguageAwareUIState::VelkLanguageAwareUIState(std::optional<VelkLanguage> languageOverride, QObject *parent)
    : QObject(parent), m_languageOverride(languageOverride) {
  // Queued: the notifier may send from any thread; the count only ever moves on ours. The
  // connection ends with this object, so a released state reacts to nothing.
  connect(
      &VelkLanguageNotifier::shared(), &VelkLanguageNotifier::languageDidChange, this,
      [this] {
        ++m_languageRevision;
        Q_EMIT languageRevisionChanged();
      },
      Qt::QueuedConnection);
}

VelkLanguage VelkLanguageAwareUIState::language() const { return m_languageOverride.value_or(VelkLanguage::current()); }

QString VelkLanguageAwareUIState::t(const QString &en, const QString &tr) const { return velkText(en, tr, language()); }
