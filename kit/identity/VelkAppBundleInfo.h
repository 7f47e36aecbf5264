// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <optional>

// What the running program says about itself: the names that identify it, in the order in
// which they are trusted. A field the program does not provide stays empty.
struct VelkAppBundleInfo {
  std::optional<QString> identifier;  // reverse-DNS, e.g. "com.quorvane.velkudf"
  std::optional<QString> displayName; // the name shown to users
  std::optional<QString> name;        // the short application name
  QString processName;                // the executable's file name

  // Read from the running application: the identifier is the organisation domain reversed
  // and the application name lower-cased ("quorvane.com" + "VelkUDF" gives
  // "com.quorvane.velkudf"); the display name is set by a Gui application with
  // applicationDisplayName; the name is the application name.
  static VelkAppBundleInfo fromRunningProcess();

  bool operator==(const VelkAppBundleInfo &) const = default;
};
