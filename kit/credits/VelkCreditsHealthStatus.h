// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The wallet's health as the views show it.
enum class VelkCreditsHealthStatus { disconnected, healthy, warning, critical };
