// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/core/folders/FolderTestSupport.h"

#include "core/container/UDFZipArchive.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFDocument.h"
#include "tests/core/model/ModelTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// Builds case folders on disk for the folder tests and reads back what a run left there. Paths are
// given relative to a temporary directory that lives as long as its CaseFolder. A document passes
// from lines to text blocks, to serialized content.xml, to a container, and is then written like
// any other file. Failed steps are reported through EXPECT, so the helpers still return and the
// test goes on.
CaseFolder::CaseFolder() { EXPECT_TRUE(m_dir.isValid()); }

QString CaseFolder::path(const QString &relative) const { return m_dir.filePath(relative); }

QString CaseFolder::write(const QString &relative, const QByteArray &bytes) const {
  const QString full = path(relative);
  QDir().mkpath(QFileInfo(full).absolutePath());
  QFile file(full);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
  file.write(bytes);
  return full;
}

QString CaseFolder::writeDocument(const QString &relative, const QStringList &lines) const {
  return write(relative, udfOfLines(lines));
}

void CaseFolder::makeFolder(const QString &relative) const { EXPECT_TRUE(QDir().mkpath(path(relative))); }

void CaseFolder::link(const QString &relative, const QString &target) const {
  EXPECT_TRUE(QFile::link(target, path(relative))) << relative.toStdString();
}

QStringList CaseFolder::fileNames(const QString &relative) const {
  // Hidden and system entries are asked for as well, so a dot file or a dangling link left behind
  // shows up in a test's comparison.
  QStringList names = QDir(path(relative)).entryList(QDir::Files | QDir::Hidden | QDir::System);
  // Comparing UTF-8 bytes makes the order independent of locale: "B" comes before "a", and "z"
  // before "ç".
  std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
  return names;
}

QByteArray contentXMLOfLines(const QStringList &lines) {
  std::vector<UDFBlock> blocks;
  for (const QString &line : lines) {
    blocks.push_back(ModelTestSupport::textBlock(line));
  }
  return UDFXMLSerializer::serializeToData(ModelTestSupport::body(std::move(blocks)));
}

QByteArray containerOf(const QByteArray &contentXML, const std::optional<QByteArray> &signature) {
  QList<UDFZipArchive::NewEntry> entries{{QStringLiteral("content.xml"), contentXML}};
  if (signature) {
    entries.append({QStringLiteral("sign.sgn"), *signature});
  }
  auto archive = UDFZipArchive::createArchive(entries);
  EXPECT_TRUE(archive.ok());
  return archive.ok() ? archive.value() : QByteArray();
}

QByteArray udfOfLines(const QStringList &lines) { return containerOf(contentXMLOfLines(lines), {}); }

QByteArray readBytes(const QString &path) {
  QFile file(path);
  // An empty file and an unreadable one give the same result.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
