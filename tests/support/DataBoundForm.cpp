// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/DataBoundForm.h"

#include "tests/support/TestPaths.h"

#include <QProcess>

namespace DataBoundForm {

namespace {

// The stretch of `xml` from `open` to the end of `close`, or empty.
QByteArray between(const QByteArray &xml, const QByteArray &open, const QByteArray &close) {
  const qsizetype start = xml.indexOf(open);
  const qsizetype end = start < 0 ? -1 : xml.indexOf(close, start);
  return end < 0 ? QByteArray() : xml.mid(start, end + close.size() - start);
}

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

QList<QByteArray> keptElements() {
  const QByteArray xml = sourceXML();
  return {between(xml, "<data>", "</data>"), between(xml, "<webID", "</webID>"), between(xml, "<tabLength", "/>")};
}

QByteArray contentXMLOf(const QString &containerPath) {
  QByteArray content;
  return run({QStringLiteral("-p"), containerPath, QStringLiteral("content.xml")}, &content) == 0 ? content : QByteArray();
}

bool unzipAccepts(const QString &containerPath) { return run({QStringLiteral("-t"), containerPath}, nullptr) == 0; }

}
