// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFSystemErrorText.h"

#include "base/UDFSystemErrorWording.h"

namespace UDFSystemErrorText {

// Hands the text to inTurkish for tr; otherwise returns it in whatever language it came.
QString inLanguage(const QString &text, VelkLanguage language) {
  return language == VelkLanguage::tr ? UDFSystemErrorWording::inTurkish(text) : text;
}

}
