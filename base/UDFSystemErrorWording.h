// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The system's own error descriptions ("No such file or directory") come in the language of
// the process's locale, mostly English, while the messages they end are Turkish ("Dosya
// okunamadı: …"): the common ones are said in Turkish there.
namespace UDFSystemErrorWording {

// `text` with every description of a common file-system error (as this process's C library
// words it) put in Turkish; the rest of the text stays as it is.
QString inTurkish(const QString &text);

// Why a named pipe, a device or a socket is not read as a document, worded as the system words
// its errors (it has no error of its own for this), and put in Turkish by inTurkish.
QString notARegularFile();

// Why a symbolic link to a file is not read where links are not followed (inside a case folder,
// so that a link cannot lead the reading out of it), worded and put in Turkish the same way.
QString linkNotFollowed();
}
