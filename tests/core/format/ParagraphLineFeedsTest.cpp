// SPDX-License-Identifier: LicenseRef-Proprietary
// The checker the saving tests run on what they save, on small content.xml files written here:
// each pool the court's editor would read wrong is reported, with the text it concerns, and so is
// each file the checker cannot follow; a file that keeps every line feed where it belongs passes.
#include "tests/support/ParagraphLineFeeds.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// A content.xml of `pool` and of `elements`, the markup of its zones.
QByteArray contentXML(const QString &pool, const QString &elements) {
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\">\n<content><![CDATA[") + pool +
          QStringLiteral("]]></content>\n") + elements + QStringLiteral("\n</template>\n"))
      .toUtf8();
}

// A paragraph over the pieces of the pool that start at `first` and have `second` units.
QString paragraph(std::initializer_list<std::pair<int, int>> pieces) {
  QString out = QStringLiteral("<paragraph Alignment=\"0\">");
  for (const auto &[start, length] : pieces) {
    out += QStringLiteral("<content startOffset=\"%1\" length=\"%2\" />").arg(start).arg(length);
  }
  return out + QStringLiteral("</paragraph>");
}

QString zone(const QString &name, const QStringList &blocks) {
  return QStringLiteral("<%1>").arg(name) + blocks.join(QString()) + QStringLiteral("</%1>").arg(name);
}

QString body(const QStringList &blocks) { return zone(QStringLiteral("elements"), blocks); }

QString table(const QList<QStringList> &cells) {
  QString row;
  for (const QStringList &blocks : cells) {
    row += zone(QStringLiteral("cell"), blocks);
  }
  return QStringLiteral("<table><row>") + row + QStringLiteral("</row></table>");
}

}

TEST(ParagraphLineFeeds, reportsEveryPoolTheCourtsEditorWouldReadWrong) {
  const struct {
    const char *what;
    QByteArray contentXML;
    std::string faults;
  } cases[] = {
      {"two lines joined",
       contentXML(QStringLiteral("Birinci satırİkinci\n"), body({paragraph({{0, 13}}), paragraph({{13, 7}})})),
       "a paragraph of the body (\u201CBirinci satır\u201D) has no line feed before the next one (\u201Cİkinci\\n\u201D)\n"},
      {"a line's last run running into the next line",
       contentXML(QStringLiteral("Bir\nİki\n"), body({paragraph({{0, 2}, {2, 3}}), paragraph({{4, 4}})})),
       "a paragraph of the body (\u201CBir\\nİ\u201D) runs into the next one's text (\u201Cİki\\n\u201D)\n"},
      {"a header's line joined to the next",
       contentXML(QStringLiteral("BaşlıkAlt\nGövde"),
                  body({zone(QStringLiteral("header"), {paragraph({{0, 6}}), paragraph({{6, 4}})}), paragraph({{10, 5}})})),
       "a paragraph of the header (\u201CBaşlık\u201D) has no line feed before the next one (\u201CAlt\\n\u201D)\n"},
      {"a cell's line joined to the cell's last",
       contentXML(QStringLiteral("ÜstAlt\nSonra"),
                  body({table({{paragraph({{0, 3}}), paragraph({{3, 4}})}}), paragraph({{7, 5}})})),
       "a paragraph of a table cell (\u201CÜst\u201D) has no line feed before the next one (\u201CAlt\\n\u201D)\n"},
      {"a cell's last line running into the next cell",
       contentXML(QStringLiteral("SolSağ"), body({table({{paragraph({{0, 4}})}, {paragraph({{3, 3}})}})})),
       "a paragraph of a table cell (\u201CSolS\u201D) runs into the next one's text (\u201CSağ\u201D)\n"},
      {"a line before a page break joined to it",
       contentXML(
           QStringLiteral("Önce\nSonra"),
           body({paragraph({{0, 4}}), QStringLiteral("<page-break>") + paragraph({{4, 1}}) + QStringLiteral("</page-break>"),
                 paragraph({{5, 5}})})),
       "a paragraph of the body (\u201CÖnce\u201D) has no line feed before the next one (\u201C\\n\u201D)\n"},
      {"the last line past the end of the pool",
       contentXML(QStringLiteral("Kısa\n"), body({paragraph({{0, 5}}), paragraph({{5, 3}})})),
       "a paragraph of the body (\u201C\u201D) runs past the end of the pool\n"},
      {"paragraphs in a zone the checker cannot read",
       contentXML(QStringLiteral("BirİkiÜç"),
                  zone(QStringLiteral("govde"), {paragraph({{0, 3}}), paragraph({{3, 3}}), paragraph({{6, 2}})})),
       "3 paragraph(s) stand outside the body, the header, the footer and the table cells\n"},
      {"a paragraph on no piece it can read",
       contentXML(
           QStringLiteral("BirİkiÜç"),
           body({QStringLiteral("<paragraph><content startOffset=\"x\" length=\"3\" /></paragraph>"), paragraph({{3, 5}})})),
       "a paragraph of the body stands on no piece of the pool that can be read\n"},
      {"no text pool", QByteArray("<template><elements>") + paragraph({{0, 3}}).toUtf8() + QByteArray("</elements></template>"),
       "the content.xml holds no text pool (<content> before the zones)\n"
       "a paragraph of the body (\u201C\u201D) runs past the end of the pool\n"},
      {"no paragraph at all", contentXML(QStringLiteral("Metin\n"), body({})),
       "the content.xml holds no paragraph in the body, the header, the footer or a table cell\n"},
      {"no XML", QByteArray("<template><content>"), "the content.xml does not read as XML: Premature end of document.\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParagraphLineFeeds::faults(c.contentXML), c.faults) << c.contentXML.toStdString();
  }
}

TEST(ParagraphLineFeeds, passesAPoolThatKeepsEveryLineFeed) {
  // Every paragraph ends in its line feed, under an element of its own, under its last run or
  // as a page break's, but for the last of each zone: of the header, the body, the footer and
  // each cell, where a line may run on into the next zone's text.
  const QString pool = QStringLiteral("Başlık\nAltBir\nSolÜst\nSağ\nSonSayfa");
  const QByteArray file = contentXML(
      pool, body({zone(QStringLiteral("header"), {paragraph({{0, 7}}), paragraph({{7, 3}})}), paragraph({{10, 3}, {13, 1}}),
                  table({{paragraph({{14, 3}})}, {paragraph({{17, 4}}), paragraph({{21, 3}})}}),
                  QStringLiteral("<page-break>") + paragraph({{24, 1}}) + QStringLiteral("</page-break>"), paragraph({{25, 3}}),
                  zone(QStringLiteral("footer"), {paragraph({{28, 5}})})}));
  EXPECT_EQ(ParagraphLineFeeds::faults(file), "") << file.toStdString();
}
