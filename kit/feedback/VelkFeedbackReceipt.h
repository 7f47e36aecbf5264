// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The feedback server's acknowledgement of a submission.
struct VelkFeedbackReceipt {
  QString referenceCode;
  qint64 attachmentsCount = 0;
  QString message;

  bool operator==(const VelkFeedbackReceipt &) const = default;
};
