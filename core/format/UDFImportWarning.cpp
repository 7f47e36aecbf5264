// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFImportWarning.h"

#include <algorithm>

QString UDFImportWarning::describe() const {
  switch (kind) {
  case Kind::imageDropped:
    return QStringLiteral("Bazı görseller aktarılamadı.");
  case Kind::imageUnrecognised:
    return QStringLiteral("Bazı görsellerin biçimi tanınmadı; belgede görünmeyebilirler.");
  case Kind::tableFlattened:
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
    return QStringLiteral("Kağıt boyutu UYAP'ın boyutlarından (A3, A4, A5, Letter, Legal) biri değil; A4 kullanıldı.");
  case Kind::lineSpacingApproximated:
    return QStringLiteral("Nokta olarak verilen satır aralıkları satır katına yuvarlandı.");
  case Kind::headerVariantDropped:
    return QStringLiteral("Bazı sayfaların ya da bölümlerin farklı üst bilgileri aktarılamadı; her sayfada aynı üst bilgi var.");
  case Kind::footerVariantDropped:
    return QStringLiteral("Bazı sayfaların ya da bölümlerin farklı alt bilgileri aktarılamadı; her sayfada aynı alt bilgi var.");
  case Kind::firstPageHeaderDropped:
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
  }
  return {};
}

void UDFImportWarning::add(std::vector<UDFImportWarning> &warnings, Kind kind) {
  if (std::ranges::none_of(warnings, [kind](const UDFImportWarning &w) { return w.kind == kind; })) {
    warnings.push_back(UDFImportWarning{kind});
  }
}
