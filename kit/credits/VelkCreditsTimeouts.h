// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <chrono>

// How long each kind of wait may take. Tests shorten them; the defaults are the product's.
struct VelkCreditsTimeouts {
  // Sign-in exchanges and budget changes.
  std::chrono::milliseconds exchange{15000};
  // Profile and provider reads.
  std::chrono::milliseconds read{12000};
  std::chrono::milliseconds signOut{8000};
  // How long the browser sign-in's listener waits for one connection to send its request
  // head, and for it to take the answer.
  std::chrono::milliseconds browserConnection{5000};
};
