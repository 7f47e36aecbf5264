// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/PartyLinesForm.h"

#include "core/container/UDFZipArchive.h"

#include <QFile>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace PartyLinesForm {
namespace {

// Builds the form's content.xml as one pool of text plus elements that point into it by start
// offset and length. The attribute templates take the face's size and weight, partyLine turns a
// label and its values into a list of elements, and contentXML walks the paragraphs, growing pool
// and markup in step. write packs that XML into an archive, while elementsWithoutOffsets cuts such
// XML down to the part that does not depend on positions in the pool.
struct FormElement {
  const char *name;
  QString attributes;
  QString text;
};

// Does not go through set: its %1 is the group name, filled in by arg, and not a size.
const char *const kPartyLine = "Alignment=\"0\" LeftIndent=\"0.0\" RepeatingLabel=\"true\" TabSet=\"183.0:0:0\" "
                               "resolver=\"hvl-default\" LineSpacing=\"0.0\" FirstLineIndent=\"0.0\" GroupName=\"%1\" "
                               "SpaceAbove=\"1.0\" Hanging=\"188.0\" RightIndent=\"0.0\" SpaceBelow=\"1.0\"";
// Each with the size and the weight of `face` in place of %1 and %2.
const char *const kLabel = "resolver=\"hvl-default\" size=\"%1\" bold=\"true\" header=\"true\"";
const char *const kPlain = "resolver=\"hvl-default\" size=\"%1\" bold=\"false\" header=\"false\"";
// The group name is %3 because set takes %1 and %2 for itself; arg then fills the lowest marker
// left, which is this one.
const char *const kInGroup = "resolver=\"hvl-default\" size=\"%1\" bold=\"false\" fieldGroupName=\"%3\" isErasable=\"true\"";
const char *const kFieldPart = "resolver=\"hvl-default\" size=\"%1\" bold=\"%2\" fieldType=\"1\" header=\"false\" "
                               "isList=\"false\" fieldName=\"%3\" fieldGroupName=\"%4\"";

// Uses replace and not arg because replace does nothing where a template lacks %2, and it leaves
// %3 and %4 for a later arg. With size 14 and bold fields, kFieldPart gets size="14" bold="true",
// while kLabel and kPlain keep the weight written in them.
QString set(const char *attributes, const Face &face) {
  return QString::fromLatin1(attributes)
      .replace(QLatin1String("%1"), QString::number(face.size))
      .replace(QLatin1String("%2"), face.boldFields ? QLatin1String("true") : QLatin1String("false"));
}

// One party line as the court's editor writes it: a bold label, a tab, the name field in two
// words (the space between them belongs to the field), a run of the field group and the address.
std::vector<FormElement> partyLine(const Face &face, const QString &label, const QString &group, const QString &first,
                                   const QString &last, const QString &address) {
  const QString nameField = set(kFieldPart, face).arg(QStringLiteral("adiSoyadi"), group);
  const QString addressField = set(kFieldPart, face).arg(QStringLiteral("adresi"), group);
  const QString bold = set(kLabel, face);
  const QString plain = set(kPlain, face);
  return {{"content", bold, label},
          {"tab", plain, QStringLiteral("\t")},
          {"content", plain, QStringLiteral(": ")},
          {"field", nameField, first},
          {"space", nameField, QStringLiteral(" ")},
          {"field", nameField, last},
          {"content", set(kInGroup, face).arg(group), QStringLiteral(" - ")},
          {"field", addressField, address}};
}

} // namespace

QByteArray contentXML(const Face &face) {
  const std::vector<std::pair<QString, std::vector<FormElement>>> paragraphs = {
      {QString::fromLatin1(kPartyLine).arg(QStringLiteral("DAVACILARPGrp")),
       partyLine(face, QStringLiteral("DAVACI"), QStringLiteral("davaciGrp"), QStringLiteral("Ahmet"), QStringLiteral("Yılmaz"),
                 QStringLiteral("Ankara"))},
      {QString::fromLatin1(kPartyLine).arg(QStringLiteral("DAVALILARPGrp")),
       partyLine(face, QStringLiteral("DAVALI"), QStringLiteral("davaliGrp"), QStringLiteral("Mehmet"), QStringLiteral("Kaya"),
                 QStringLiteral("İzmir"))},
      {QStringLiteral("Alignment=\"3\" resolver=\"hvl-default\" LineSpacing=\"0.0\""),
       {{"content", set(kPlain, face), QStringLiteral("Duruşma açıldı.")}}}};
  // The pool's size is the next free offset. In the first paragraph "DAVACI" stands at 0 with
  // length 6, the tab at 6, ": " at 7, "Ahmet" at 9, the space at 14, "Yılmaz" at 15, " - " at 21,
  // "Ankara" at 24 and the line feed at 30, so the second paragraph starts at 31.
  QString pool;
  QString elements;
  for (const auto &[attributes, inlines] : paragraphs) {
    elements += QLatin1String("<paragraph ") + attributes + QLatin1Char('>');
    for (const FormElement &element : inlines) {
      elements += QStringLiteral("<%1 %2 startOffset=\"%3\" length=\"%4\" />")
                      .arg(QLatin1String(element.name), element.attributes)
                      .arg(pool.size())
                      .arg(element.text.size());
      // Must follow the markup above, which takes the element's start from the pool's size before
      // its text is added.
      pool += element.text;
    }
    // The paragraph's line feed gets a plain element of its own, so here the elements cover the
    // pool without a gap.
    elements +=
        QStringLiteral("<content %1 startOffset=\"%2\" length=\"1\" /></paragraph>\n").arg(set(kPlain, face)).arg(pool.size());
    pool += QLatin1Char('\n');
  }
  const QString xml = QLatin1String(
                          "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\" >\n<content><![CDATA[") +
                      pool +
                      QLatin1String(
                          "]]></content>\n<properties><pageFormat mediaSizeName=\"1\" leftMargin=\"42.5\" rightMargin=\"42.5\" "
                          "topMargin=\"42.5\" bottomMargin=\"14.2\" paperOrientation=\"1\" headerFOffset=\"15.0\" "
                          "footerFOffset=\"60.0\" /></properties>\n<elements resolver=\"hvl-default\">\n") +
                      elements +
                      QStringLiteral("</elements>\n<styles><style name=\"default\" size=\"12\" family=\"Dialog\" bold=\"false\" "
                                     "description=\"Geçerli\" italic=\"false\" /><style name=\"hvl-default\" LineSpacing=\"0.0\" "
                                     "size=\"12\" family=\"Times New Roman\" description=\"Gövde\" /></styles>\n</template>\n");
  // Offsets and lengths count QString's UTF-16 units, not the bytes written here: "Yılmaz" has
  // length 6 but takes 7 bytes in UTF-8.
  return xml.toUtf8();
}

// The checks run left to right, so the file is opened, and an existing one emptied, only once the
// archive has been made. A short write also gives false.
bool write(const QString &path, const Face &face) {
  const auto archive = UDFZipArchive::createArchive({{QStringLiteral("content.xml"), contentXML(face)}});
  QFile file(path);
  return archive && file.open(QIODevice::WriteOnly) && file.write(*archive) == archive->size();
}

QString elementsWithoutOffsets(const QString &contentXML) {
  QString xml = contentXML.mid(contentXML.indexOf(QLatin1String("<elements")));
  // Where the closing tag is absent, indexOf gives -1, which truncate takes as 0, and the result
  // is empty.
  xml.truncate(xml.indexOf(QLatin1String("</elements>")));
  // The pattern starts with a space so that each attribute goes together with its separator, and
  // no double spaces are left to upset a comparison.
  static const QRegularExpression offsets(QStringLiteral(R"( (startOffset|length)="\d+")"));
  return xml.remove(offsets);
}

}
