// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf_fuzz_seeds <output folder> <source folder> [samples folder]
// Writes the starting corpus of every fuzz target into <output folder>/<target>/: each seed
// document in every format our writers produce, signatures over a content.xml, and small
// hand-made LZFSE streams. The files are regenerated on every run and never committed.
#include "core/container/UDFZipArchive.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorSnapshotPayload.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/seeds/SeedDocuments.h"
#include "fuzz/seeds/SignatureSeeds.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstdio>

namespace {

// Writes seed files into one folder per fuzz target. main() starts the Gui application, collects
// the seed documents and passes each through the exporters, then adds signature, LZFSE, archive
// and clipboard seeds. One SeedWriter goes by reference through every step and remembers whether a
// write failed, so a failure does not stop the remaining seeds but does decide the exit code. An
// exporter that returns no result simply leaves out its seed.
class SeedWriter {
public:
  explicit SeedWriter(QString root) : m_root(std::move(root)) {}

  void write(const QString &target, const QString &name, const QByteArray &bytes) {
    const QString folder = m_root + QLatin1Char('/') + target;
    // Succeeds when the folder already exists. Its result is not needed, because opening the file
    // fails if the folder could not be made.
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    // Truncate makes a rerun replace an older, longer seed completely. A short write counts as a
    // failure too, and the flag is never cleared.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
      m_failed = true;
    }
  }

  bool failed() const { return m_failed; }

private:
  QString m_root;
  bool m_failed = false;
};

void writeDocumentSeeds(SeedWriter &out, const QString &name, const UDFDocument &document) {
  out.write(QStringLiteral("content_xml"), name + QStringLiteral(".xml"), UDFXMLSerializer::serializeToData(document));
  out.write(QStringLiteral("open_data"), name + QStringLiteral(".xml"), UDFXMLSerializer::serializeToData(document));
  // One archive serves two targets, as a document to open and as a ZIP to read. The DOCX below is
  // likewise reused as a ZIP seed.
  if (const auto archive = UDFXMLSerializer::serializeToUDFArchive(document)) {
    out.write(QStringLiteral("open_data"), name + QStringLiteral(".udf"), *archive);
    out.write(QStringLiteral("zip_reader"), name + QStringLiteral(".udf"), *archive);
  }
  if (const auto docx = UDFDocxCodec::exportDocx(document)) {
    out.write(QStringLiteral("docx_import"), name + QStringLiteral(".docx"), *docx);
    out.write(QStringLiteral("zip_reader"), name + QStringLiteral(".docx"), *docx);
  }
  if (const auto rtf = UDFDocumentConverter::exportRTF(document)) {
    out.write(QStringLiteral("rtf_reader"), name + QStringLiteral(".rtf"), *rtf);
  }
  out.write(QStringLiteral("html_import"), name + QStringLiteral(".html"),
            UDFDocumentConverter::exportHTML(document, name).toUtf8());
  out.write(QStringLiteral("markdown_import"), name + QStringLiteral(".md"),
            UDFDocumentConverter::exportMarkdown(document).toUtf8());
  out.write(QStringLiteral("snapshot_apply"), name + QStringLiteral(".json"), RenderFixtures::snapshotOf(document).encode());
  const QByteArray text = document.plainText().toUtf8();
  out.write(QStringLiteral("kvkk"), name + QStringLiteral(".txt"), text);
  // The text is followed by a line "==" and then one token=value pair per line. The tokens match
  // placeholders in the built document, and "[x]=[x]" gives a token whose value is the token
  // itself.
  out.write(QStringLiteral("placeholder_fill"), name + QStringLiteral(".txt"),
            text + "\n==\n[Davacı Adı]=Ali Veli\n[Tarih]=01.01.2025\n[x]=[x]");
}

void writeSignatureSeeds(SeedWriter &out, const QByteArray &content) {
  // Each signature is stored twice: alone, and after the content it was made for, with a "--sgn--"
  // line between them.
  for (const auto &[name, signature] : SignatureSeeds::signaturesOf(content)) {
    out.write(QStringLiteral("signature_verifier"), name, signature);
    out.write(QStringLiteral("signature_verifier"), QStringLiteral("with-content-") + name, content + "\n--sgn--\n" + signature);
  }
}

// The byte order is fixed whatever the host uses: 13 becomes 0D 00 00 00.
QByteArray littleEndian32(quint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// A raw block, an LZVN block of literals, both together, and the empty stream.
void writeLZFSESeeds(SeedWriter &out) {
  // Thirteen bytes. The length must stay between 1 and 15, because the LZVN opcode below keeps it
  // in four bits.
  const QByteArray text = "Sayin Mahkeme";
  // A raw block is the magic, the decoded size and the bytes themselves: 4 + 4 + 13 = 21 bytes.
  const QByteArray raw = "bvx-" + littleEndian32(text.size()) + text;
  QByteArray lzvnPayload;
  // A short-literal opcode with the length in its low four bits: 0xE0 | 13 = 0xED. A length of 16
  // would give 0xF0, a different opcode.
  lzvnPayload.append(char(0xE0 | text.size()));
  lzvnPayload.append(text);
  // The end-of-stream opcode and its seven zero bytes. The explicit length is needed, as the text
  // would otherwise end at the first zero.
  lzvnPayload.append("\x06\0\0\0\0\0\0\0", 8);
  // The LZVN header holds the decoded size, then the payload size: 13, and 1 + 13 + 8 = 22.
  const QByteArray lzvn = "bvxn" + littleEndian32(text.size()) + littleEndian32(lzvnPayload.size()) + lzvnPayload;
  // "bvx$" is the end-of-stream block. It closes each stream once, so the combined stream has it
  // after both blocks and not between them.
  out.write(QStringLiteral("lzfse_decoder"), QStringLiteral("raw.lzfse"), raw + "bvx$");
  out.write(QStringLiteral("lzfse_decoder"), QStringLiteral("lzvn.lzfse"), lzvn + "bvx$");
  out.write(QStringLiteral("lzfse_decoder"), QStringLiteral("both.lzfse"), raw + lzvn + "bvx$");
  out.write(QStringLiteral("lzfse_decoder"), QStringLiteral("empty.lzfse"), "bvx$");
}

// Word processors' pages and clipboards, for the HTML reader.
void writeClipboardSeeds(SeedWriter &out, const QString &sourceFolder) {
  for (const char *fixture : {"tests/fixtures/paste/libreoffice-petition.html", "tests/fixtures/paste/word-petition.html",
                              "tests/fixtures/convert/libreoffice-letter.html"}) {
    QFile file(sourceFolder + u'/' + QLatin1String(fixture));
    if (file.open(QIODevice::ReadOnly)) {
      // fileName() of a QFile is the full path, so QFileInfo cuts it to the last part. An
      // unreadable fixture is skipped without setting the failure flag.
      out.write(QStringLiteral("html_import"), QFileInfo(file.fileName()).fileName(), file.readAll());
    }
  }
}

void writeArchiveSeeds(SeedWriter &out) {
  // The entries differ in kind: 200 equal bytes that compress well, an empty file, and a nested
  // path with Turkish letters in both name and content.
  const QList<UDFZipArchive::NewEntry> entries = {
      {QStringLiteral("content.xml"), QByteArray(200, 'a')},
      {QStringLiteral("sign.sgn"), QByteArray()},
      {QStringLiteral("belge/ekler/şema.xml"), "<a>küçük</a>"},
  };
  if (const auto archive = UDFZipArchive::createArchive(entries)) {
    out.write(QStringLiteral("zip_reader"), QStringLiteral("three.zip"), *archive);
    out.write(QStringLiteral("open_data"), QStringLiteral("three.udf"), *archive);
  }
  // An archive without entries is a case of its own, with no file records before the directory
  // end.
  if (const auto empty = UDFZipArchive::createArchive({})) {
    out.write(QStringLiteral("zip_reader"), QStringLiteral("empty.zip"), *empty);
  }
}

}

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output folder> <source folder> [samples folder]\n", argv[0]);
    return 2;
  }
  // Comes before the documents are collected, so the application and the PNG encoder are in place
  // when fixtures are imported.
  FuzzSupport::startGuiApplication();
  SeedWriter out(QString::fromLocal8Bit(argv[1]));
  // Without a third argument the samples folder is an empty string, which makes
  // SeedDocuments::all() leave the samples out.
  const auto documents = SeedDocuments::all(QString::fromLocal8Bit(argv[2]),
                                            argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
  for (const auto &[name, document] : documents) {
    writeDocumentSeeds(out, name, document);
  }
  out.write(QStringLiteral("kvkk"), QStringLiteral("rich.txt"), SeedDocuments::richText().toUtf8());
  out.write(QStringLiteral("placeholder_fill"), QStringLiteral("rich.txt"), SeedDocuments::richText().toUtf8());
  // first() needs a non-empty list; the built document, which is added unconditionally, guarantees
  // that.
  writeSignatureSeeds(out, UDFXMLSerializer::serializeToData(documents.first().second));
  writeLZFSESeeds(out);
  writeArchiveSeeds(out);
  writeClipboardSeeds(out, QString::fromLocal8Bit(argv[2]));
  // Checked after the last writer, so the exit code covers every seed: 1 for a failed write,
  // against 2 for missing arguments.
  if (out.failed()) {
    std::fprintf(stderr, "could not write every seed below %s\n", argv[1]);
    return 1;
  }
  return 0;
}
