// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

// What the page answers when the application asks about its content before anything may drop
// it: how many keys the page has seen since it loaded, and whether its content was changed since
// the load or the last save, with the counts and whether it differs from what the file holds.
struct UDFEditorContentState {
  qint64 keysSeen = 0;
  bool edited = false;
  // The rest tells only of an edited page.
  qint64 words = 0;
  qint64 chars = 0;
  bool modified = false;

  bool operator==(const UDFEditorContentState &) const = default;
};
