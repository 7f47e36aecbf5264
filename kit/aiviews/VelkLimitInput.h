// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>

// A typed spending cap read back: whether the text could be read, and the cap it names
// (none for no cap).
struct VelkLimitInput {
  bool valid = false;
  std::optional<double> value;

  bool operator==(const VelkLimitInput &) const = default;
};
