// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkJsonText.h"
#include "kit/foundation/VelkLogEntry.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

struct QuotingCase {
  const char *what;
  QString text;
  QByteArray quoted;
};

const std::vector<QuotingCase> &quotingCases() {
  static const std::vector<QuotingCase> all{
      {"plain", QStringLiteral("abc"), QByteArray(R"("abc")")},
      {"quote and backslash", QStringLiteral("a\"b\\c"), QByteArray(R"("a\"b\\c")")},
      {"slash", QStringLiteral("a/b"), QByteArray(R"("a\/b")")},
      {"named controls", QStringLiteral("\n\r\t\b\f"), QByteArray(R"("\n\r\t\b\f")")},
      {"other controls", QString(QChar(0)) + QChar(0x1) + QChar(0x1F) + QChar(0x7F), QByteArray("\"\\u0000\\u0001\\u001f\x7F\"")},
      {"line separator", QStringLiteral("a\u2028b\u2029c"),
       QByteArray("\"a\xE2\x80\xA8"
                  "b\xE2\x80\xA9"
                  "c\"")},
      {"outside the basic plane", QString::fromUcs4(U"\U0001F600\U00020BB7"), QByteArray("\"\xF0\x9F\x98\x80\xF0\xA0\xAE\xB7\"")},
      {"Turkish letters", QStringLiteral("İşçi ğüz"), QByteArray("\"\xC4\xB0\xC5\x9F\xC3\xA7i \xC4\x9F\xC3\xBCz\"")},
  };
  return all;
}

}

TEST(JsonText, quotesEachKindOfCharacterInTheKitsForm) {
  for (const QuotingCase &c : quotingCases()) {
    EXPECT_EQ(VelkJsonText::quoted(c.text), c.quoted) << c.what;
  }
}

TEST(JsonText, everyQuotedTextReadsBackAsItWas) {
  for (const QuotingCase &c : quotingCases()) {
    const QByteArray array = '[' + VelkJsonText::quoted(c.text) + ']';
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(array, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << c.what << ": " << array.toStdString();
    EXPECT_EQ(parsed.array().at(0).toString(), c.text) << c.what;
  }
}

TEST(JsonText, aLogLineWithEveryKindOfCharacterReadsBack) {
  QString message;
  for (const QuotingCase &c : quotingCases()) {
    message += c.text;
  }
  const VelkLogEntry entry{QStringLiteral("11111111-2222-3333-4444-555555555555"),
                           QStringLiteral("2026-01-02T03:04:05.006Z"),
                           VelkLogLevel::warn,
                           QStringLiteral("c/a\"t"),
                           message,
                           QStringLiteral("1.0.0"),
                           QStringLiteral("100")};
  const QByteArray line = entry.toJsonLine();
  EXPECT_FALSE(line.contains('\n'));
  EXPECT_TRUE(line.startsWith(R"({"build":"100","category":"c\/a\"t","id":)")) << line.toStdString();
  EXPECT_EQ(VelkLogEntry::fromJsonLine(line), entry);
}
