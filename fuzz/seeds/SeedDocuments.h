// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QList>
#include <QString>

#include <utility>

// The documents the seeds are made of: one built here that holds every kind of content,
// the documents our own test fixtures import to, and the real samples when their folder is
// given. Each comes with a short name for its seed files.
namespace SeedDocuments {

using Named = std::pair<QString, UDFDocument>;

QList<Named> all(const QString &sourceDir, const QString &samplesDir);

// Text that every text scanner has something to find in: KVKK values, placeholders,
// Turkish letters, tabs and line breaks of each kind.
QString richText();

}
