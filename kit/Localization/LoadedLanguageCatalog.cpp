// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/LoadedLanguageCatalog.h"

#include "kit/Localization/VelkGraphemeText.h"

#include <algorithm>

namespace {

// A bucket key: three characters, or all of a two-character text; none for shorter ones.
std::optional<QString> prefixKey(const VelkGraphemeText &text) {
  if (text.length() < 2) {
    return std::nullopt;
  }
  return text.first(std::min<qsizetype>(3, text.length()));
}

// Mirrors prefixKey() at the end of the text: " files" gives "les", and "ok" gives "ok".
std::optional<QString> suffixKey(const VelkGraphemeText &text) {
  if (text.length() < 2) {
    return std::nullopt;
  }
  return text.last(std::min<qsizetype>(3, text.length()));
}

// Returns the first translation a candidate yields. The constructor has sorted each bucket by
// literalWeight(), so the template with the most fixed text wins when several match.
std::optional<QString> tryBucket(const LoadedLanguageCatalog::TemplateBuckets &buckets, const QString &key,
                                 const VelkGraphemeText &text) {
  const auto bucket = buckets.constFind(key);
  if (bucket == buckets.cend()) {
    return std::nullopt;
  }
  for (const CompiledTemplate &candidate : *bucket) {
    if (std::optional<QString> translation = candidate.apply(text)) {
      return translation;
    }
  }
  return std::nullopt;
}

} // namespace

LoadedLanguageCatalog::LoadedLanguageCatalog(const StringMap &strings, const QList<std::pair<QString, QString>> &templates) {
  m_strings.reserve(strings.size());
  for (auto it = strings.cbegin(); it != strings.cend(); ++it) {
    m_strings.insert(VelkGraphemeText::normalized(it.key()), it.value());
  }
  for (const auto &[source, target] : templates) {
    // A template with an empty translation is left out, so it cannot match a text and turn it into
    // nothing.
    if (target.isEmpty()) {
      continue;
    }
    const std::optional<CompiledTemplate> compiled = CompiledTemplate::compile(source, target);
    if (!compiled) {
      continue;
    }
    // Each template is filed under one key, by its start if possible: "Delete {0}?" goes to
    // m_byPrefix under "Del". "{0} files" starts with an empty literal, so it goes to m_bySuffix
    // under "les".
    if (const auto key = prefixKey(VelkGraphemeText(compiled->sourceLiterals().first()))) {
      m_byPrefix[*key].append(*compiled);
    } else if (const auto key = suffixKey(VelkGraphemeText(compiled->sourceLiterals().last()))) {
      m_bySuffix[*key].append(*compiled);
    }
    // Otherwise all its fixed text stands between placeholders and it never matches.
  }
  for (TemplateBuckets *buckets : {&m_byPrefix, &m_bySuffix}) {
    for (QList<CompiledTemplate> &bucket : *buckets) {
      // Stability matters here: templates of equal weight keep the order in which they were passed
      // in, and the earlier one is tried first.
      std::stable_sort(bucket.begin(), bucket.end(), [](const CompiledTemplate &a, const CompiledTemplate &b) {
        return a.literalWeight() > b.literalWeight();
      });
    }
  }
}

std::shared_ptr<const LoadedLanguageCatalog> LoadedLanguageCatalog::empty() {
  static const auto shared = std::make_shared<const LoadedLanguageCatalog>();
  return shared;
}

// Tries the cheap exact matches first, by key (skipped when null) and then by English text, and
// goes to the templates only when both miss.
std::optional<QString> LoadedLanguageCatalog::lookup(const QString *key, const QString &en) const {
  if (key) {
    const auto found = m_strings.constFind(VelkGraphemeText::normalized(*key));
    if (found != m_strings.cend()) {
      return *found;
    }
  }
  const QString english = VelkGraphemeText::normalized(en);
  const auto found = m_strings.constFind(english);
  if (found != m_strings.cend()) {
    return *found;
  }
  if (m_byPrefix.isEmpty() && m_bySuffix.isEmpty()) {
    return std::nullopt;
  }
  const VelkGraphemeText text(english);
  // This also meets the precondition of first(3) and last(3) below.
  if (text.length() < 3) {
    return std::nullopt; // too short to be an interpolated text
  }
  if (!m_byPrefix.isEmpty()) {
    // A two-character literal is filed under both its characters, so the shorter key needs its own
    // try: for "A {0}", the text "A dog" misses at "A d" and hits at "A ".
    for (qsizetype size : {3, 2}) {
      if (std::optional<QString> translation = tryBucket(m_byPrefix, text.first(size), text)) {
        return translation;
      }
    }
  }
  if (!m_bySuffix.isEmpty()) {
    for (qsizetype size : {3, 2}) {
      if (std::optional<QString> translation = tryBucket(m_bySuffix, text.last(size), text)) {
        return translation;
      }
    }
  }
  return std::nullopt;
}
