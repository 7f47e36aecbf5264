// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/cli/CliRunSupport.h"

#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFDocument.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

// Runs velkudf and outside tools as child processes, keeps each result as a CliRun, and uses those
// tools to build and check test files. The run functions prepare a QProcess in their own way and
// hand it to runProcess, which starts it, waits and collects the output. The readers turn a tool's
// output into values, and the builders write files and report trouble as gtest failures. A fatal
// assertion in a helper ends that helper only, so its caller goes on.
QJsonValue CliRun::json() const {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(out, &error);
  if (error.error != QJsonParseError::NoError) {
    return QJsonValue();
  }
  return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CliRun. It makes testing::PrintToString show the status and both streams.
void PrintTo(const CliRun &run, std::ostream *out) {
  *out << "status " << run.exitCode << "\n--- stdout\n" << run.out.toStdString() << "\n--- stderr\n" << run.err.toStdString();
}

namespace {

// Working folder, environment, redirection and child modifier take effect at start, so callers
// must set them on the process beforehand.
CliRun runProcess(QProcess &process, const QString &program, const QStringList &arguments) {
  process.start(program, arguments);
  CliRun run;
  // The run returned here keeps the default exit code of -1, so a caller that expects 0 fails too.
  if (!process.waitForStarted(-1)) {
    ADD_FAILURE() << "could not start " << program.toStdString();
    return run;
  }
  // A child that reads standard input now meets its end. Without this it could wait forever, since
  // the wait below has no time limit.
  process.closeWriteChannel();
  process.waitForFinished(-1);
  // The exit code means nothing after a crash, so -1 stands for it, as it does for a program that
  // did not start.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

}

CliRun runVelkudf(const QStringList &arguments, const QString &workingDirectory, const QProcessEnvironment &environment) {
  QProcess process;
  process.setWorkingDirectory(workingDirectory.isEmpty() ? TestPaths::sourceDir() : workingDirectory);
  process.setProcessEnvironment(environment);
  return runProcess(process, TestPaths::binaryDir() + QStringLiteral("/bin/velkudf"), arguments);
}

CliRun runVelkudfWritingTo(const QString &stdoutFile, const QStringList &arguments) {
  QProcess process;
  process.setWorkingDirectory(TestPaths::sourceDir());
  process.setStandardOutputFile(stdoutFile);
  return runProcess(process, TestPaths::binaryDir() + QStringLiteral("/bin/velkudf"), arguments);
}

CliRun runVelkudfWithFileSizeLimit(qint64 bytes, const QStringList &arguments) {
  QProcess process;
  process.setWorkingDirectory(TestPaths::sourceDir());
  // The modifier runs in the child between fork and exec, so the limit never touches the test
  // process. Keep it to plain system calls.
  process.setChildProcessModifier([bytes] {
    // An ignored signal stays ignored across exec.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are set alike, so an unprivileged child cannot raise its own. A negative
    // count would become a huge limit through the cast.
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  return runProcess(process, TestPaths::binaryDir() + QStringLiteral("/bin/velkudf"), arguments);
}

// Unlike the velkudf runners, this one keeps the test process's working folder, so relative paths
// depend on where the test was started.
CliRun runTool(const QString &program, const QStringList &arguments) {
  QProcess process;
  return runProcess(process, program, arguments);
}

QString pdfText(const QString &path) {
  const CliRun run = runTool(QStringLiteral("pdftotext"),
                             {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  return run.exitCode == 0 ? run.outText() : QString();
}

QList<QSizeF> pdfPageSizes(const QString &path) {
  // With a page range pdfinfo prints one numbered size line for each page; the high last page
  // takes in the whole file. For example, "Page    1 size: 595.28 x 841.89 pts" gives
  // QSizeF(595.28, 841.89).
  const CliRun run = runTool(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), path});
  static const QRegularExpression line(QStringLiteral("^Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"),
                                       QRegularExpression::MultilineOption);
  QList<QSizeF> sizes;
  for (auto it = line.globalMatch(run.outText()); run.exitCode == 0 && it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    sizes.append(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()));
  }
  return sizes;
}

bool unzipAccepts(const QString &path) { return runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), path}).exitCode == 0; }

// The exit status is not looked at, so an archive that unzip refuses shows up as a wrong or empty
// list.
QStringList unzipEntries(const QString &path) {
  const CliRun run = runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
  return run.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Returns raw bytes, since a signature is not text. A missing entry gives empty bytes, just like
// an empty one. unzip reads the entry name as a pattern, so brackets in it act as wildcards.
QByteArray unzipEntry(const QString &path, const QString &entry) {
  return runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry}).out;
}

// Replaces an existing file; the parent folder must already exist.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

void writeBareXML(const UDFDocument &document, const QString &path) {
  writeFile(path, UDFXMLSerializer::serializeToData(document));
}

void writeContainer(const UDFDocument &document, const QString &path) {
  auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
  ASSERT_TRUE(archive.ok());
  writeFile(path, *archive);
}

// An empty line still gives a paragraph, with an empty run; an empty list gives a document without
// blocks.
UDFDocument documentOfLines(const QStringList &lines) {
  UDFDocument document;
  for (const QString &line : lines) {
    UDFParagraph paragraph;
    paragraph.inlines.push_back(UDFInlineNode::text(UDFTextRun{.text = line}));
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
  }
  return document;
}

namespace {

void mustRun(const QString &program, const QStringList &arguments) {
  const CliRun run = runTool(program, arguments);
  ASSERT_EQ(run.exitCode, 0) << program.toStdString() << ' ' << arguments.join(' ').toStdString() << '\n'
                             << run.errText().toStdString();
}

}

// The second command packs the key and certificate that the first one wrote, so the order matters.
// -nodes leaves signer.key unencrypted, so that opensslSign can use it without a prompt; the pass
// phrase protects signer.p12 only.
void makeSigner(const QString &folder, const QByteArray &subject, const QString &passPhrase) {
  mustRun(QStringLiteral("openssl"),
          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
           QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-utf8"),
           QStringLiteral("-subj"), QString::fromUtf8(subject), QStringLiteral("-keyout"), folder + QStringLiteral("/signer.key"),
           QStringLiteral("-out"), folder + QStringLiteral("/signer.crt")});
  mustRun(QStringLiteral("openssl"),
          {QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"), folder + QStringLiteral("/signer.key"),
           QStringLiteral("-in"), folder + QStringLiteral("/signer.crt"), QStringLiteral("-passout"),
           QStringLiteral("pass:") + passPhrase, QStringLiteral("-out"), folder + QStringLiteral("/signer.p12")});
}

// makeSigner must have run in the same folder. -binary keeps openssl from changing line ends, so
// the signature covers the exact bytes. Each call overwrites to-sign.bin and to-sign.sgn.
QByteArray opensslSign(const QString &folder, const QByteArray &content) {
  writeFile(folder + QStringLiteral("/to-sign.bin"), content);
  mustRun(QStringLiteral("openssl"),
          {QStringLiteral("cms"), QStringLiteral("-sign"), QStringLiteral("-binary"), QStringLiteral("-outform"),
           QStringLiteral("DER"), QStringLiteral("-in"), folder + QStringLiteral("/to-sign.bin"), QStringLiteral("-signer"),
           folder + QStringLiteral("/signer.crt"), QStringLiteral("-inkey"), folder + QStringLiteral("/signer.key"),
           QStringLiteral("-out"), folder + QStringLiteral("/to-sign.sgn")});
  return TestPaths::readFile(folder + QStringLiteral("/to-sign.sgn"));
}

// The path should be new, because zip adds to an archive that already exists and keeps its other
// entries.
void zipContainer(const QString &path, const QByteArray &contentXML, const std::optional<QByteArray> &signature) {
  const QString stage = path + QStringLiteral(".stage");
  QDir().mkpath(stage);
  writeFile(stage + QStringLiteral("/content.xml"), contentXML);
  // -j drops the stage folder from the names, so the entries sit at the archive's root, with
  // content.xml first.
  QStringList arguments{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-j"), path,
                        stage + QStringLiteral("/content.xml")};
  if (signature) {
    writeFile(stage + QStringLiteral("/sign.sgn"), *signature);
    arguments.append(stage + QStringLiteral("/sign.sgn"));
  }
  mustRun(QStringLiteral("zip"), arguments);
  QDir(stage).removeRecursively();
}

// A container without sign.sgn yields an empty signature file, which openssl refuses, so the
// result is false.
bool opensslVerifies(const QString &container, const QString &folder) {
  const QString content = folder + QStringLiteral("/check-content.xml");
  const QString signature = folder + QStringLiteral("/check-sign.sgn");
  writeFile(content, unzipEntry(container, QStringLiteral("content.xml")));
  writeFile(signature, unzipEntry(container, QStringLiteral("sign.sgn")));
  const CliRun run = runTool(QStringLiteral("openssl"),
                             {QStringLiteral("cms"), QStringLiteral("-verify"), QStringLiteral("-binary"),
                              QStringLiteral("-inform"), QStringLiteral("DER"), QStringLiteral("-in"), signature,
                              QStringLiteral("-content"), content, QStringLiteral("-CAfile"),
                              folder + QStringLiteral("/signer.crt"), QStringLiteral("-out"), QStringLiteral("/dev/null")});
  return run.exitCode == 0;
}
