// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFSelectableText.h"

#include <QFont>

#include <gtest/gtest.h>

// The height it asks for at a width follows its text and its font, however often it was asked
// before: a layout asks many times, and an answer kept past a change would cut lines off.
TEST(UDFSelectableText, TheHeightAtAWidthFollowsTheTextAndTheFont) {
  QFont font;
  font.setPixelSize(12);
  UDFSelectableText text(font, Qt::black, Qt::AlignLeft);
  text.setText(QStringLiteral("kısa"));
  const int oneLine = text.heightForWidth(120);
  EXPECT_EQ(text.heightForWidth(120), oneLine);

  const QString hash = QStringLiteral("3f7a9c2e5b8d1f4a6c0e9b7d2a5f8c1e4b7d0a3f6c9e2b5d8a1f4c7e0b3d6a9f");
  text.setText(hash);
  EXPECT_GT(text.heightForWidth(120), 2 * oneLine);

  const int smallFont = text.heightForWidth(120);
  font.setPixelSize(24);
  text.setFont(font);
  EXPECT_GT(text.heightForWidth(120), smallFont);

  text.setPlainText(QStringLiteral("kısa"));
  EXPECT_LT(text.heightForWidth(120), smallFont);
}
