// SPDX-License-Identifier: LicenseRef-Proprietary
// The RTF reader on arbitrary bytes; what it reads becomes a document as the import makes it, and
// our RTF export of that document must read again with the same visible text.
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/rtf/UDFRtfReader.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>

namespace {

QString visibleText(const QString &text) {
  QString out;
  for (const QChar c : text) {
    if (!c.isSpace()) {
      out.append(c);
    }
  }
  return out;
}

// Half of a surrogate pair without the other, which the export refuses to write.
bool holdsLoneSurrogate(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
    } else if (text[i].isSurrogate()) {
      return true;
    }
  }
  return false;
}

bool holdsLoneSurrogate(const QString &string, const std::vector<UDFStyledRun> &runs) {
  return holdsLoneSurrogate(QStringView(string)) || std::ranges::any_of(runs, [](const UDFStyledRun &run) {
           return run.font && holdsLoneSurrogate(QStringView(run.font->family));
         });
}

// Whether any text the export writes of `styled` holds one: the zones' texts, their fonts' names
// and the page number's words.
bool holdsLoneSurrogate(const UDFStyledText &styled) {
  for (const std::optional<UDFStyledZone> *zone : {&styled.header, &styled.footer}) {
    if (*zone && holdsLoneSurrogate((*zone)->string, (*zone)->runs)) {
      return true;
    }
  }
  const auto &number = styled.pageNumber;
  return holdsLoneSurrogate(styled.string, styled.runs) ||
         (number && (holdsLoneSurrogate(QStringView(number->before)) ||
                     holdsLoneSurrogate(QStringView(number->separator.value_or(QString()))) ||
                     (number->font && holdsLoneSurrogate(QStringView(number->font->family)))));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto styled = UDFRtfReader::read(FuzzSupport::bytes(data, size));
  if (!styled) {
    styled.error().describe();
    return 0;
  }
  const auto rtf = UDFDocumentConverter::exportRTF(UDFDocumentConverter::documentFromAttributedString(*styled));
  if (!rtf) {
    if (!holdsLoneSurrogate(*styled)) {
      FuzzSupport::fail("our RTF export refused text without a lone surrogate");
    }
    return 0;
  }
  const auto reread = UDFRtfReader::read(*rtf);
  if (!reread) {
    FuzzSupport::fail("RTF we wrote does not read back");
  }
  if (visibleText(reread->string) != visibleText(styled->string)) {
    FuzzSupport::fail("text changed through our RTF export and reader");
  }
  return 0;
}
