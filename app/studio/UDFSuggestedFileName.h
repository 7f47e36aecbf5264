// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The name a save or export panel proposes, made from a document's title. Titles may hold a
// slash ("Yetki Belgesi / Tevkil"), which a file name cannot: taken as it is, the panel would
// put the file into a folder of the title's first part.
namespace UDFSuggestedFileName {

// `name` with every slash turned into " - " between its trimmed parts (empty parts dropped) and
// trimmed as a whole; "belge" when nothing is left.
QString fromTitle(const QString &name);

}
