// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The program's own folder in the user's data folder (~/.local/share/Quorvane/VelkUDF): the
// editor's settings and recent documents, and the trust anchors the user adds ("trust").
namespace UDFDataFolder {

QString path();

}
