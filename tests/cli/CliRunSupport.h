// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QProcessEnvironment>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

struct UDFDocument;

// What one run of the built velkudf gave.
struct CliRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;

  QString outText() const { return QString::fromUtf8(out); }
  QString errText() const { return QString::fromUtf8(err); }
  // Standard output parsed as JSON (an object or an array); a null value when it is not JSON.
  QJsonValue json() const;
};

void PrintTo(const CliRun &run, std::ostream *out);

// Runs velkudf with `arguments` in `workingDirectory` (the repository root by default), with
// the test's environment unless `environment` is given.
CliRun runVelkudf(const QStringList &arguments, const QString &workingDirectory = {},
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Runs velkudf from the repository root with its standard output sent to the file `stdoutFile`
// (such as /dev/full); `out` stays empty.
CliRun runVelkudfWritingTo(const QString &stdoutFile, const QStringList &arguments);

// Runs velkudf from the repository root with no file growing past `bytes` (RLIMIT_FSIZE; the
// signal is ignored, so that the write fails with EFBIG as on a full disk).
CliRun runVelkudfWithFileSizeLimit(qint64 bytes, const QStringList &arguments);

// Runs any program and returns its run; used for the outside checks (unzip, openssl).
CliRun runTool(const QString &program, const QStringList &arguments);

// pdftotext's text of a PDF file (UTF-8); empty when pdftotext refuses it.
QString pdfText(const QString &path);

// Every page's size in points as pdfinfo reports it; empty when pdfinfo refuses the file.
QList<QSizeF> pdfPageSizes(const QString &path);

// `unzip -t` accepts the archive.
bool unzipAccepts(const QString &path);

// The entry names of an archive as `unzip -Z1` lists them.
QStringList unzipEntries(const QString &path);

// An entry's bytes as `unzip -p` extracts them.
QByteArray unzipEntry(const QString &path, const QString &entry);

// Writes a document as a bare content.xml (serialised by the core) to `path`.
void writeBareXML(const UDFDocument &document, const QString &path);

// Writes a document as a UDF container (serialised by the core) to `path`.
void writeContainer(const UDFDocument &document, const QString &path);

// A document of one paragraph per line.
UDFDocument documentOfLines(const QStringList &lines);

void writeFile(const QString &path, const QByteArray &bytes);

// A self-signed signing certificate made by openssl in `folder`: signer.key, signer.crt and
// signer.p12 (pass phrase `passPhrase`). `subject` is an openssl -subj text (UTF-8).
void makeSigner(const QString &folder, const QByteArray &subject, const QString &passPhrase);

// A UDF container built by `zip` from `contentXML` and, when given (even of no bytes), `signature`
// as sign.sgn.
void zipContainer(const QString &path, const QByteArray &contentXML, const std::optional<QByteArray> &signature);

// A detached CMS signature (DER) of `content` made by `openssl cms -sign` with signer.key/crt
// of `folder`.
QByteArray opensslSign(const QString &folder, const QByteArray &content);

// openssl checks the detached signature of the written container over its content.xml, with
// signer.crt of `folder` (the signer's own certificate) as the trust anchor.
bool opensslVerifies(const QString &container, const QString &folder);
