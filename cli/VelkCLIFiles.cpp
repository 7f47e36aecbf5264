// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIFiles.h"

#include "base/UDFFileAccess.h"
#include "core/format/UDFDocumentService.h"

#include <QDir>
#include <QFileInfo>

namespace VelkCLIFiles {

// Cleaning works on the text alone: "." and ".." are folded without asking the file system, so
// links stay unresolved and the path need not exist.
QString absolutePath(const QString &argument) { return QDir::cleanPath(QDir::current().absoluteFilePath(argument)); }

QString fileName(const QString &path) { return QFileInfo(path).fileName(); }

QString baseName(const QString &path) {
  const QString name = fileName(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Index 0 is a leading dot and -1 no dot at all; both keep the whole name. "archive.tar.gz"
  // loses only ".gz".
  return dot > 0 ? name.left(dot) : name;
}

QString replacingExtension(const QString &path, const QString &extension) {
  const QString name = fileName(path);
  // Cut by length, so the folder keeps its spelling and final slash: "a/report.udf" has 12
  // characters, its name 10, which leaves "a/".
  const QString folder = path.left(path.size() - name.size());
  return folder + baseName(path) + QLatin1Char('.') + extension;
}

bool isSameFile(const QString &left, const QString &right) {
  const QFileInfo a(absolutePath(left));
  const QFileInfo b(absolutePath(right));
  if (a.absoluteFilePath() == b.absoluteFilePath()) {
    return true;
  }
  // canonicalFilePath() is empty for a missing file, so without the exists() checks two different
  // missing files would compare equal.
  return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

std::variant<UDFDocument, VelkCLIInputFailure> readDocument(const QString &path) {
  auto opened = UDFDocumentService::openFile(path);
  if (!opened) {
    return VelkCLIInputFailure::of(opened.error());
  }
  return std::move(opened).value();
}

std::variant<QByteArray, QString> readBytes(const QString &path, qint64 maxSize) {
  auto bytes = UDFFileAccess::readAll(path, maxSize);
  if (!bytes) {
    return bytes.error();
  }
  return std::move(bytes).value();
}

std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes) {
  return UDFFileAccess::writeAtomically(path, bytes);
}

}
