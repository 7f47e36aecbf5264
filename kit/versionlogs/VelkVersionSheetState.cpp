// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/versionlogs/VelkVersionSheetState.h"

// Stores whether the sheet is shown and signals only real changes.
void VelkVersionSheetState::setPresented(bool presented) {
  if (presented != m_isPresented) {
    m_isPresented = presented;
    Q_EMIT isPresentedChanged();
  }
}
