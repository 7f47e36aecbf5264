// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFTextWriter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Pieces of every size from one unit to more than a block, with surrogate pairs, so that
// blocks end after pieces of every length and short blocks occur between long ones.
QString randomPiece(std::mt19937 &rng) {
  static const QString alphabet = QStringLiteral("ab]>ğİ") + QString::fromUcs4(U"\U0001F600");
  const int kind = std::uniform_int_distribution<int>(0, 60)(rng);
  const int length = kind == 0 ? std::uniform_int_distribution<int>(300'000, 1'100'000)(rng)
                               : std::uniform_int_distribution<int>(1, 300)(rng);
  QString piece;
  piece.reserve(length + 1);
  while (piece.size() < length) {
    const int at = std::uniform_int_distribution<int>(0, 6)(rng);
    piece.append(QStringView(alphabet).mid(at, at == 6 ? 2 : 1));
  }
  return piece;
}

TEST(TextWriter, manyPiecesComeOutAsTheirConcatenationInUtf16AndUtf8) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 2; ++round) {
    UDFTextWriter forText;
    UDFTextWriter forBytes;
    QString expected;
    for (int k = 0; k < 600; ++k) {
      const QString piece = randomPiece(rng);
      forText.append(QStringView(piece));
      forBytes.append(QStringView(piece));
      expected += piece;
    }
    forText.append(QLatin1StringView("\xE7-son"));
    forBytes.append(QLatin1StringView("\xE7-son"));
    expected += QString::fromLatin1("\xE7-son");
    ASSERT_EQ(forText.size(), expected.size());
    for (const qsizetype at : {qsizetype(0), qsizetype(1), expected.size() / 2, expected.size() - 3, expected.size()}) {
      EXPECT_EQ(forText.textFrom(at), expected.mid(at)) << "from " << at;
    }
    EXPECT_EQ(forText.take(), expected) << "round " << round;
    QByteArray bytes("önce:");
    forBytes.takeUtf8(bytes);
    EXPECT_EQ(bytes, "önce:" + expected.toUtf8()) << "round " << round;
    EXPECT_EQ(forText.size(), 0);
  }
}

TEST(TextWriter, findsTextAcrossBlockJoinsEvenThroughAOneUnitBlock) {
  // A piece that does not fit starts a new block, so "]" can end one block, a lone "]" fill
  // the next and ">" open the third.
  UDFTextWriter writer;
  writer.append(QStringView(QString(255, u'x')));
  writer.append(u']');
  EXPECT_FALSE(writer.contains(u"]]>"));
  writer.append(QStringView(QString(600, u'y')));
  writer.append(u']');
  writer.append(QStringView(QString(5000, u'z')));
  EXPECT_FALSE(writer.contains(u"]]>"));

  UDFTextWriter split;
  split.append(QStringView(QString(255, u'x')));
  split.append(u']'); // ends the first block
  split.append(QStringView(QString(1, u']')));
  split.append(QStringView(QString(1 << 20, u'>'))); // too large: its own block
  EXPECT_TRUE(split.contains(u"]]>"));
  EXPECT_TRUE(split.contains(u"x]]"));
  EXPECT_FALSE(split.contains(u"x]>"));
}

} // namespace
