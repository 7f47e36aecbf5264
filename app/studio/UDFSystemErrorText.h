// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

// The system's own error descriptions ("No such file or directory") come in the language of
// the process's locale, which need not be the interface's: a failure shown under the Turkish
// interface has the common ones said in Turkish.
namespace UDFSystemErrorText {

// `text` with every description of a common file-system error (as this process's C library
// words it) put in `language`; other texts, and other languages than Turkish, stay as they are.
QString inLanguage(const QString &text, VelkLanguage language);

}
