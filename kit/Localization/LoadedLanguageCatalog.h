// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/CompiledTemplate.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The texts of one language, merged from its catalogue files: plain translations by key or
// exact English text, and templates filed by the first or last three characters of their
// fixed text, heaviest (most fixed text) first. Built once per language, then only read.
class LoadedLanguageCatalog {
public:
  using StringMap = QHash<QString, QString>;
  using TemplateBuckets = QHash<QString, QList<CompiledTemplate>>;

  LoadedLanguageCatalog() = default;
  // `templates` maps English templates to translated ones, in the order they are filed.
  LoadedLanguageCatalog(const StringMap &strings, const QList<std::pair<QString, QString>> &templates);

  // The shared catalogue of a language without usable files.
  static std::shared_ptr<const LoadedLanguageCatalog> empty();

  std::optional<QString> lookup(const QString *key, const QString &en) const;

  const StringMap &strings() const { return m_strings; }
  const TemplateBuckets &byPrefix() const { return m_byPrefix; }
  const TemplateBuckets &bySuffix() const { return m_bySuffix; }
  bool isEmpty() const { return m_strings.isEmpty() && m_byPrefix.isEmpty() && m_bySuffix.isEmpty(); }

private:
  StringMap m_strings; // keys in composed normal form
  TemplateBuckets m_byPrefix;
  TemplateBuckets m_bySuffix;
};
