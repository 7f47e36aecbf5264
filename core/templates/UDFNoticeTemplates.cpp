// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFNoticeTemplates.h"

#include "core/templates/UDFTemplateBlocks.h"

using namespace UDFTemplateBlocks;

namespace UDFNoticeTemplates {

namespace {

// Builds the fixed Turkish texts of four ready-made documents as lists of blocks: a heading, a
// table of particulars, sections, a closing request and a signature. Each builder formats `now`
// once, passes its literals through this UTF-8 conversion and hands the list to assemble, which
// returns the finished UDFDocument. The builders share no state and can be called in any order.
// The gaps left for the user are bracketed tokens inside the texts, and their exact spelling
// decides which gaps UDFPlaceholderEngine treats as one field. The source has to stay UTF-8, or
// the Turkish letters would be decoded wrongly.
QString t(const char *utf8) { return QString::fromUtf8(utf8); }

}

// The day is printed twice here, in the "Rapor Tarihi" row and with the request paragraph; both
// take the one string formatted at the top, so they cannot disagree. The expert's row holds "[Adı
// Soyadı — Uzmanlık Alanı / Sicil No]" while the signature holds "[Adı Soyadı]": these are
// different tokens, so they are offered as two fields and filled separately.
UDFDocument makeBilirkisiRaporu(const QDateTime &now) {
  const QString date = formattedTurkishDate(now);
  return assemble({
      titleLine(t("BİLİRKİŞİ RAPORU"), 12),
      fileInfoTable({
          {t("Mahkeme / Makam"), t("... Mahkemesi")},
          {t("Esas No"), t("2026/... Esas")},
          {t("Rapor Tarihi"), date},
          {t("Bilirkişi"), t("[Adı Soyadı — Uzmanlık Alanı / Sicil No]")},
      }),
      sectionHeading(t("1. GÖREVLENDİRME VE İNCELEME KONUSU"), 12, 6, true),
      bodyParagraph(t("[Mahkemenin ara kararı doğrultusunda incelenmesi istenen hususlar.]"), 24, 6),
      sectionHeading(t("2. TESPİT VE BULGULAR"), 8, 6, true),
      bodyParagraph(t("[Dosya kapsamı, belgeler ve teknik/hesaplama bulguları.]"), 24, 6),
      sectionHeading(t("3. DEĞERLENDİRME VE SONUÇ"), 8, 6, true),
      requestParagraph(t("Takdir Sayın Mahkemeye ait olmak üzere, yukarıda açıklanan inceleme ve "
                         "değerlendirmeler sonucunda işbu rapor tarafımca düzenlenmiş olup saygıyla "
                         "sunulmuştur."),
                       date, 24, 18),
      signatureBlock(t("Bilirkişi"), t("[Adı Soyadı]"), 6),
  });
}

// "[VEKİL AD SOYAD]" stands both in the "VEKİLİ" row and in the signature, so it is one field with
// two occurrences and must be spelled alike in both. The compiler joins adjacent literals with
// nothing between them: "[TALEP EDİLEN EDİM / " followed by "TUTAR]" becomes one token only
// because the first piece ends in a space and no line break is added. Parentheses are allowed
// inside a token, as in "[SÜRE (GÜN)]".
UDFDocument makeIhtarname(const QDateTime &now) {
  const QString date = formattedTurkishDate(now);
  return assemble({
      titleLine(t("İHTARNAME"), 12),
      kvTable({
          {t("KEŞİDECİ"), t("[KEŞİDECİ AD SOYAD / UNVAN] (T.C. Kimlik / VKN: [TCKN / VKN])")},
          {t("VEKİLİ"), t("Av. [VEKİL AD SOYAD] — [BARO VE SİCİL NO]")},
          {t("MUHATAP"), t("[MUHATAP AD SOYAD / UNVAN]")},
          {t("MUHATAP ADRESİ"), t("[MUHATAP ADRESİ]")},
          {t("KONU"), t("[Sözleşme feshi / alacak ödenmesi / tahliye ihtarı özeti]")},
      }),
      sectionHeading(t("SAYIN MUHATAP,"), 10, 6, true),
      bodyParagraph(t("1. Müvekkilim ile aranızda [SÖZLEŞME TARİHİ] tarihinde [SÖZLEŞME KONUSU] konulu "
                      "sözleşme akdedilmiştir. Söz konusu sözleşmeden doğan yükümlülüklerinize aykırı "
                      "davrandığınızdan işbu ihtarnamenin keşidesi zorunlu hâle gelmiştir."),
                    28, 6),
      bodyParagraph(t("2. İşbu ihtarnamenin tebliğinden itibaren [SÜRE (GÜN)] gün içinde [TALEP EDİLEN EDİM / "
                      "TUTAR] edimini eksiksiz olarak yerine getirmeniz, aksi hâlde aleyhinize yasal yollara "
                      "başvurulacağı, fazlaya ilişkin her türlü talep ve dava hakkımızın saklı olduğu, "
                      "yargılama giderleri ile vekâlet ücretinin tarafınıza yükletileceği ihtar olunur."),
                    28, 6),
      requestParagraph(t("Sayın Noter; üç nüsha olarak düzenlenen işbu ihtarnamenin bir nüshasının dairenizde "
                         "saklanmasını, bir nüshasının muhataba acele tebliğ edilmesini ve tebliğ şerhini "
                         "taşıyan bir nüshasının tarafımıza verilmesini talep ederiz."),
                       date, 28, 18),
      signatureBlock(t("Keşideci Vekili"), t("Av. [VEKİL AD SOYAD]"), 6),
  });
}

// This one opens with a centred address to the mediation office instead of a title, and its
// headings leave out the last argument that the report and the formal notice pass as true. "[VEKİL
// AD SOYAD]" ties the representative's row to the signature; renaming it in one place would split
// it into two fields.
UDFDocument makeArabuluculukBasvuru(const QDateTime &now) {
  const QString date = formattedTurkishDate(now);
  return assemble({
      centredLine(t("[ADLİYE ADI] ARABULUCULUK BÜROSUNA"), 12),
      kvTable({
          {t("BAŞVURUCU"), t("[BAŞVURUCU AD SOYAD / UNVAN] (T.C. / VKN: [TCKN / VKN])")},
          {t("VEKİLİ"), t("Av. [VEKİL AD SOYAD]")},
          {t("KARŞI TARAF"), t("[KARŞI TARAF AD SOYAD / UNVAN]")},
          {t("KARŞI TARAF ADRESİ"), t("[KARŞI TARAF ADRESİ]")},
          {t("UYUŞMAZLIK TÜRÜ"), t("[İş Hukuku / Ticari / Kira / Tüketici Uyuşmazlığı]")},
      }),
      sectionHeading(t("UYUŞMAZLIK ÖZETİ VE TALEPLER"), 10, 6),
      bodyParagraph(t("6325 sayılı Hukuk Uyuşmazlıklarında Arabuluculuk Kanunu uyarınca, taraflar arasındaki "
                      "[UYUŞMAZLIK KONUSU] hakkındaki uyuşmazlıkta dava şartı / ihtiyari arabuluculuk "
                      "sürecinin başlatılması için işbu başvuruda bulunulmaktadır."),
                    28, 6),
      bodyParagraph(t("Talep kalemleri: [TALEP KALEMLERİ (ör. kıdem/ihbar tazminatı, ticari alacak, kira tespiti)]."), 28, 6),
      sectionHeading(t("SONUÇ VE TALEP"), 8, 6),
      requestParagraph(t("Yukarıda açıklanan nedenlerle Büronuz siciline kayıtlı arabulucular arasından bir "
                         "arabulucu görevlendirilerek arabuluculuk sürecinin başlatılmasını saygıyla talep "
                         "ederiz."),
                       date, 28, 18),
      signatureBlock(t("Başvurucu Vekili"), t("Av. [VEKİL AD SOYAD]"), 6),
  });
}

// Two lawyers appear, and each name is used twice: "[YETKİ VEREN AVUKAT]" in its row and the
// signature, "[YETKİLENDİRİLEN AVUKAT]" in its row and the request text. The two tokens must stay
// different, since one shared spelling would put the same name in both roles. The "VEKALETNAME
// BİLGİSİ" row holds three tokens of its own, so the dots between them remain after filling.
UDFDocument makeYetkiBelgesi(const QDateTime &now) {
  const QString date = formattedTurkishDate(now);
  return assemble({
      titleLine(t("YETKİ BELGESİ"), 12),
      kvTable({
          {t("YETKİ VEREN AVUKAT"), t("Av. [YETKİ VEREN AVUKAT] — [YETKİ VEREN BARO / SİCİL NO]")},
          {t("YETKİLENDİRİLEN AVUKAT"), t("Av. [YETKİLENDİRİLEN AVUKAT] — [YETKİLENDİRİLEN BARO / SİCİL NO]")},
          {t("VEKİL EDEN (MÜVEKKİL)"), t("[MÜVEKKİL AD SOYAD / UNVAN]")},
          {t("VEKALETNAME BİLGİSİ"), t("[NOTER ADI] · [TARİH] · [YEVMİYE NO]")},
          {t("İLGİLİ DOSYA / MAHKEME"), t("[MAHKEME / İCRA DAİRESİ] — [ESAS NO]")},
      }),
      sectionHeading(t("AÇIKLAMA"), 10, 6),
      requestParagraph(t("1136 sayılı Avukatlık Kanunu'nun 56. maddesi ve yukarıda bilgileri yazılı "
                         "vekaletnamedeki tevkil yetkisine dayanılarak Av. [YETKİLENDİRİLEN AVUKAT], anılan "
                         "vekaletnamedeki tüm yetkileri kullanmak, duruşmalara katılmak, beyanda bulunmak ve "
                         "dosyayı takip etmek üzere yetkilendirilmiştir."),
                       date, 28, 22),
      signatureBlock(t("Yetki Veren"), t("Av. [YETKİ VEREN AVUKAT]"), 6),
  });
}

}
