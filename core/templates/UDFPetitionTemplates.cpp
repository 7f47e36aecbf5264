// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPetitionTemplates.h"

#include "core/templates/UDFTemplateBlocks.h"

using namespace UDFTemplateBlocks;

namespace UDFPetitionTemplates {

namespace {

// Builds the fixed Turkish texts of five petitions as block lists: the addressed authority, a
// table of the parties and the subject, headed sections, a request and a signature. Each builder
// formats `now` once, converts its literals from UTF-8 through this helper and returns what
// assemble makes of the list. No state is kept between calls. What the user has to supply is
// mostly written as bracketed tokens, and a token repeated with the same spelling counts as one
// field in UDFPlaceholderEngine. Changing a token's wording therefore also changes which places
// are filled together.
QString t(const char *utf8) { return QString::fromUtf8(utf8); }

}

// The table has two "ADRES" rows, so a label does not identify a row; each address belongs to the
// party listed above it, and the order of the rows has to be kept. The identity number is masked
// with the letter X on purpose of detection: a token without a letter is not offered as a field,
// so a mask of digits or dots would be passed over. "[Adı Soyadı]" names the lawyer in the table
// and in the signature, while the claimant has the separate "[Adı Soyadı / Unvanı]". The signature
// is built from three single lines because it adds "(e-imzalıdır)" in a style of its own.
UDFDocument makeDavaDilekcesi(const QDateTime &now) {
  const QString date = formattedTurkishDate(now);
  return assemble({
      centredLine(t("T.C."), 2),
      centredLine(t("... NÖBETÇİ ASLİYE HUKUK MAHKEMESİ SAYIN HAKİMLİĞİNE"), 14),
      kvTable({
          {t("DAVACI"), t("[Adı Soyadı / Unvanı] (T.C. Kimlik No: [XXXXXXXXXXX])")},
          {t("ADRES"), t("[Açık Tebligat Adresi]")},
          {t("VEKİLİ"), t("Av. [Adı Soyadı] ([Baro / Sicil No])")},
          {t("DAVALI"), t("[Davalı Adı Soyadı / Unvanı]")},
          {t("ADRES"), t("[Davalı Adresi]")},
          {t("DAVA KONUSU"), t("[Dava konusunun kısa özeti]")},
          {t("HARCA ESAS DEĞER"), t("[Tutar TL]")},
      }),
      sectionHeading(t("AÇIKLAMALAR"), 10, 6),
      bodyParagraph(t("1. [Olayın kronolojik özeti ve taraflar arasındaki hukuki ilişki burada belirtilir.]"), 28, 6),
      bodyParagraph(t("2. [Maddi vakıalar, talep gerekçeleri ve emsal kararlar bu bölümde açıklanır.]"), 28, 6),
      sectionHeading(t("HUKUKİ NEDENLER"), 8, 4),
      bodyParagraph(t("6100 sayılı HMK, 6098 sayılı TBK ve ilgili tüm yasal mevzuat."), 0, 6),
      sectionHeading(t("HUKUKİ DELİLLER"), 8, 4),
      bodyParagraph(t("Sözleşme, fatura, ihtarname, tanık beyanları, bilirkişi incelemesi, keşif, yemin ve "
                      "her türlü yasal delil; karşı delil sunma hakkımız saklıdır."),
                    0, 6),
      sectionHeading(t("SONUÇ VE İSTEM"), 8, 4),
      requestParagraph(t("Yukarıda arz edilen ve Sayın Mahkemenizce re'sen gözetilecek nedenlerle davamızın "
                         "kabulüne, yargılama giderleri ile vekâlet ücretinin davalı tarafa yükletilmesine "
                         "karar verilmesini saygılarımızla arz ve talep ederiz."),
                       date, 28, 18),
      signatureLine(t("Davacı Vekili"), SignatureLineStyle::bold, 2),
      signatureLine(t("Av. [Adı Soyadı]"), SignatureLineStyle::regular, 2),
      signatureLine(t("(e-imzalıdır)"), SignatureLineStyle::smallItalic, 6),
  });
}

// The paragraph numbers are plain text and run on across the sections: 1 stands under the
// preliminary objections and 2 under the answers on the merits. A paragraph added to the first
// section means renumbering the later ones by hand. The client is "[Adı Soyadı / Unvanı]" and the
// lawyer "[Adı Soyadı]", the latter used in the table and the signature; merging the two spellings
// would give both the same name.
UDFDocument makeCevapDilekcesi(const QDateTime &now) {
  const QString date = formattedTurkishDate(now);
  return assemble({
      centredLine(t("... ASLİYE HUKUK MAHKEMESİ SAYIN HAKİMLİĞİNE"), 10),
      kvTable({
          {t("DOSYA NO"), t("2026/... Esas")},
          {t("CEVAP VEREN (DAVALI)"), t("[Adı Soyadı / Unvanı]")},
          {t("VEKİLİ"), t("Av. [Adı Soyadı]")},
          {t("DAVACI"), t("[Davacı Adı Soyadı]")},
          {t("KONU"), t("Dava dilekçesine karşı cevaplarımızın ve delillerimizin sunulmasından ibarettir.")},
      }),
      sectionHeading(t("İLK İTİRAZLARIMIZ VE USULE İLİŞKİN BEYANLAR"), 10, 6),
      bodyParagraph(t("1. [Görev, yetki, zamanaşımı veya dava şartlarına ilişkin itirazlar.]"), 28, 6),
      sectionHeading(t("ESASA İLİŞKİN CEVAPLARIMIZ"), 8, 6),
      bodyParagraph(t("2. [Davacının iddialarına karşı vakıa bazlı savunmalar.]"), 28, 6),
      sectionHeading(t("HUKUKİ DELİLLER"), 8, 6),
      bodyParagraph(t("Dosya kapsamı, ticari defterler, banka kayıtları, tanık, bilirkişi ve her türlü yasal delil."), 0, 6),
      sectionHeading(t("SONUÇ VE İSTEM"), 8, 6),
      requestParagraph(t("Yukarıda açıklanan nedenlerle haksız ve yersiz açılan davanın reddine, yargılama "
                         "giderleri ile vekâlet ücretinin davacı üzerinde bırakılmasına karar verilmesini "
                         "saygılarımızla arz ve talep ederiz."),
                       date, 28, 16),
      signatureBlock(t("Davalı Vekili"), t("Av. [Adı Soyadı]"), 6),
  });
}

// The debtor files this objection in person: there is no lawyer's row, the text speaks in the
// first person singular, and "[Adı Soyadı]" is the debtor's name in both the table and the
// signature. Turning it into a lawyer's petition means changing the row, the verbs and the
// signature together. The service date ".../.../2026" has no brackets, so placeholder detection
// does not list it and the user edits it in the text.
UDFDocument makeIcraItirazDilekcesi(const QDateTime &now) {
  const QString date = formattedTurkishDate(now);
  return assemble({
      centredLine(t("... İCRA MÜDÜRLÜĞÜNE"), 12),
      kvTable({
          {t("DOSYA NO"), t("2026/... Esas")},
          {t("İTİRAZ EDEN (BORÇLU)"), t("[Adı Soyadı] (T.C. Kimlik No: [XXXXXXXXXXX])")},
          {t("ALACAKLI"), t("[Alacaklı Adı Soyadı / Unvanı]")},
          {t("KONU"), t("Ödeme emrine, borca, faize ve tüm fer'ilerine itirazlarımızın sunulması ile takibin "
                        "durdurulması talebidir.")},
      }),
      sectionHeading(t("AÇIKLAMALAR"), 10, 6),
      bodyParagraph(t("Müdürlüğünüzün yukarıda numarası yazılı dosyasından gönderilen ödeme emri tarafıma "
                      ".../.../2026 tarihinde tebliğ edilmiş olup itirazlarımı yasal 7 günlük süresi içinde "
                      "sunuyorum."),
                    28, 6),
      bodyParagraph(t("Alacaklı görünen tarafa herhangi bir borcum bulunmamaktadır. Bu nedenle borcun "
                      "tamamına, işlemiş ve işleyecek faize, faiz oranına ve tüm fer'ilerine açıkça itiraz "
                      "ediyorum."),
                    28, 6),
      sectionHeading(t("SONUÇ VE TALEP"), 8, 6),
      requestParagraph(t("Yukarıda açıklanan nedenlerle ödeme emrine ve borcun tamamına yönelik itirazımın "
                         "kabulü ile İİK m. 66 uyarınca takibin DURDURULMASINA karar verilmesini saygıyla "
                         "talep ederim."),
                       date, 28, 18),
      signatureBlock(t("İtiraz Eden (Borçlu)"), t("[Adı Soyadı]"), 6),
  });
}

// Three centred lines form the address: the appeal court that decides, the note that the file is
// to be forwarded, and the court that receives it. Their order carries that meaning. Three names
// are kept apart by spelling: "[Adı Soyadı / Unvanı]" for the appellant, "[Karşı Taraf Adı Soyadı
// / Unvanı]" for the other side, and "[Adı Soyadı]" for the lawyer, who appears in the table and
// again in the signature.
UDFDocument makeIstinafDilekcesi(const QDateTime &now) {
  const QString date = formattedTurkishDate(now);
  return assemble({
      centredLine(t("... BÖLGE ADLİYE MAHKEMESİ İLGİLİ HUKUK DAİRESİNE"), 2),
      centredLine(t("Gönderilmek Üzere"), 2, true),
      centredLine(t("... ASLİYE HUKUK MAHKEMESİNE"), 12),
      kvTable({
          {t("DOSYA NO"), t("2026/... Esas · 2026/... Karar")},
          {t("İSTİNAF YOLUNA BAŞVURAN"), t("[Adı Soyadı / Unvanı]")},
          {t("VEKİLİ"), t("Av. [Adı Soyadı]")},
          {t("KARŞI TARAF"), t("[Karşı Taraf Adı Soyadı / Unvanı]")},
          {t("TEBLİĞ TARİHİ"), t(".../.../2026")},
          {t("KONU"), t("İlk derece mahkemesi kararının istinaf incelemesi sonucunda kaldırılması talebidir.")},
      }),
      sectionHeading(t("İSTİNAF SEBEPLERİ VE GEREKÇELER"), 10, 6),
      bodyParagraph(t("1. [Usule aykırılıklar ve eksik incelemeye ilişkin gerekçeler.]"), 28, 6),
      bodyParagraph(t("2. [Esasa ve maddi hukukun yanlış uygulanmasına ilişkin gerekçeler.]"), 28, 6),
      sectionHeading(t("SONUÇ VE İSTEM"), 8, 6),
      requestParagraph(t("Yukarıda açıklanan ve Sayın Dairenizce re'sen gözetilecek nedenlerle istinaf "
                         "başvurumuzun kabulüne, ilk derece mahkemesi kararının KALDIRILMASINA ve talebimiz "
                         "doğrultusunda yeniden hüküm kurulmasına karar verilmesini saygılarımızla arz ve talep "
                         "ederiz."),
                       date, 28, 18),
      signatureBlock(t("İstinaf Başvurusunda Bulunan Vekili"), t("Av. [Adı Soyadı]"), 6),
  });
}

// "[Adı Soyadı]" is the complainant, in the first row and in the signature. The suspect's token is
// "[Adı Soyadı / Kimliği Meçhul]", and it has to stay different: with the same spelling, filling
// in the complainant would also name that person as the suspect. The closing bracket is part of
// the token, so the shorter one never matches inside the longer one.
UDFDocument makeSucDuyurusu(const QDateTime &now) {
  const QString date = formattedTurkishDate(now);
  return assemble({
      centredLine(t("... CUMHURİYET BAŞSAVCILIĞINA"), 12),
      kvTable({
          {t("MÜŞTEKİ"), t("[Adı Soyadı] (T.C. Kimlik No: [XXXXXXXXXXX])")},
          {t("ADRES"), t("[Müşteki Adresi]")},
          {t("ŞÜPHELİ"), t("[Adı Soyadı / Kimliği Meçhul]")},
          {t("SUÇ"), t("[TCK maddesi / suç tanımı]")},
          {t("SUÇ TARİHİ"), t(".../.../2026")},
      }),
      sectionHeading(t("AÇIKLAMALAR"), 10, 6),
      bodyParagraph(t("1. [Suç teşkil eden eylemin yeri, zamanı ve oluş şekli ayrıntılı olarak açıklanır.]"), 28, 6),
      sectionHeading(t("DELİLLER"), 8, 6),
      bodyParagraph(t("Kamera kayıtları, yazışma ekran görüntüleri, tanık beyanları ve her türlü yasal delil."), 0, 6),
      sectionHeading(t("SONUÇ VE İSTEM"), 8, 6),
      requestParagraph(t("Yukarıda açıklanan nedenlerle şüpheli hakkında gerekli soruşturmanın yapılarak "
                         "cezalandırılması için kamu davası açılmasına karar verilmesini saygılarımla arz ve "
                         "talep ederim."),
                       date, 28, 18),
      signatureBlock(t("Müşteki"), t("[Adı Soyadı]"), 6),
  });
}

}
