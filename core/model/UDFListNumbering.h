// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

struct UDFParagraph;

// The visible labels of list items as a reader sees them: numbered items count per list and
// level, running on across the blocks of one block list ("1-", "2-", then "a)" one level in);
// bulleted items show their glyph.
class UDFListNumbering {
public:
  // The label of `paragraph` as the next item of its list, counting it; empty for a paragraph
  // outside lists.
  QString nextLabel(const UDFParagraph &paragraph);

private:
  QHash<QString, qint64> m_counts;
};
