// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The XML reader describes what it found wrong in English ("Opening and ending tag mismatch.");
// the messages it ends up in are Turkish ("content.xml ayrıştırılamadı: …").
namespace UDFXMLReaderErrorText {

// The reader's description in Turkish, with the names and characters it quotes kept; a
// description this table does not know stays as the reader gave it.
QString inTurkish(const QString &readerDescription);

}
