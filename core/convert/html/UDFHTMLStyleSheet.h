// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/html/UDFCSSDeclarations.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

// An element as selectors see it: its name, its id and its classes, all in lower case.
struct UDFHTMLElementKey {
  QString tag;
  QString id;
  QStringList classes;
};

// The rules of a page's style elements, as word processors write them for their paragraph and
// character classes ("p.MsoNormal", "td p", ".Baslik"): selectors of element names, classes and
// ids joined as descendants or children. A selector with anything else (attributes,
// pseudo-classes, siblings) matches nothing; at-rules (@page, @font-face, Word's @list) are passed
// over. Classes match without regard to case, as in the quirks mode such pages are shown in.
// At most UDFLimits::kHtmlMaxStyleRules selectors are kept.
class UDFHTMLStyleSheet {
public:
  // Adds the rules of one style element's text.
  void add(QStringView css);

  // Appends the declarations of the rules matching the last element of `path` (the outermost
  // first) in the order they apply: by specificity, then by their order in the sheet. The
  // important ones go to `important`.
  void appendMatching(std::span<const UDFHTMLElementKey> path, std::vector<UDFCSSDeclaration> &normal,
                      std::vector<UDFCSSDeclaration> &important) const;

  bool isEmpty() const { return m_rules.empty(); }

private:
  struct Compound {
    QString tag; // empty: any element
    QString id;
    QStringList classes;
  };
  struct Selector {
    // From the element leftwards: parts[0] is the element itself.
    std::vector<Compound> parts;
    // childOf[i]: parts[i] is a child (not any descendant) of parts[i + 1].
    std::vector<bool> childOf;
    int specificity = 0;
  };
  struct Rule {
    Selector selector;
    int block = 0;
  };

  void addRule(QStringView selectors, QStringView block);
  static bool matches(const Selector &selector, std::span<const UDFHTMLElementKey> path);

  std::vector<std::vector<UDFCSSDeclaration>> m_blocks;
  std::vector<Rule> m_rules;
  // The rules by what their element part names: an id, a class, a tag, or nothing.
  QHash<QString, std::vector<int>> m_byId;
  QHash<QString, std::vector<int>> m_byClass;
  QHash<QString, std::vector<int>> m_byTag;
  std::vector<int> m_universal;
};
