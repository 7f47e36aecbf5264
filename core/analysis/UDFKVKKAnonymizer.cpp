// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKAnonymizer.h"

#include "base/UDFTextReplacement.h"
#include "core/analysis/UDFIcuRegex.h"
#include "core/analysis/UDFKVKKCandidates.h"
#include "core/analysis/UDFKVKKValueSearch.h"
#include "core/analysis/UDFParagraphTextReplacement.h"
#include "core/analysis/UDFParagraphVisitor.h"
#include "core/analysis/UDFPreservedElementVisitor.h"
#include "core/format/UDFContentRefresh.h"
#include "core/format/UDFXMLFragment.h"
#include "core/model/UDFUnicodeText.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace UDFKVKKAnonymizer {

namespace {

// The work one search step of a pattern may take, in ICU's units: far more than any real
// stretch of text needs, so that only a text built to defeat the candidate bounds ever meets it.
constexpr int kSearchTimeLimit = 20000;

const UDFIcuRegex &patternFor(UDFKVKKCategory category) {
  using UDFKVKKCandidates::ignoresCase;
  using UDFKVKKCandidates::pattern;
  static const UDFIcuRegex tcknRegex(pattern(UDFKVKKCategory::tckn), ignoresCase(UDFKVKKCategory::tckn), kSearchTimeLimit);
  static const UDFIcuRegex ibanRegex(pattern(UDFKVKKCategory::iban), ignoresCase(UDFKVKKCategory::iban), kSearchTimeLimit);
  static const UDFIcuRegex phoneRegex(pattern(UDFKVKKCategory::phone), ignoresCase(UDFKVKKCategory::phone), kSearchTimeLimit);
  static const UDFIcuRegex emailRegex(pattern(UDFKVKKCategory::email), ignoresCase(UDFKVKKCategory::email), kSearchTimeLimit);
  switch (category) {
  case UDFKVKKCategory::tckn:
    return tcknRegex;
  case UDFKVKKCategory::iban:
    return ibanRegex;
  case UDFKVKKCategory::phone:
    return phoneRegex;
  case UDFKVKKCategory::email:
    break;
  }
  return emailRegex;
}

// Grapheme cluster boundaries, so that "first n characters" counts what a reader sees.
QList<qsizetype> characterBoundaries(const QString &text) {
  QList<qsizetype> bounds;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
    bounds.append(at);
  }
  return bounds;
}

QString firstCharacters(const QString &text, qsizetype count) {
  const QList<qsizetype> bounds = characterBoundaries(text);
  return text.left(bounds[std::min(count, bounds.size() - 1)]);
}

QString lastCharacters(const QString &text, qsizetype count) {
  const QList<qsizetype> bounds = characterBoundaries(text);
  return text.mid(bounds[std::max<qsizetype>(0, bounds.size() - 1 - count)]);
}

QString maskEmail(const QString &value) {
  const qsizetype at = value.indexOf(u'@');
  const QString local = at < 0 ? QString() : value.left(at);
  const QString domain = at < 0 ? QString() : value.mid(at + 1);
  if (local.isEmpty() || domain.isEmpty()) {
    return QStringLiteral("***");
  }
  return firstCharacters(local, 2) + QStringLiteral("***@") + domain;
}

// Text order by Unicode scalar values of the canonical (NFC) forms: byte order for ASCII.
bool lessByScalars(const QString &a, const QString &b) {
  const QList<uint> left = UDFUnicodeText::canonical(a).toUcs4();
  const QList<uint> right = UDFUnicodeText::canonical(b).toUcs4();
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

// Masks the selected values in the text of an element kept as the file wrote it: its
// character data, attribute values and comments, as written. A value written there with a
// character reference is not found, and an element that a marker would make malformed (one
// followed by "]>" in character data) is left whole: the check for values left reports what
// stays. Returns the number of replacements.
int maskKeptElement(UDFPreservedElement &element, const UDFKVKKValueSearch &values) {
  int count = 0;
  QString masked = element.xml;
  const std::vector<UDFXMLFragment::Stretch> stretches = UDFXMLFragment::textStretches(masked);
  // From the last stretch back, so that the earlier ones stay where they were found.
  for (auto stretch = stretches.rbegin(); stretch != stretches.rend(); ++stretch) {
    const QString text = masked.mid(stretch->start, stretch->length);
    const std::vector<UDFTextReplacement::Occurrence> occurrences = values.find(text);
    for (auto occurrence = occurrences.rbegin(); occurrence != occurrences.rend(); ++occurrence) {
      masked.replace(stretch->start + occurrence->start, occurrence->length, occurrence->replacement);
      ++count;
    }
  }
  if (count == 0 || !UDFXMLFragment::isWellFormed(masked)) {
    return 0;
  }
  element.xml = std::move(masked);
  return count;
}

} // namespace

std::vector<UDFKVKKFinding> scan(const UDFDocument &document) {
  // The file's own text beside the content: what a data-bound form keeps unread holds the
  // same names and numbers.
  QString text = document.plainText();
  UDFPreservedElementVisitor::forEachPreservedElement(
      document, [&](const UDFPreservedElement &element) { text += u'\n' + UDFXMLFragment::plainText(element.xml); });
  return scanText(text);
}

UDFKVKKAnonymization anonymize(const UDFDocument &document, const std::vector<UDFKVKKFinding> &findings,
                               const std::optional<QSet<QString>> &selectedIDs) {
  std::vector<UDFKVKKFinding> selected;
  QSet<QString> selectedKeys;
  for (const UDFKVKKFinding &finding : findings) {
    // An empty value matches nowhere and everywhere: it is never a thing to mask.
    if (!finding.value.isEmpty() && (!selectedIDs || selectedIDs->contains(finding.id()))) {
      selected.push_back(finding);
      selectedKeys.insert(finding.id());
    }
  }
  UDFKVKKAnonymization result{document, 0, {}, leftOutEntries(document)};
  // The copy is made to be handed out: of its source's container it keeps content.xml alone.
  // The source's signature does not cover the copy and names its signer, the verification code
  // in the court's editor's properties fetches the unmasked original from UYAP, and the entries'
  // summaries describe another file than the one a save of the copy writes.
  result.document.carriedEntries.clear();
  result.document.contentEntry.reset();
  if (selected.empty()) {
    return result;
  }
  const UDFKVKKValueSearch values(selected);
  UDFParagraphVisitor::forEachParagraph(result.document, [&](std::vector<UDFInlineNode> &inlines) {
    result.replacementsApplied += UDFParagraphTextReplacement::replace(
        inlines, [&values](const QString &text) { return values.find(text); });
  });
  UDFPreservedElementVisitor::forEachPreservedElement(
      result.document, [&](UDFPreservedElement &element) { result.replacementsApplied += maskKeptElement(element, values); });
  UDFContentRefresh::refreshRawContent(result.document);
  for (UDFKVKKFinding &left : scan(result.document)) {
    if (selectedKeys.contains(left.id())) {
      result.remaining.push_back(std::move(left));
    }
  }
  return result;
}

std::vector<UDFKVKKLeftOutEntry> leftOutEntries(const UDFDocument &document) {
  std::vector<UDFKVKKLeftOutEntry> leftOut;
  leftOut.reserve(document.carriedEntries.size());
  for (const UDFCarriedEntry &entry : document.carriedEntries) {
    leftOut.push_back(UDFKVKKLeftOutEntry::of(entry));
  }
  return leftOut;
}

QString maskValue(const QString &value, UDFKVKKCategory category) {
  switch (category) {
  case UDFKVKKCategory::tckn:
    return firstCharacters(value, 3) + QStringLiteral("******") + lastCharacters(value, 2);
  case UDFKVKKCategory::iban:
    return firstCharacters(value, 6) + QStringLiteral(" \u2022\u2022\u2022\u2022 \u2022\u2022\u2022\u2022 ") +
           lastCharacters(value, 4);
  case UDFKVKKCategory::phone:
    return firstCharacters(value, 4) + QStringLiteral(" \u2022\u2022\u2022 \u2022\u2022 ") + lastCharacters(value, 2);
  case UDFKVKKCategory::email:
    break;
  }
  return maskEmail(value);
}

bool isValidTurkishTCKN(const QString &text) {
  std::vector<int> d;
  for (const uint c : text.toUcs4()) {
    const double numeric = u_getNumericValue(static_cast<UChar32>(c));
    if (numeric != U_NO_NUMERIC_VALUE && numeric >= 0 && numeric == static_cast<double>(static_cast<long>(numeric))) {
      d.push_back(static_cast<int>(numeric));
    }
  }
  if (d.size() != 11 || d[0] == 0) {
    return false;
  }
  const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
  const int even = d[1] + d[3] + d[5] + d[7];
  const int c10 = ((odd * 7 - even) % 10 + 10) % 10;
  if (c10 != d[9]) {
    return false;
  }
  int sum = c10;
  for (int k = 0; k < 9; ++k) {
    sum += d[k];
  }
  return sum % 10 == d[10];
}

std::vector<UDFKVKKFinding> scanText(const QString &plainText) {
  // Keyed by (category raw value, value) so that iterating the map gives the final order.
  struct Key {
    QString raw;
    QString value;
    bool operator<(const Key &other) const {
      if (raw != other.raw) {
        return lessByScalars(raw, other.raw);
      }
      return lessByScalars(value, other.value);
    }
  };
  std::map<Key, UDFKVKKFinding> found;
  for (const UDFKVKKCategory category : UDFKVKK::allCategories) {
    const auto regions = UDFKVKKCandidates::regions(plainText, category);
    const auto accept = [&](const UDFIcuRegex::Match &match) { return UDFKVKKCandidates::accepts(category, plainText, match); };
    for (const UDFIcuRegex::Match &match : patternFor(category).matches(plainText, regions, accept)) {
      const QString raw = plainText.mid(match.whole.start, match.whole.length);
      if (category == UDFKVKKCategory::tckn && !isValidTurkishTCKN(raw)) {
        continue;
      }
      const QString value = UDFUnicodeText::trimmed(raw);
      if (value.isEmpty()) {
        continue;
      }
      auto [entry, isNew] = found.try_emplace(Key{UDFKVKK::rawValue(category), value},
                                              UDFKVKKFinding{category, value, maskValue(value, category), 0});
      (void)isNew;
      ++entry->second.occurrences;
    }
  }
  std::vector<UDFKVKKFinding> findings;
  findings.reserve(found.size());
  for (auto &[key, finding] : found) {
    findings.push_back(std::move(finding));
  }
  return findings;
}

} // namespace UDFKVKKAnonymizer
