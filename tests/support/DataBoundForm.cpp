// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/DataBoundForm.h"

#include "tests/support/TestPaths.h"

#include <QProcess>

namespace DataBoundForm {

namespace {

// The stretch of `xml` from `open` to the end of `close`, or empty.
QByteArray between(const QByteArray &xml, const QByteArray &open, const QByteArray &close) {
  const qsizetype start = xml.indexOf(open);
  // The first `close` after the opening text ends the stretch, and -1 stands for either one
  // missing. In `a<b>c</b>`, start 1 and end 5 give 5 + 4 - 1 = 8 bytes, both tags included.
  const qsizetype end = start < 0 ? -1 : xml.indexOf(close, start);
  return end < 0 ? QByteArray() : xml.mid(start, end + close.size() - start);
}

// Gives unzip's own exit code, or -1 when it does not start, takes over 30 seconds or crashes; a
// null `output` drops what it prints.
int run(const QStringList &arguments, QByteArray *output) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), arguments);
  if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit) {
    return -1;
  }
  if (output) {
    *output = unzip.readAllStandardOutput();
  }
  return unzip.exitCode();
}

} // namespace

QString path() { return TestPaths::sourceDir() + QStringLiteral("/tests/fixtures/udf/data-bound-form.udf"); }

QByteArray sourceXML() {
  return TestPaths::readFile(TestPaths::sourceDir() + QStringLiteral("/tests/fixtures/udf/data-bound-form/content.xml"));
}

QByteArray sourceXMLWithDocumentType() {
  QByteArray xml = sourceXML();
  // The declaration expands `&#38;#38;` once, to `&#38;`, and the use of the entity expands that
  // to a plain ampersand; a single `&#38;` here would leave a bare ampersand at the use and break
  // the XML.
  xml.replace("<template format_id", "<!DOCTYPE template [\n<!ENTITY buro \"Ayşe Yılmaz &#38;#38; Ortakları\">\n"
                                     "<!ENTITY telefon \"0532 123 45 67\">\n]>\n<template format_id");
  xml.replace("Ayşe Yılmaz &amp; Ortakları", "&buro;");
  xml.replace("telefon='0532 123 45 67'", "telefon='&telefon;'");
  return xml;
}

QByteArray dataAsReadWithDocumentType() {
  return "<data>\n"
         "<dosyaNo><![CDATA[2024/1234 Esas]]></dosyaNo>\n"
         "<mahkeme>İstanbul 3. Asliye Hukuk Mahkemesi</mahkeme>\n"
         "<davaci tckn=\"10000000146\" telefon=\"0532 123 45 67\">Ayşe Yılmaz &amp; Ortakları</davaci>\n"
         "<harclar><harc ad=\"Başvurma Harcı\" tutar=\"427,60\"/><harc ad=\"Peşin Harç\" tutar=\"1.250,00\"/></harclar>\n"
         "<!-- UYAP form verisi -->\n"
         "</data>";
}

QList<QByteArray> keptElements() {
  const QByteArray xml = sourceXML();
  // The texts `<webID` and `<tabLength` stop short of the bracket, so attributes may follow;
  // tabLength has no end tag and ends at its first `/>`.
  return {between(xml, "<data>", "</data>"), between(xml, "<webID", "</webID>"), between(xml, "<tabLength", "/>")};
}

QByteArray contentXMLOf(const QString &containerPath) {
  QByteArray content;
  // An exit code other than 0 gives an empty result, even if unzip printed something first.
  return run({QStringLiteral("-p"), containerPath, QStringLiteral("content.xml")}, &content) == 0 ? content : QByteArray();
}

bool unzipAccepts(const QString &containerPath) { return run({QStringLiteral("-t"), containerPath}, nullptr) == 0; }

}
