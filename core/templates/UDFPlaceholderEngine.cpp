// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPlaceholderEngine.h"

#include "base/UDFTextReplacement.h"
#include "core/analysis/UDFIcuRegex.h"
#include "core/analysis/UDFKVKKCategory.h"
#include "core/analysis/UDFParagraphTextReplacement.h"
#include "core/analysis/UDFParagraphVisitor.h"
#include "core/format/UDFContentRefresh.h"
#include "core/model/UDFUnicodeText.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace UDFPlaceholderEngine {

namespace {

// Finds bracketed tokens in a document's text and replaces them with the user's values. Detection
// matches this pattern, compiled once on first use, then drops redaction markers and labels
// without a letter and merges equal tokens into one field. Filling works on a copy of the
// document: it counts what a reader sees, rewrites the paragraphs, compares the two counts to
// report what was left, and only then regenerates the raw content and decides about the signature.
const UDFIcuRegex &placeholderRegex() {
  static const UDFIcuRegex regex(uR"(\[([^\[\]\r\n]{2,64})\])");
  return regex;
}

// The masker's redaction markers are whole tokens of the same shape; a masked document
// offers no placeholders for them.
bool isIgnoredToken(const QString &token) {
  return std::any_of(UDFKVKK::allCategories.begin(), UDFKVKK::allCategories.end(),
                     [&](UDFKVKKCategory category) { return UDFKVKK::redactionPlaceholder(category) == token; });
}

// Combining marks count as letters too, while digits and punctuation do not: "[TCKN]" passes,
// "[...]" and "[12]" fail. Going through UCS-4 keeps letters outside the basic plane whole instead
// of testing surrogate halves.
bool hasLetter(const QString &label) {
  const QList<uint> scalars = label.toUcs4();
  return std::any_of(scalars.begin(), scalars.end(), [](uint c) {
    switch (QChar::category(static_cast<char32_t>(c))) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
      return true;
    default:
      return false;
    }
  });
}

} // namespace

std::vector<UDFPlaceholderField> detectInText(const QString &plainText) {
  std::vector<UDFPlaceholderField> fields;
  // Holds positions rather than pointers, because push_back may move the fields.
  QHash<QString, std::size_t> indexOfToken;
  for (const UDFIcuRegex::Match &match : placeholderRegex().matches(plainText)) {
    const QString token = plainText.mid(match.whole.start, match.whole.length);
    // Only the label is trimmed. "[ Ad ]" and "[Ad]" share the label "Ad" but remain two fields,
    // since the token must match the text exactly when it is filled.
    const QString label = UDFUnicodeText::trimmed(QStringView(plainText).mid(match.groups[0].start, match.groups[0].length));
    if (label.isEmpty() || isIgnoredToken(token) || !hasLetter(label)) {
      continue;
    }
    const auto known = indexOfToken.constFind(token);
    if (known != indexOfToken.constEnd()) {
      ++fields[*known].occurrences;
    } else {
      indexOfToken.insert(token, fields.size());
      fields.push_back({token, label, 1});
    }
  }
  return fields;
}

std::vector<UDFPlaceholderField> detectPlaceholders(const UDFDocument &document) { return detectInText(document.plainText()); }

UDFPlaceholderFill fill(const UDFDocument &document, const QMap<QString, QString> &values) {
  UDFTextReplacement::Replacements entries;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    // A field left blank keeps its token in the document instead of erasing it.
    if (!UDFUnicodeText::isBlank(it.value())) {
      entries.emplace_back(it.key(), it.value());
    }
  }
  const UDFTextReplacement::Replacements ordered = UDFTextReplacement::orderedForOnePass(std::move(entries));
  // Returning before the refresh leaves the stored bytes and the signature entries untouched.
  if (ordered.empty()) {
    return {document, 0, {}};
  }
  // What a reader sees: each token found there should be replaced once.
  const QString plainText = document.plainText();
  QStringList seenInOrder;
  QHash<QString, int> seen;
  for (const UDFTextReplacement::Occurrence &found : UDFTextReplacement::occurrencesInOnePass(plainText, ordered)) {
    const QString token = plainText.mid(found.start, found.length);
    if (seen[token]++ == 0) {
      seenInOrder.append(token);
    }
  }
  UDFPlaceholderFill result{document, 0, {}};
  QHash<QString, int> replaced;
  // Uses the same search as the count above, so both tallies follow the same matching rules.
  const auto find = [&ordered, &replaced](const QString &text) {
    std::vector<UDFTextReplacement::Occurrence> found = UDFTextReplacement::occurrencesInOnePass(text, ordered);
    for (const UDFTextReplacement::Occurrence &occurrence : found) {
      ++replaced[text.mid(occurrence.start, occurrence.length)];
    }
    return found;
  };
  UDFParagraphVisitor::forEachParagraph(result.document, [&](std::vector<UDFInlineNode> &inlines) {
    result.replacedCount += UDFParagraphTextReplacement::replace(inlines, find);
  });
  for (const QString &token : seenInOrder) {
    // If a token is seen three times but replaced twice, it is listed once.
    if (replaced.value(token) < seen.value(token)) {
      result.unplaced.append(token);
    }
  }
  // Runs even when nothing was replaced, which is why the check below also compares the stored
  // bytes.
  UDFContentRefresh::refreshRawContent(result.document);
  // The signature covers the content.xml bytes as they were: a document whose content or
  // stored bytes changed would look signed and then verify as tampered, so its signature entries
  // leave it.
  if (result.replacedCount > 0 || result.document.rawContentXMLData != document.rawContentXMLData) {
    std::erase_if(result.document.carriedEntries, [](const UDFCarriedEntry &entry) { return entry.isSignature(); });
  }
  return result;
}

} // namespace UDFPlaceholderEngine
