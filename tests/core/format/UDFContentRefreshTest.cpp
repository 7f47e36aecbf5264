// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFContentRefresh.h"
#include "core/format/UDFXMLSerializer.h"

#include "FormatTestSupport.h"

#include <gtest/gtest.h>

using UDFContentRefresh::UDFStoredBytes;

// Both modes rewrite rawContentXML from the blocks. UDFStoredBytes only decides whether
// rawContentXMLData stays as read or is replaced by the newly serialized bytes.
TEST(ContentRefresh_bytes, keptForEditsReplacedForNewContent) {
  // A document as read, whose content has since changed.
  UDFDocument read;
  read.rawContentXML = QStringLiteral("<template/>");
  read.rawContentXMLData = QByteArray("<template/>");
  read.blocks = {UDFBlock::paragraph(
      FormatTestSupport::paragraphOf({UDFInlineNode::text(FormatTestSupport::run(QStringLiteral("yeni ğüşİ")))}))};
  const QString expected = UDFXMLSerializer::serialize(read);

  UDFDocument edited = read;
  UDFContentRefresh::refreshRawContent(edited, UDFStoredBytes::keep);
  EXPECT_EQ(edited.rawContentXML, expected);
  // With keep, text and bytes now differ on purpose: the bytes still show what was read.
  EXPECT_EQ(edited.rawContentXMLData, QByteArray("<template/>"));

  UDFDocument replaced = read;
  UDFContentRefresh::refreshRawContent(replaced, UDFStoredBytes::replace);
  EXPECT_EQ(replaced.rawContentXML, expected);
  EXPECT_EQ(replaced.rawContentXMLData, UDFXMLSerializer::serializeToData(read));

  // Without stored bytes, keep has nothing to hold on to and must not create any, so the optional
  // stays empty even though the text is filled in.
  UDFDocument fresh;
  UDFContentRefresh::refreshRawContent(fresh, UDFStoredBytes::keep);
  EXPECT_EQ(fresh.rawContentXML, UDFXMLSerializer::serialize(UDFDocument{}));
  EXPECT_FALSE(fresh.rawContentXMLData.has_value());
}
