// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/rtf/UDFRtfText.h"

#include <QChar>

namespace UDFRtfText {

bool append(QByteArray &out, QStringView text) {
  bool whole = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += char(u);
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x0085) {
      out += "\\line ";
      // Steps over the line feed of a CR LF pair, which would otherwise give a second `\line`.
      i += u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 1 : 0;
    } else if (u >= 0x20 && u < 0x7F) {
      out += char(u);
    } else if (u >= 0x7F) {
      if (QChar::isHighSurrogate(u)) {
        whole = whole && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode());
      } else if (QChar::isLowSurrogate(u)) {
        whole = whole && i > 0 && QChar::isHighSurrogate(text[i - 1].unicode());
      }
      out += "\\u";
      // RTF takes a signed 16-bit number: 0x20AC stays 8364, while 0xD83D (55357) becomes -10179.
      out += QByteArray::number(u > 0x7FFF ? int(u) - 65536 : int(u));
      out += '?';
    }
  }
  return whole;
}

}
