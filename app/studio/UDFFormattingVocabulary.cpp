// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFFormattingVocabulary.h"

namespace {

UDFNamedColor named(const char16_t *name, const char *hex) { return {QString::fromUtf16(name), QString::fromLatin1(hex)}; }

UDFFormattingVocabulary buildWorkspace() {
  UDFFormattingVocabulary vocabulary;
  vocabulary.fontFamilies = {QStringLiteral("Times New Roman"), QStringLiteral("Arial"),      QStringLiteral("Calibri"),
                             QStringLiteral("Tahoma"),          QStringLiteral("Georgia"),    QStringLiteral("Helvetica Neue"),
                             QStringLiteral("Verdana"),         QStringLiteral("Courier New")};
  vocabulary.fontSizes = {8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 28, 36};
  vocabulary.textColors = {named(u"Siyah", "#000000"),   named(u"Koyu Gri", "#334155"), named(u"Lacivert", "#1E3A8A"),
                           named(u"Kırmızı", "#B91C1C"), named(u"Yeşil", "#15803D"),    named(u"Turuncu", "#C2410C"),
                           named(u"Mor", "#6D28D9")};
  vocabulary.highlightColors = {named(u"Yok", "transparent"),    named(u"Sarı", "#FEF08A"),  named(u"Açık Mavi", "#DBEAFE"),
                                named(u"Açık Yeşil", "#DCFCE7"), named(u"Pembe", "#FCE7F3"), named(u"Açık Gri", "#E2E8F0")};
  return vocabulary;
}

}

const UDFFormattingVocabulary &UDFFormattingVocabulary::workspace() {
  static const UDFFormattingVocabulary vocabulary = buildWorkspace();
  return vocabulary;
}
