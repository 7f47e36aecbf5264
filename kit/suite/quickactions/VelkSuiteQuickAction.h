// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteApp.h"
#include "kit/suite/commands/VelkSuiteCommandKind.h"

#include <QColor>
#include <QString>

// One chip of the quick-actions strip, with its texts already in the strip's language.
struct VelkSuiteQuickAction {
  // How the command travels.
  enum class Path : quint8 {
    // Through the command bus's dispatcher, in the background.
    background,
    // Written to the target's mailbox; the target comes to the front or is started.
    openWindow,
    // Written to the mailbox; the target is started without taking the focus.
    overlay,
  };

  // The chip's number in the strip's full set, 1 to 9.
  int number = 0;
  VelkSuiteApp target = VelkSuiteApp::velkMemory;
  VelkSuiteCommandKind kind = VelkSuiteCommandKind::memorySmartOffload;
  Path path = Path::background;
  QString title;
  QString help;
  QString symbol;
  QColor tint;
  bool emphasized = false;
  // Reported after the command went out (when the bus gives no summary of its own).
  QString successFeedback;
  // Reported when it did not (when the bus gives no summary of its own).
  QString failureFeedback;

  bool operator==(const VelkSuiteQuickAction &) const = default;
};
