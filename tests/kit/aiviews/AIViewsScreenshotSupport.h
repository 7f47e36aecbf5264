// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The margin of dark ground around a view in its screenshot.
namespace VelkAIViewMetricsForTests {
inline constexpr int margin = 16;
}
