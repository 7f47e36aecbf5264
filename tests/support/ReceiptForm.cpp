// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/ReceiptForm.h"

#include "core/format/UDFXMLParser.h"

#include <gtest/gtest.h>

namespace ReceiptForm {
namespace {

// Writes the receipt's content.xml from the table in lines and reads it back through the parser.
// appended is the one step that adds an element's text to the pool and returns its markup, so
// offsets follow from the order of the calls. contentXML puts the title first and then each line,
// adding the line feeds to the pool itself, and opened hands the result to UDFXMLParser.
QString element(const char *name, qsizetype start, qsizetype length) {
  return QStringLiteral("<%1 startOffset=\"%2\" length=\"%3\" />").arg(QLatin1String(name)).arg(start).arg(length);
}

// Appends `text` to the pool as one element of `name`.
QString appended(QString &pool, const char *name, const QString &text) {
  // Written before the pool grows, as the size at this point is the element's start.
  const QString written = element(name, pool.size(), text.size());
  pool += text;
  return written;
}

}

// Built on the first call and kept for the life of the program, so references to it stay valid.
// contentXML follows its order, and a change to a text or a tab count moves the offsets after it.
const std::vector<Line> &lines() {
  static const std::vector<Line> all = {
      {QStringLiteral("Dosya No"), 16, QStringLiteral(": 2024/1234 Esas"), false},
      {QStringLiteral("Borçlu"), 17, QStringLiteral(": Ayşe Yılmaz"), true},
      {QStringLiteral("Tahsil Edilen Miktar"), 14, QStringLiteral(": 1.250,00 TL"), false},
      {QString(), 15, QStringLiteral("Tahsildar"), false},
  };
  return all;
}

QByteArray contentXML() {
  QString pool;
  QString elements = QStringLiteral("<paragraph Alignment=\"1\">") +
                     appended(pool, "content", QStringLiteral("TAHSİLAT MAKBUZU")) + QStringLiteral("</paragraph>\n");
  // The line feed is in the pool but under no element. The title fills 0 to 15 and its line feed
  // is 16, so "Dosya No" starts at 17, its 16 tabs at 25 and its value at 41.
  pool += QLatin1Char('\n');
  for (const Line &line : lines()) {
    elements += QStringLiteral("<paragraph TabSet=\"\">");
    // One element over label, tabs and value; for "Borçlu" its length is 6 + 17 + 13 = 36.
    if (line.tabsInRun) {
      elements += appended(pool, "content", line.label + QString(line.tabs, QLatin1Char('\t')) + line.value);
    } else {
      // The signature line has no label, and this keeps an element of length 0 out of the form.
      if (!line.label.isEmpty()) {
        elements += appended(pool, "content", line.label);
      }
      for (int i = 0; i < line.tabs; ++i) {
        elements += appended(pool, "tab", QStringLiteral("\t"));
      }
      elements += appended(pool, "content", line.value);
    }
    elements += QStringLiteral("</paragraph>\n");
    pool += QLatin1Char('\n');
  }
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\">\n<content><![CDATA[") + pool +
          QStringLiteral("]]></content>\n<properties><pageFormat mediaSizeName=\"2\" leftMargin=\"28.3465\" "
                         "rightMargin=\"28.3465\" topMargin=\"28.3465\" bottomMargin=\"28.3465\" paperOrientation=\"0\" "
                         "headerFOffset=\"20.0\" footerFOffset=\"20.0\" /></properties>\n"
                         "<elements resolver=\"hvl-default\">\n") +
          elements + QStringLiteral("</elements>\n</template>\n"))
      .toUtf8();
}

// A parse error is recorded as a failure without ending the test, so the caller must check for
// nullopt before using the document.
std::optional<UDFDocument> opened() {
  auto parsed = UDFXMLParser::parse(contentXML());
  if (!parsed.ok()) {
    ADD_FAILURE() << parsed.error().describe().toStdString();
    return std::nullopt;
  }
  return std::move(parsed).value();
}

}
