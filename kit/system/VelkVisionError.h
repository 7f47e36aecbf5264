// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why an image service failed: the domain "VelkVisionServices", a code and an English message.
struct VelkVisionError {
  enum Code {
    noFeaturePrint = 1,
    recognitionFailed = 2,
    noLanguageModel = 3,
    unreadableImage = 4,
  };

  Code code = recognitionFailed;
  QString message;

  static QString domain() { return QStringLiteral("VelkVisionServices"); }
  bool operator==(const VelkVisionError &) const = default;
};
