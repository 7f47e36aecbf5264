// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why a gateway answer did not decode into the expected record: the key path and what was
// wrong with it ("missing key", "wrong type"). No partial record is ever produced.
struct VelkCreditsDecodeError {
  QString path;
  QString problem;

  bool operator==(const VelkCreditsDecodeError &) const = default;
  QString description() const;
};
