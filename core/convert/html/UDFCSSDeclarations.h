// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// One "property: value" of a style attribute or a style sheet's rule.
struct UDFCSSDeclaration {
  // Lower case.
  QString property;
  // Trimmed, without "!important".
  QString value;
  bool important = false;
  bool operator==(const UDFCSSDeclaration &) const = default;
};

// The declarations of a style attribute or of a rule's block, in order, as browsers read them:
// comments are left out, a semicolon inside quotes or brackets ends nothing, and a piece without
// a colon or a name is passed over. Word processors' own properties ("mso-list",
// "tab-stops") are read like any other.
namespace UDFCSSDeclarations {

std::vector<UDFCSSDeclaration> parse(QStringView block);

// `text` without its comments ("/* ... */"; one left open runs to the end).
QString withoutComments(QStringView text);

}
