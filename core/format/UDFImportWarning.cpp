// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFImportWarning.h"

#include <algorithm>
#include <iterator>

// Words the losses of an import for the user, in Turkish or English, and collects them without
// repeats. An importer calls add as it meets each loss, and the window later asks every collected
// warning for its text. The Turkish text comes from a switch over the kinds, the English one from
// a table searched by kind. A new kind needs an entry in both: without the Turkish case its text
// is empty, and without the English row the caller gets nullopt and has to fall back to the
// Turkish.
QString UDFImportWarning::describe() const {
  switch (kind) {
  case Kind::imageDropped:
    return QStringLiteral("Bazı görseller aktarılamadı.");
  case Kind::imageUnrecognised:
    return QStringLiteral("Bazı görsellerin biçimi tanınmadı; belgede görünmeyebilirler.");
  case Kind::tableFlattened:
    // The text tells what became of the content as well as what was lost, because the cells' words
    // are still in the document.
    return QStringLiteral("Tablolar tablo olarak aktarılamadı; hücreleri ayrı paragraflar oldu.");
  case Kind::mergedCellsSplit:
    return QStringLiteral("Dikey birleştirilmiş tablo hücreleri ayrı hücreler olarak aktarıldı.");
  case Kind::headerFooterDropped:
    return QStringLiteral("Üst bilgi ve alt bilgiler aktarılamadı.");
  case Kind::notesDropped:
    return QStringLiteral("Dipnotlar ve son notlar aktarılamadı.");
  case Kind::commentsDropped:
    return QStringLiteral("Açıklamalar aktarılamadı.");
  case Kind::objectDropped:
    return QStringLiteral("Gömülü nesneler, grafikler ve çizimler aktarılamadı.");
  case Kind::misplacedContentDropped:
    return QStringLiteral("Tablo yapısında yeri olmayan içerik aktarılamadı.");
  case Kind::deepNestingFlattened:
    return QStringLiteral("Çok derin iç içe öğelerin biçimi aktarılamadı; metinleri korundu.");
  case Kind::controlCharactersReplaced:
    return QStringLiteral("UDF belgesinin taşıyamadığı denetim karakterleri \uFFFD ile değiştirildi.");
  case Kind::paperSizeUnsupported:
    // The sizes are spelled out in this sentence and again in its English row, so a change to the
    // list has to be made in both.
    return QStringLiteral("Kağıt boyutu UYAP'ın boyutlarından (A3, A4, A5, Letter, Legal) biri değil; A4 kullanıldı.");
  case Kind::lineSpacingApproximated:
    return QStringLiteral("Nokta olarak verilen satır aralıkları satır katına yuvarlandı.");
  case Kind::tabLeadersNotDrawn:
    // Nothing is lost from the document here: the leaders are stored and just not drawn, so the
    // wording speaks of the page and the printout.
    return QStringLiteral("Sekmelerin öncü karakterleri (durağa kadar uzanan noktalar ya da çizgiler) belgede saklandı; UYAP "
                          "editöründe olduğu gibi sayfada ve çıktıda çizilmiyor.");
  case Kind::headerVariantDropped:
    return QStringLiteral("Bazı sayfaların ya da bölümlerin farklı üst bilgileri aktarılamadı; her sayfada aynı üst bilgi var.");
  case Kind::footerVariantDropped:
    return QStringLiteral("Bazı sayfaların ya da bölümlerin farklı alt bilgileri aktarılamadı; her sayfada aynı alt bilgi var.");
  case Kind::firstPageHeaderDropped:
    // Unlike a first page's own footer, which gives way to the shared footer, a dropped first-page
    // header leaves that page with no header, and the two sentences differ for that reason.
    return QStringLiteral("İlk sayfanın kendi üst bilgisi aktarılamadı; ilk sayfada üst bilgi yok.");
  case Kind::firstPageFooterDropped:
    return QStringLiteral("İlk sayfanın farklı alt bilgisi aktarılamadı; her sayfada aynı alt bilgi var.");
  case Kind::headerPageNumberMoved:
    return QStringLiteral("Üst bilgideki sayfa numarası üst bilgide kalamadı; sayfa numarası alt bilgide gösteriliyor.");
  case Kind::textAfterPageNumberSeparated:
    return QStringLiteral(
        "Sayfa numarasından sonraki metin numaranın yanında kalamadı; numaranın üstünde ayrı bir satıra alındı.");
  case Kind::pageCountDropped:
    return QStringLiteral("Sayfa numarasının hemen ardında olmayan toplam sayfa sayısı aktarılamadı.");
  case Kind::linesBelowPageNumberMoved:
    return QStringLiteral("Alt bilgide sayfa numarasının altındaki satırlar numaranın üstüne alındı.");
  case Kind::pageNumbersNotArabic:
    return QStringLiteral("Roma rakamı, harf ya da yazıyla verilen sayfa numaraları 1, 2, 3 biçiminde gösteriliyor.");
  case Kind::fileTruncated:
    return QStringLiteral("Dosya, açılan grupları kapanmadan bitiyor; belgenin sonu eksik olabilir.");
  case Kind::sectionPageSetupDropped:
    return QStringLiteral("Bazı bölümlerin kendi sayfa düzeni (yatay sayfa, başka kağıt ya da kenar boşlukları) "
                          "aktarılamadı; belgenin tümü ilk bölümün sayfa düzeninde.");
  case Kind::linkedImageDropped:
    return QStringLiteral("Yalnızca adresiyle verilen görseller (internetteki ya da başka dosyalardaki) aktarılamadı.");
  }
  // No enumerator gets here, as each has its case above; a value outside them gives a null string.
  return {};
}

namespace {

// One row of the English table, which ties a kind to its text. Rows are found by kind and not by
// position, so their order need not follow the enum's.
struct EnglishText {
  // Should be unique in the table: the search stops at the first row that matches, and a second
  // row of the same kind would never be shown.
  UDFImportWarning::Kind kind;
  // Points to a string literal, which lives as long as the program, so the table owns nothing and
  // can be constexpr.
  const char *text;
};

// A table rather than a switch: a kind added without its English text is told in Turkish, not
// left unsaid.
constexpr EnglishText kEnglish[] = {
    {UDFImportWarning::Kind::imageDropped, "Some pictures could not be carried over."},
    {UDFImportWarning::Kind::imageUnrecognised,
     "Some pictures are in a format that was not recognised; they may not show in the document."},
    {UDFImportWarning::Kind::tableFlattened,
     "Tables could not be carried over as tables; their cells became separate paragraphs."},
    {UDFImportWarning::Kind::mergedCellsSplit, "Vertically merged table cells were carried over as separate cells."},
    {UDFImportWarning::Kind::headerFooterDropped, "Headers and footers could not be carried over."},
    {UDFImportWarning::Kind::notesDropped, "Footnotes and endnotes could not be carried over."},
    {UDFImportWarning::Kind::commentsDropped, "Comments could not be carried over."},
    {UDFImportWarning::Kind::objectDropped, "Embedded objects, charts and drawings could not be carried over."},
    {UDFImportWarning::Kind::misplacedContentDropped,
     "Content that has no place in the table's structure could not be carried over."},
    {UDFImportWarning::Kind::deepNestingFlattened,
     "The formatting of very deeply nested elements could not be carried over; their text was kept."},
    {UDFImportWarning::Kind::controlCharactersReplaced,
     "Control characters that a UDF document cannot hold were replaced with \uFFFD."},
    {UDFImportWarning::Kind::paperSizeUnsupported,
     "The paper size is not one of UYAP's sizes (A3, A4, A5, Letter, Legal); A4 was used."},
    {UDFImportWarning::Kind::lineSpacingApproximated, "Line spacing given in points was rounded to a multiple of lines."},
    {UDFImportWarning::Kind::tabLeadersNotDrawn,
     "Tab leaders (the dots or lines that run up to a tab stop) were kept in the document; as in the UYAP editor, they "
     "are not drawn on the page or in print."},
    {UDFImportWarning::Kind::headerVariantDropped,
     "The different headers of some pages or sections could not be carried over; every page has the same header."},
    {UDFImportWarning::Kind::footerVariantDropped,
     "The different footers of some pages or sections could not be carried over; every page has the same footer."},
    {UDFImportWarning::Kind::firstPageHeaderDropped,
     "The first page's own header could not be carried over; the first page has no header."},
    {UDFImportWarning::Kind::firstPageFooterDropped,
     "The first page's different footer could not be carried over; every page has the same footer."},
    {UDFImportWarning::Kind::headerPageNumberMoved, "The page number could not stay in the header; it is shown in the footer."},
    {UDFImportWarning::Kind::textAfterPageNumberSeparated,
     "The text after the page number could not stay beside the number; it was put on a line of its own above the "
     "number."},
    {UDFImportWarning::Kind::pageCountDropped,
     "A total page count that does not directly follow the page number could not be carried over."},
    {UDFImportWarning::Kind::linesBelowPageNumberMoved, "The footer's lines below the page number were moved above the number."},
    {UDFImportWarning::Kind::pageNumbersNotArabic,
     "Page numbers given in Roman numerals, letters or words are shown as 1, 2, 3."},
    {UDFImportWarning::Kind::fileTruncated,
     "The file ends before the groups it opened are closed; the end of the document may be missing."},
    {UDFImportWarning::Kind::sectionPageSetupDropped,
     "The own page setup of some sections (landscape pages, another paper or other margins) could not be carried "
     "over; the whole document has the first section's page setup."},
    {UDFImportWarning::Kind::linkedImageDropped,
     "Pictures given only by their address (on the internet or in other files) could not be carried over."},
};

}

std::optional<QString> UDFImportWarning::describeInEnglish() const {
  // The projection compares each row's kind with this warning's, so the result is a pointer to the
  // whole row, or the array's end when no row matches.
  const auto *found = std::ranges::find(kEnglish, kind, &EnglishText::kind);
  if (found == std::end(kEnglish)) {
    // Distinct from an empty string: it tells the caller that there is no English text, so that it
    // can show the Turkish one.
    return std::nullopt;
  }
  // Decoded as UTF-8 because the text for replaced control characters holds U+FFFD, which is the
  // three bytes EF BF BD there; read as Latin-1 it would show as three wrong characters.
  return QString::fromUtf8(found->text);
}

// Appends at the end, so the list keeps the order in which kinds were first met. Adding
// imageDropped, notesDropped and imageDropped again leaves two warnings, with imageDropped first.
void UDFImportWarning::add(std::vector<UDFImportWarning> &warnings, Kind kind) {
  // A linear search is enough: the list never grows beyond the number of kinds as long as it is
  // filled through this function.
  if (std::ranges::none_of(warnings, [kind](const UDFImportWarning &w) { return w.kind == kind; })) {
    warnings.push_back(UDFImportWarning{kind});
  }
}
