// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why a strictly read record could not be read: the key path (e.g. "models[2].summary.tr")
// and what was wrong there.
struct VelkAIDecodeError {
  enum class Kind { missing, wrongKind, invalidValue, notAnObject };
  Kind kind = Kind::missing;
  QString path;

  QString describe() const;
  bool operator==(const VelkAIDecodeError &) const = default;
};
