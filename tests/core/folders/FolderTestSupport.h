// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "tests/core/sign/SignTestSupport.h" // TestPKI and PrintTo for QString

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A case folder built in a temporary directory for one test.
class CaseFolder {
public:
  CaseFolder();

  // The folder's absolute path, and the absolute path of `relative` inside it.
  QString root() const { return m_dir.path(); }
  QString path(const QString &relative) const;

  // Writes `bytes` to `relative`, creating the folders on the way; returns the full path.
  QString write(const QString &relative, const QByteArray &bytes) const;
  // Writes a UDF container of one paragraph per line.
  QString writeDocument(const QString &relative, const QStringList &lines) const;
  void makeFolder(const QString &relative) const;
  void link(const QString &relative, const QString &target) const;

  // The names of the files directly in `relative`, sorted by their bytes.
  QStringList fileNames(const QString &relative) const;

private:
  QTemporaryDir m_dir;
};

// The bytes of a UDF container (content.xml only) of one paragraph per line.
QByteArray udfOfLines(const QStringList &lines);

// A container holding `contentXML` and, when given (even of no bytes), `signature` as sign.sgn.
QByteArray containerOf(const QByteArray &contentXML, const std::optional<QByteArray> &signature);

// content.xml of one paragraph per line, as the serializer writes it.
QByteArray contentXMLOfLines(const QStringList &lines);

// The file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString &path);
