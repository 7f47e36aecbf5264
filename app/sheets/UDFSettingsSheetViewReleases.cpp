// SPDX-License-Identifier: LicenseRef-Proprietary
// The release history the settings sheet falls back on.
#include "app/sheets/UDFSettingsSheetView.h"

namespace {

VelkReleaseLogRecord record(const char *timestamp, const char *fromVersion, const char *toVersion, std::int64_t fromBuild,
                            std::int64_t toBuild, const char *bumpKind, const char *section) {
  VelkReleaseLogRecord made;
  made.timestamp = QString::fromUtf8(timestamp);
  made.app = QStringLiteral("VelkUDF");
  made.fromVersion = QString::fromUtf8(fromVersion);
  made.toVersion = QString::fromUtf8(toVersion);
  made.fromBuild = fromBuild;
  made.toBuild = toBuild;
  made.bumpKind = QString::fromUtf8(bumpKind);
  made.section = QString::fromUtf8(section);
  return made;
}

VelkReleaseLogRecord templatesAndFolderDrop() {
  VelkReleaseLogRecord made = record("2026-11-26T16:05:00+03:00", "1.1.0", "1.1.1", 110, 111, "patch", "Improved");
  made.summary = QStringLiteral(
      "Added 3 more Turkish legal templates (İhtarname, Arabuluculuk, Yetki Belgesi — 10 total), inline "
      "Inspector Header/Footer & UYAP page-number editor, and drag-and-drop case folder opening.");
  made.details = {
      QStringLiteral(
          "Expanded curated Turkish legal template gallery to 10 templates (added İhtarname, Arabuluculuk Başvuru Formu, "
          "Yetki Belgesi / Tevkil)"),
      QStringLiteral("Added inline Header text, Footer text, and UYAP Page Number position controls inside Page Inspector"),
      QStringLiteral("Dropping a folder onto VelkUDF now opens Case Folder Hub pre-loaded with that folder"),
  };
  made.summaryI18n = {
      {QStringLiteral("en"), QStringLiteral("Added 3 more Turkish legal templates (10 total), inline Inspector Header/Footer & "
                                            "page-number editor, and drag-and-drop case folder support.")},
      {QStringLiteral("tr"),
       QStringLiteral("3 yeni Türkçe hukuki şablon (İhtarname, Arabuluculuk Başvurusu, Yetki Belgesi — toplam 10 "
                      "şablon), Denetçi içi Üstbilgi/Altbilgi & sayfa numarası editörü ve klasör sürükle-bırak "
                      "desteği eklendi.")},
  };
  return made;
}

VelkReleaseLogRecord caseFolderHub() {
  VelkReleaseLogRecord made = record("2026-11-26T15:50:00+03:00", "1.0.1", "1.1.0", 101, 110, "minor", "Added");
  made.summary = QStringLiteral(
      "Case Folder Hub (offline full-text search inside .udf archives, batch e-signature audit & batch "
      "convert), Template Placeholder Fill Wizard, Turkish locale-aware case transform & expanded CLI.");
  made.details = {
      QStringLiteral(
          "Added Case Folder Hub (Shift+Ctrl+F) with recursive Turkish full-text search across .udf ZIP files, batch sign.sgn "
          "cryptographic audit + Markdown report, and batch PDF/DOCX/RTF/HTML/TXT conversion"),
      QStringLiteral(
          "Added Template Placeholder Wizard (Shift+Ctrl+P) detecting and filling [PLACEHOLDER] tokens across paragraphs & "
          "tables with one-click Today's Date"),
      QStringLiteral("Added Turkish tr-TR locale-aware UPPERCASE / lowercase / Title Case (Aa) menu in the formatting toolbar"),
      QStringLiteral("Added velkudf search, batch-verify, and batch-export CLI commands"),
  };
  made.summaryI18n = {
      {QStringLiteral("en"),
       QStringLiteral("Case Folder Hub (offline full-text .udf search, batch e-signature audit & batch convert), "
                      "Template Placeholder Wizard, and Turkish case transform.")},
      {QStringLiteral("tr"),
       QStringLiteral("Dava Klasörü Merkezi (tüm .udf arşivlerinde çevrimdışı tam metin arama, toplu e-imza denetimi "
                      "ve toplu dönüştürme), Şablon Alanı Doldurma Sihirbazı ve Türkçe İ/ı harf dönüşümü eklendi.")},
  };
  return made;
}

VelkReleaseLogRecord signingAndPrivacy() {
  VelkReleaseLogRecord made = record("2026-11-26T15:30:00+03:00", "1.0.0", "1.0.1", 100, 101, "patch", "Added");
  made.summary = QStringLiteral(
      "Native CMS/PKCS#7 e-signing (.p12 & PKCS#11 smart card), KVKK privacy shield (TCKN/IBAN/phone/email "
      "redaction), UDF redline diff comparator, and TIF/PDF OCR scan-to-UDF import.");
  made.details = {
      QStringLiteral(
          "Added native OpenSSL CMS detached signing (sign.sgn) supporting .p12/.pfx and PKCS#11 smart cards with Turkish "
          "e-imza PKCS#11 environment inspector"),
      QStringLiteral("Added offline KVKK Privacy Shield with mathematical 11-digit Turkish T.C. Kimlik checksum validation, TR "
                     "IBAN/phone/email detection, and non-destructive anonymized copy creation"),
      QStringLiteral(
          "Added our own redline comparator, built on the longest common subsequence, that compares two .udf legal drafts line "
          "by line and exports Markdown diff reports"),
      QStringLiteral(
          "Added multi-page TIF/PDF → .udf importer supporting both offline Turkish Tesseract OCR editable text and A4 "
          "embedded scanned pages, plus archive-relative imageSource resolution"),
      QStringLiteral("Expanded velkudf CLI with sign, kvkk, diff, and scan-to-udf subcommands"),
  };
  made.summaryI18n = {
      {QStringLiteral("en"),
       QStringLiteral("Native CMS/PKCS#7 e-signing (.p12 & PKCS#11 smart card), KVKK privacy shield, UDF redline "
                      "diff comparator, and TIF/PDF OCR scan-to-UDF import.")},
      {QStringLiteral("tr"),
       QStringLiteral("Yerel CMS/PKCS#7 e-imzalama (.p12 ve akıllı kart/PKCS#11), KVKK Gizlilik Kalkanı "
                      "(TCKN/IBAN/telefon/e-posta maskeleme), UDF Redline belge karşılaştırma ve TIF/PDF → UDF OCR "
                      "aktarımı eklendi.")},
  };
  made.detailsI18n = {
      {QStringLiteral("tr"),
       {
           QStringLiteral(
               "OpenSSL CMS ile yerel ayrık PKCS#7/CMS (sign.sgn) imzalama (.p12/.pfx ve PKCS#11 akıllı kart + AKİS/SafeNet/"
               "OpenSC ortam tarayıcı)"),
           QStringLiteral(
               "Matematiksel 11 haneli T.C. Kimlik doğrulamalı çevrimdışı KVKK Gizlilik Kalkanı (TCKN, TR IBAN, telefon ve "
               "e-posta maskeleme; orijinali bozmadan yeni sekme)"),
           QStringLiteral(
               "İki .udf sözleşme veya dilekçe taslağını satır satır kıyaslayan Redline Karşılaştırma ve Markdown rapor dışa "
               "aktarımı"),
           QStringLiteral(
               "Çok sayfalı TIF/PDF taramalarını çevrimdışı Türkçe Tesseract OCR ile düzenlenebilir .udf veya gömülü A4 sayfa "
               ".udf belgesine aktarma + arşiv içi imageSource çözümü"),
           QStringLiteral("velkudf CLI için sign, kvkk, diff ve scan-to-udf komutları"),
       }},
  };
  return made;
}

VelkReleaseLogRecord firstRelease() {
  VelkReleaseLogRecord made = record("2026-11-26T00:45:00+03:00", "0.0.0", "1.0.0", 0, 100, "initial", "Added");
  made.summary = QStringLiteral(
      "Native Linux UYAP (.udf) viewer, WYSIWYG A4 editor, cryptographic sign.sgn verifier, DOCX/PDF/RTF "
      "converter & CLI.");
  made.details = {
      QStringLiteral("Our own secure ZIP reader and writer on zlib and our own UYAP 1.8 content.xml parser and serializer"),
      QStringLiteral("Offline cryptographic PKCS#7 / CAdES (sign.sgn) verifier via OpenSSL"),
      QStringLiteral(
          "Offline WYSIWYG A4 editor with tables, images, headers/footers, lists, find & replace, and Turkish legal templates"),
      QStringLiteral("Export to vector PDF, DOCX, RTF, HTML, Markdown, TXT; import DOCX/RTF/HTML/TXT into .udf"),
      QStringLiteral("Headless companion CLI (velkudf) for automation and batch workflows"),
  };
  made.summaryI18n = {
      {QStringLiteral("en"), made.summary},
      {QStringLiteral("tr"),
       QStringLiteral("Native Linux UYAP (.udf) görüntüleyici, WYSIWYG A4 editörü, kriptografik sign.sgn e-imza "
                      "doğrulayıcı, PDF/DOCX dönüştürücü ve CLI.")},
  };
  made.detailsI18n = {
      {QStringLiteral("tr"),
       {
           QStringLiteral(
               "zlib üzerinde kendi güvenli ZIP okuyucu/yazıcımız ve kendi UYAP 1.8 content.xml ayrıştırıcı ve yazıcımız"),
           QStringLiteral("OpenSSL ile çevrimdışı PKCS#7 / CAdES (sign.sgn) doğrulaması"),
           QStringLiteral("Tablo, görsel, üstbilgi/altbilgi, liste, Bul & Değiştir ve hukuki şablon destekli WYSIWYG A4 editörü"),
           QStringLiteral("Vektör PDF, DOCX, RTF, HTML, Markdown ve TXT dışa aktarma; DOCX/RTF/HTML/TXT içe aktarma"),
           QStringLiteral("Terminal otomasyonu için velkudf CLI aracı"),
       }},
  };
  return made;
}

}

const QList<VelkReleaseLogRecord> &UDFSettingsSheetView::defaultReleaseRecords() {
  static const QList<VelkReleaseLogRecord> records{templatesAndFolderDrop(), caseFolderHub(), signingAndPrivacy(),
                                                   firstRelease()};
  return records;
}
