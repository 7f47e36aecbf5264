// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFTemplateLibrary.h"

#include "core/templates/UDFNoticeTemplates.h"
#include "core/templates/UDFPetitionTemplates.h"
#include "core/templates/UDFTemplateBlocks.h"

namespace UDFTemplateLibrary {

namespace {

// Holds a fixed catalogue of document templates and builds the blank page among them. Each record
// pairs bilingual display texts with a pointer to the function that builds its document, so
// reading the catalogue builds no document. Builders take a date and time, and the blank page is
// adapted to that signature. The records are made on the first call to allTemplates() and shared
// by later callers. This helper decodes the literals as UTF-8, which the Turkish letters in them
// need.
QString t(const char *utf8) { return QString::fromUtf8(utf8); }

// Gives makeBlankA4() the parameter the catalogue's builder pointers expect. The moment is
// ignored, since a blank page carries no date.
UDFDocument blankAt(const QDateTime &) { return makeBlankA4(); }

// The using directives let the table name its builders without a namespace. A builder of the same
// name in both namespaces would make its entry ambiguous and stop the build.
std::vector<UDFDocumentTemplate> makeCatalogue() {
  using namespace UDFPetitionTemplates;
  using namespace UDFNoticeTemplates;
  // Each record is filled by position: identifier, Turkish and English title, Turkish and English
  // description, icon name, Turkish category, builder. The seven texts share a type, so a swapped
  // pair still compiles and shows up just in the displayed data. The order of the records is the
  // order callers see.
  return {
      {t("blank-a4"), t("Boş A4 Belge"), t("Blank A4 Document"), t("Times New Roman 12pt · Standart UYAP kenar boşlukları"),
       t("Times New Roman 12pt · Standard UYAP margins"), t("doc"), t("Genel"), &blankAt},
      {t("dava-dilekcesi"), t("Dava Dilekçesi"), t("Lawsuit Petition"),
       t("Mahkeme başlığı, Davacı/Davalı tablosu, açıklamalar ve sonuç-istem"),
       t("Court heading, Claimant/Defendant block, facts and prayer for relief"), t("building.columns.fill"), t("Hukuk"),
       &makeDavaDilekcesi},
      {t("cevap-dilekcesi"), t("Cevap Dilekçesi"), t("Response Petition"),
       t("Esas numarası, ilk itirazlar, esasa ilişkin savunma ve deliller"),
       t("Case docket number, preliminary objections, merits defense & evidence"), t("text.badge.checkmark"), t("Hukuk"),
       &makeCevapDilekcesi},
      {t("icra-itiraz"), t("İcra İtiraz Dilekçesi"), t("Enforcement Objection"),
       t("İcra Müdürlüğü başlığı, borca/yetkiye itiraz ve takibin durdurulması talebi"),
       t("Enforcement office heading, debt & jurisdiction objection"), t("hand.raised.fill"), t("İcra"),
       &makeIcraItirazDilekcesi},
      {t("istinaf-dilekcesi"), t("İstinaf Başvuru Dilekçesi"), t("Appellate Petition (İstinaf)"),
       t("Bölge Adliye Mahkemesi'ne sunulmak üzere istinaf sebepleri ve talep"),
       t("Regional Court of Justice appeal structure with grounds"), t("arrow.up.doc.fill"), t("Kanun Yolu"),
       &makeIstinafDilekcesi},
      {t("suc-duyurusu"), t("Suç Duyurusu / Şikayet"), t("Criminal Complaint"),
       t("Cumhuriyet Başsavcılığı hitabı, müşteki/şüpheli ve hukuki nitelendirme"),
       t("Public Prosecutor's Office format with complainant/suspect & evidence"), t("shield.lefthalf.filled"), t("Ceza"),
       &makeSucDuyurusu},
      {t("bilirkisi-raporu"), t("Bilirkişi Raporu"), t("Expert Witness Report"),
       t("Dosya bilgileri tablosu, inceleme yöntemi, bulgular ve kanaat bölümü"),
       t("Case metadata table, methodology, technical findings & opinion"), t("doc.text.magnifyingglass"), t("Rapor"),
       &makeBilirkisiRaporu},
      {t("ihtarname"), t("İhtarname (Noter / Sözleşme)"), t("Formal Legal Notice (İhtarname)"),
       t("Keşideci/Muhatap tablosu, ihtar konusu, süre verilmesi ve hukuki ihtar"),
       t("Sender/Recipient table, formal demand, deadline notice & legal reservation"), t("bell.badge.fill"), t("Noter"),
       &makeIhtarname},
      {t("arabuluculuk-basvuru"), t("Arabuluculuk Başvuru Formu"), t("Mediation Application"),
       t("Arabuluculuk Bürosu başvurusu, uyuşmazlık konusu ve taraf bilgileri"),
       t("Turkish mandatory mediation office application with dispute summary"), t("person.2.wave.2.fill"), t("Arabuluculuk"),
       &makeArabuluculukBasvuru},
      {t("azilname-yetki"), t("Yetki Belgesi / Tevkil"), t("Delegation of Authority (Yetki Belgesi)"),
       t("Avukatlık Kanunu m. 56 uyarınca tevkil yetki belgesi şablonu"),
       t("Delegation certificate under Turkish Attorneyship Law Art. 56"), t("checkmark.seal.text.page.fill"), t("Baro"),
       &makeYetkiBelgesi},
  };
}

}

const std::vector<UDFDocumentTemplate> &allTemplates() {
  // A function-local static: created once, safely, on first use from any thread.
  static const std::vector<UDFDocumentTemplate> catalogue = makeCatalogue();
  // The caller gets a reference to the shared vector, not a copy, so references to its elements
  // stay valid until static objects are destroyed at exit.
  return catalogue;
}

// Builds its paragraph directly, because the shared block functions have no left-aligned plain
// kind, but still ends in assemble() to get the same page setup and raw content as the templates.
UDFDocument makeBlankA4() {
  UDFTextRun run;
  run.family = QStringLiteral("Times New Roman");
  run.size = 12.0;
  UDFParagraph paragraph;
  paragraph.alignment = UDFAlignment::left;
  paragraph.lineSpacing = 1.15;
  paragraph.spaceBelow = 6;
  paragraph.family = QStringLiteral("Times New Roman");
  paragraph.size = 12.0;
  // The run's text is left unset, yet the run is still added, so the empty paragraph holds an
  // inline that carries the font family and size.
  paragraph.inlines.push_back(UDFInlineNode::text(std::move(run)));
  return UDFTemplateBlocks::assemble({UDFBlock::paragraph(std::move(paragraph))});
}

}
