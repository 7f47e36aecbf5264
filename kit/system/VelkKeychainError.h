// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why the system keyring refused a secret: the Secret Service's error code and its message.
// Never carries the secret itself.
struct VelkKeychainError {
  int code = 0;
  QString message;

  bool operator==(const VelkKeychainError &) const = default;
};
