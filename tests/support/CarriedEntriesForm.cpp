// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/CarriedEntriesForm.h"

#include "core/container/UDFZipArchive.h"

#include <QFile>
#include <QProcess>

namespace CarriedEntriesForm {

namespace {

// Builds the containers that tests use and reads back what is inside them. Writing goes through
// UDFZipArchive, while reading starts the separate unzip program, once for the list of names and
// once more for each entry, so an error in the archive code is not repeated by the reader. A run
// counts as good only if it ends normally within 30 seconds with exit code 0. Failures come back
// as an empty result or false, without a message.
QByteArray unzip(const QStringList &arguments, bool *ok) {
  QProcess process;
  process.start(QStringLiteral("unzip"), arguments);
  *ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return process.readAllStandardOutput();
}

}

// The literal is split after \xC7 because a hex escape takes in every hex digit that follows, and
// the "a" of "ankaya" is one.
Entry documentProperties() {
  // "Çankaya" in Latin 1 and the code's "ç" escaped, as Java's Properties.store writes them: a save
  // keeps these very bytes, never decoding and encoding them again.
  return {QStringLiteral("documentproperties.xml"), QByteArray("#Mon Oct 27 10:15:42 EET 2025\n"
                                                               "uyapdogrulamakodu=Kx9\\u00E7+Qa/2\n"
                                                               "birim=\xC7"
                                                               "ankaya\n"
                                                               "uyapsicil=123456\n")};
}

// The reference &#231; is the decimal form of U+00E7, so this entry holds the same code as the
// escaped form and verificationCode() fits both.
Entry documentPropertiesInXML() {
  return {QStringLiteral("documentproperties.xml"),
          QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                     "<!DOCTYPE properties SYSTEM \"http://java.sun.com/dtd/properties.dtd\">\n"
                     "<properties>\n"
                     "<comment>UYAP Belge \xC3\x96zellikleri</comment>\n"
                     "<entry key=\"uyapdogrulamakodu\">Kx9&#231;+Qa/2</entry>\n"
                     "<entry key=\"birim\">\xC3\x87"
                     "ankaya</entry>\n"
                     "<entry key=\"uyapsicil\">123456</entry>\n"
                     "</properties>\n")};
}

Entry documentInformation() {
  return {QStringLiteral("info.xml"), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                 "<info><author>Av. Deneme Y\xC4\xB1lmaz</author><date>27.10.2025</date>"
                                                 "<title>Tahliye dilek\xC3\xA7"
                                                 "esi</title></info>\n")};
}

QString verificationCode() { return QStringLiteral("Kx9\u00E7+Qa/2"); }

QByteArray container(const QByteArray &contentXML, const QList<Entry> &before, const QList<Entry> &after,
                     const Entry &properties) {
  // The resulting order is `before`, content.xml, the properties, info.xml, `after`; entriesOf
  // returns it unchanged, so tests can compare positions.
  QList<UDFZipArchive::NewEntry> entries = before;
  entries += {{QStringLiteral("content.xml"), contentXML}, properties, documentInformation()};
  entries += after;
  const auto archive = UDFZipArchive::createArchive(entries);
  return archive ? *archive : QByteArray();
}

bool write(const QString &path, const QByteArray &contentXML, const QList<Entry> &before, const QList<Entry> &after,
           const Entry &properties) {
  const QByteArray bytes = container(contentXML, before, after, properties);
  QFile file(path);
  // An archive that could not be built stops here before the file is opened, so an existing file
  // at the path is not emptied. The size comparison catches a short write.
  return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QList<Entry> entriesOf(const QString &containerPath) {
  bool ok = false;
  // The listing prints one name a line, and its last newline leaves an empty piece after the
  // split, which the loop skips.
  const QList<QByteArray> names = unzip({QStringLiteral("-Z1"), containerPath}, &ok).split('\n');
  if (!ok) {
    return {};
  }
  QList<Entry> entries;
  for (const QByteArray &name : names) {
    if (name.isEmpty()) {
      continue;
    }
    // -p takes its names as patterns: the ones written here hold no wildcard.
    const QByteArray data = unzip({QStringLiteral("-p"), containerPath, QString::fromUtf8(name)}, &ok);
    // One entry that fails to extract empties the whole result, so a caller never compares against
    // a partial list.
    if (!ok) {
      return {};
    }
    entries.append({QString::fromUtf8(name), data});
  }
  return entries;
}

QList<Entry> entriesBesideContent(const QString &containerPath) {
  QList<Entry> entries = entriesOf(containerPath);
  // The name must match exactly, and the entries that remain keep their archive order.
  entries.removeIf([](const Entry &entry) { return entry.first == QLatin1String("content.xml"); });
  return entries;
}

}
