// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkCreditsAccountUIState.h"

// The credits pill of a header: its dot, label, attention mark, outline and hover text, and
// whether its wallet popover is open. Its dot is the account's health tone.
class VelkCreditsHeaderPillUIState final : public VelkCreditsAccountUIState {
  Q_OBJECT
public:
  VelkCreditsHeaderPillUIState(VelkCreditsAccountStore *store, std::optional<VelkLanguage> languageOverride = std::nullopt,
                               QObject *parent = nullptr);

  bool isPopoverPresented() const { return m_isPopoverPresented; }
  void togglePopover();
  void setPopoverPresented(bool presented);

  QString pillLabel() const;
  QString tooltipText() const;
  bool showsAttention() const;
  VelkViewTone attentionTone() const;
  VelkViewTone outlineTone() const;
  // Opacity of the outline's tone (1 for the subtle border).
  double outlineOpacity() const;
  // True when the outline is the subtle border rather than a tone.
  bool outlineIsSubtle() const;

private:
  VelkCreditsHealthStatus health() const;

  bool m_isPopoverPresented = false;
};
