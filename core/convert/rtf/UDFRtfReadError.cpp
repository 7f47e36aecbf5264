// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/rtf/UDFRtfReadError.h"

// Maps each read failure to its full Turkish message.
QString UDFRtfReadError::describe() const {
  switch (code) {
  case Code::notRTF:
    return QStringLiteral("RTF belgesi okunamadı: dosya bir RTF belgesi değil.");
  case Code::nestedTooDeep:
    return QStringLiteral("RTF belgesi okunamadı: gruplar çok derin iç içe.");
  }
  // Reached only when the code matches no enumerator; the description is then empty.
  return {};
}
