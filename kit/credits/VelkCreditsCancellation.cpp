// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsCancellation.h"

// Sets the flag before emitting, so a slot that calls back in returns early.
void VelkCreditsCancellation::cancel() {
  if (m_cancelled) {
    return;
  }
  m_cancelled = true;
  Q_EMIT cancelled();
}

VelkCreditsCancellation::~VelkCreditsCancellation() { cancel(); }
