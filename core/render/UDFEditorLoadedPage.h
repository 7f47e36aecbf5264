// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <memory>

struct UDFDocument;

// The document one editor page was built from, and the stamp that page was given. A snapshot
// may name a block the user left untouched by its index in that document instead of stating
// it; such a name only means something together with the same stamp, which is new for every
// load, so it can never be read against another page's document.
struct UDFEditorLoadedPage {
  QString stamp;
  std::shared_ptr<const UDFDocument> document;
};
