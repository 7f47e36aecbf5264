// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkLanguageAwareUIState.h"
#include "kit/aiviews/VelkViewTone.h"
#include "kit/credits/VelkCreditsAccountStore.h"

#include <QPointer>

#include <QCoro/QCoroTask>

// The credits pill of a header: its dot, label, attention mark, outline and hover text, and
// whether its wallet popover is open.
class VelkCreditsHeaderPillUIState final : public VelkLanguageAwareUIState {
  Q_OBJECT
public:
  VelkCreditsHeaderPillUIState(VelkCreditsAccountStore *store, std::optional<VelkLanguage> languageOverride = std::nullopt,
                               QObject *parent = nullptr);

  VelkCreditsAccountStore *store() const { return m_store; }
  bool isPopoverPresented() const { return m_isPopoverPresented; }
  void togglePopover();
  void setPopoverPresented(bool presented);
  // Coming on screen: the account is refreshed when its last sync is five minutes old.
  QCoro::Task<void> appeared();

  QString pillLabel() const;
  QString tooltipText() const;
  VelkViewTone dotTone() const;
  bool showsAttention() const;
  VelkViewTone attentionTone() const;
  VelkViewTone outlineTone() const;
  // Opacity of the outline's tone (1 for the subtle border).
  double outlineOpacity() const;
  // True when the outline is the subtle border rather than a tone.
  bool outlineIsSubtle() const;

Q_SIGNALS:
  void changed();

private:
  bool hasAccount() const;

  QPointer<VelkCreditsAccountStore> m_store;
  bool m_isPopoverPresented = false;
};
