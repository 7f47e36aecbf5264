// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFListNumbering.h"

#include "core/model/UDFParagraph.h"

// Labels depend on the calls made before: every numbered paragraph passed in raises a counter, so
// call this once per item, in document order.
QString UDFListNumbering::nextLabel(const UDFParagraph &paragraph) {
  if (paragraph.numbered) {
    // The separator keeps list 1 at level 11 ("1_11") apart from list 11 at level 1 ("11_1").
    // Items without a list id share list 1.
    const QString key = QString::number(paragraph.listId.value_or(1)) + QLatin1Char('_') + QString::number(paragraph.listLevel);
    // A key not seen before starts at 0, so its first item is counted as 1.
    qint64 &count = m_counts[key];
    ++count;
    return paragraph.numberType.value_or(UDFNumberType::numberDot).format(count);
  }
  if (paragraph.bulleted) {
    return paragraph.bulletType.value_or(UDFBulletType::ellipse).glyph();
  }
  return {};
}
