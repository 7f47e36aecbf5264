// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLStyleSheet.h"

#include "core/container/limits.h"

#include <algorithm>
#include <optional>

namespace {

// Turns the text of style elements into selector rules and finds the declarations that apply to an
// element. Adding a sheet cuts it into preludes and blocks, parses each prelude's selectors right
// to left, and files every kept rule under one key of its element part. A lookup gathers
// candidates by the element's keys, tests them against its ancestors and emits their declarations
// in ascending specificity. The indexes hold positions in m_rules, which also stand for sheet
// order, so rules may be appended but not reordered or removed.
bool isNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_'; }

// Where the block that opens at `open` ("{") closes, counting nested blocks; the text's end
// when it never does.
qsizetype blockEnd(QStringView css, qsizetype open) {
  int depth = 0;
  QChar quote;
  for (qsizetype i = open; i < css.size(); ++i) {
    const QChar c = css[i];
    // Inside quotes only the matching quote character counts, so a brace in a string such as "}"
    // does not end the block.
    if (!quote.isNull()) {
      quote = c == quote ? QChar() : quote;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'{') {
      ++depth;
    } else if (c == u'}' && --depth == 0) {
      return i;
    }
  }
  return css.size();
}

// "tag.class#id" (any part may be left out); nothing when it holds anything else.
std::optional<QStringList> compoundParts(QStringView text, QString &tag, QString &id) {
  QStringList classes;
  qsizetype i = 0;
  // "*" leaves the tag empty, which matches any element.
  if (i < text.size() && text[i] == u'*') {
    ++i;
  } else {
    while (i < text.size() && isNameCharacter(text[i])) {
      ++i;
    }
    tag = text.left(i).toString().toLower();
  }
  while (i < text.size()) {
    const QChar kind = text[i];
    // Rejects what the reader does not support: "a:hover" stops here at the colon, with tag
    // already set to "a", so callers must not use tag or id after a failure.
    if (kind != u'.' && kind != u'#') {
      return std::nullopt;
    }
    const qsizetype start = ++i;
    while (i < text.size() && isNameCharacter(text[i])) {
      ++i;
    }
    if (i == start) {
      return std::nullopt;
    }
    const QString name = text.mid(start, i - start).toString().toLower();
    if (kind == u'.') {
      classes << name;
    } else {
      id = name;
    }
  }
  return classes;
}

// An empty tag or id sets no condition, and every listed class must be present. The comparison is
// exact, so it relies on both sides being in lower case.
bool compoundMatches(const QString &tag, const QString &id, const QStringList &classes, const UDFHTMLElementKey &element) {
  if ((!tag.isEmpty() && tag != element.tag) || (!id.isEmpty() && id != element.id)) {
    return false;
  }
  return std::ranges::all_of(classes, [&](const QString &name) { return element.classes.contains(name); });
}

}

void UDFHTMLStyleSheet::add(QStringView css) {
  QString text = UDFCSSDeclarations::withoutComments(css);
  // Style elements hide their text from old browsers in an HTML comment, whose marks CSS skips.
  text.replace(QLatin1String("<!--"), QLatin1String("    ")).replace(QLatin1String("-->"), QLatin1String("   "));
  const QStringView sheet(text);
  qsizetype i = 0;
  while (i < sheet.size()) {
    const qsizetype open = sheet.indexOf(u'{', i);
    const qsizetype semicolon = sheet.indexOf(u';', i);
    const QStringView prelude = sheet.mid(i, (open < 0 ? sheet.size() : open) - i).trimmed();
    // An at-rule whose semicolon comes before any brace has no block. Skipping just past the
    // semicolon keeps it from swallowing the prelude of the rule that follows.
    if (prelude.startsWith(u'@') && semicolon >= 0 && (open < 0 || semicolon < open)) {
      i = semicolon + 1;
      continue;
    }
    if (open < 0) {
      return;
    }
    const qsizetype close = blockEnd(sheet, open);
    // An at-rule's block is skipped whole, including any rules nested in it.
    if (!prelude.startsWith(u'@')) {
      addRule(prelude, sheet.mid(open + 1, close - open - 1));
    }
    i = close + 1;
  }
}

void UDFHTMLStyleSheet::addRule(QStringView selectors, QStringView block) {
  // The index the block will get if at least one selector is kept; it is stored only then, so
  // rules and blocks stay in step.
  const int blockIndex = int(m_blocks.size());
  bool used = false;
  for (const QStringView each : selectors.split(u',')) {
    if (m_rules.size() >= std::size_t(UDFLimits::kHtmlMaxStyleRules)) {
      break;
    }
    QString spaced = each.toString();
    // Makes ">" a word of its own, so "td>p" and "td > p" split alike.
    spaced.replace(u'>', QLatin1String(" > "));
    const QStringList words = spaced.split(u' ', Qt::SkipEmptyParts);
    Selector selector;
    bool readable = !words.isEmpty();
    bool nextIsChild = false;
    for (auto word = words.crbegin(); word != words.crend() && readable; ++word) {
      if (*word == u">") {
        // A ">" needs a compound on its right and may not be doubled.
        readable = !selector.parts.empty() && !nextIsChild;
        nextIsChild = true;
        continue;
      }
      Compound compound;
      const std::optional<QStringList> classes = compoundParts(*word, compound.tag, compound.id);
      readable = classes.has_value();
      if (!readable) {
        break;
      }
      compound.classes = *classes;
      // Records how the previous compound, to the right, relates to this one, so childOf stays one
      // shorter than parts. "td > p" gives parts p, td and childOf true.
      if (!selector.parts.empty()) {
        selector.childOf.push_back(nextIsChild);
      }
      nextIsChild = false;
      // Weighs ids above classes above tags: "td p.MsoNormal" adds 101 and 1, making 102.
      selector.specificity += (compound.id.isEmpty() ? 0 : 10'000) + 100 * int(compound.classes.size()) +
                              (compound.tag.isEmpty() ? 0 : 1);
      selector.parts.push_back(std::move(compound));
    }
    // nextIsChild still set means the selector began with ">". A rejected selector drops out
    // alone; the others in its list are still read.
    if (!readable || nextIsChild || selector.parts.empty()) {
      continue;
    }
    const Compound &element = selector.parts.front();
    const int index = int(m_rules.size());
    // One key per rule is enough, the narrowest first: "p.MsoNormal" is filed under "msonormal"
    // and not under "p". The full selector is tested later.
    if (!element.id.isEmpty()) {
      m_byId[element.id].push_back(index);
    } else if (!element.classes.isEmpty()) {
      m_byClass[element.classes.front()].push_back(index);
    } else if (!element.tag.isEmpty()) {
      m_byTag[element.tag].push_back(index);
    } else {
      m_universal.push_back(index);
    }
    // The selector is moved away here, so the reference to its first part must not be used
    // afterwards.
    m_rules.push_back(Rule{std::move(selector), blockIndex});
    used = true;
  }
  if (used) {
    m_blocks.push_back(UDFCSSDeclarations::parse(block));
  }
}

// The element part against the last element of the path, then each further part against an
// ancestor: the parent for a child, else the nearest that matches.
bool UDFHTMLStyleSheet::matches(const Selector &selector, std::span<const UDFHTMLElementKey> path) {
  if (path.empty()) {
    return false;
  }
  qsizetype at = qsizetype(path.size()) - 1;
  const Compound &first = selector.parts.front();
  if (!compoundMatches(first.tag, first.id, first.classes, path[std::size_t(at)])) {
    return false;
  }
  for (std::size_t part = 1; part < selector.parts.size(); ++part) {
    const Compound &compound = selector.parts[part];
    const bool child = selector.childOf[part - 1];
    --at;
    // For "td p" on the path table, td, div, p, the search passes over div and stops at td. For
    // "td > p" it fails at div, the parent.
    while (at >= 0 && !compoundMatches(compound.tag, compound.id, compound.classes, path[std::size_t(at)])) {
      if (child) {
        return false;
      }
      --at;
    }
    if (at < 0) {
      return false;
    }
  }
  return true;
}

void UDFHTMLStyleSheet::appendMatching(std::span<const UDFHTMLElementKey> path, std::vector<UDFCSSDeclaration> &normal,
                                       std::vector<UDFCSSDeclaration> &important) const {
  if (m_rules.empty() || path.empty()) {
    return;
  }
  const UDFHTMLElementKey &element = path.back();
  std::vector<int> candidates = m_universal;
  const auto gather = [&](const QHash<QString, std::vector<int>> &index, const QString &key) {
    if (const auto found = index.constFind(key); found != index.constEnd()) {
      candidates.insert(candidates.end(), found->begin(), found->end());
    }
  };
  gather(m_byTag, element.tag);
  if (!element.id.isEmpty()) {
    gather(m_byId, element.id);
  }
  for (const QString &name : element.classes) {
    gather(m_byClass, name);
  }
  // Candidates come from several indexes, and a class repeated on the element gathers its rules
  // twice. Sorting restores sheet order and brings duplicates together, which std::unique needs.
  std::ranges::sort(candidates);
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::vector<const Rule *> matched;
  for (const int index : candidates) {
    if (matches(m_rules[std::size_t(index)].selector, path)) {
      matched.push_back(&m_rules[std::size_t(index)]);
    }
  }
  // Rules were added in the sheet's order, so a stable sort by specificity keeps that order among equals.
  std::ranges::stable_sort(matched, {}, [](const Rule *rule) { return rule->selector.specificity; });
  for (const Rule *rule : matched) {
    for (const UDFCSSDeclaration &declaration : m_blocks[std::size_t(rule->block)]) {
      (declaration.important ? important : normal).push_back(declaration);
    }
  }
}
