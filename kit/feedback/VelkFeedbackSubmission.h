// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/feedback/VelkFeedbackKind.h"
#include "kit/feedback/VelkFeedbackScreenshot.h"
#include "kit/foundation/VelkAppVersion.h"

#include <QList>
#include <QString>

#include <optional>

// One piece of feedback as the user wrote it, before any trimming or checking.
struct VelkFeedbackSubmission {
  QString appName;
  VelkAppVersion version;
  VelkFeedbackKind kind = VelkFeedbackKind::feature;
  QString email;
  QString senderName;
  QString subject;
  QString message;
  QList<VelkFeedbackScreenshot> screenshots;
  VelkLanguage language = VelkLanguage::en;
  // Replaces the feedback site's base address for this submission.
  std::optional<QString> baseURL;
};
