// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ScanFixturesSupport.h"

#include "core/scan/UDFTextRecognizer.h"

#include <clocale>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// Moves the recogniser out of its result, so the calling test owns it and it is destroyed at the
// end of that test's scope.
UDFTextRecognizer recognizerOrFail() {
  auto recognizer = UDFTextRecognizer::create();
  if (!recognizer.ok())
    ADD_FAILURE() << recognizer.error().describe().toStdString();
  return std::move(recognizer).value();
}

// Sets the process's LC_NUMERIC for one test and puts the old one back.
class NumericLocale {
public:
  // A null name only queries the locale. The answer is copied into a string because a later
  // setlocale call may overwrite the returned buffer. If the requested locale is not installed,
  // setlocale returns null and changes nothing, which leaves the object inactive.
  explicit NumericLocale(const char *name) : m_old(std::setlocale(LC_NUMERIC, nullptr)) {
    m_active = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  // Runs on early returns too, so a skipped or failed test does not pass its locale on to the next
  // one.
  ~NumericLocale() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
  bool active() const { return m_active; }

private:
  std::string m_old;
  bool m_active = false;
};

}

TEST(TextRecognizer_turkish, findsEveryWordWithTurkishLetters) {
  UDFTextRecognizer recognizer = recognizerOrFail();
  const auto lines = recognizer.recognizeLines(ScanFixtures::textPage(ScanFixtures::turkishLines()));
  ASSERT_TRUE(lines.ok()) << lines.error().describe().toStdString();
  const QString text = lines->join(QLatin1Char('\n'));
  const QStringList words = {
      QStringLiteral("İSTANBUL"),  QStringLiteral("MAHKEMESİ"),  QStringLiteral("Davacı"),    QStringLiteral("dilekçesini"),
      QStringLiteral("süresinde"), QStringLiteral("Şahitlerin"), QStringLiteral("ağırlıklı"), QStringLiteral("görüşüldü"),
      QStringLiteral("Öğrenci"),   QStringLiteral("Çağla"),      QStringLiteral("Ümit"),      QStringLiteral("duruşmaya"),
      QStringLiteral("court"),     QStringLiteral("adjourned"),
  };
  for (const QString &word : words)
    EXPECT_TRUE(ScanFixtures::containsWord(text, word)) << word.toStdString() << " not in:\n" << text.toStdString();
}

TEST(TextRecognizer_lines, givesOneTrimmedEntryPerLineInReadingOrder) {
  UDFTextRecognizer recognizer = recognizerOrFail();
  const QStringList drawn = ScanFixtures::turkishLines();
  const auto lines = recognizer.recognizeLines(ScanFixtures::textPage(drawn));
  ASSERT_TRUE(lines.ok());
  // Fatal, because the loop uses the index of a drawn line for the recognised list as well.
  ASSERT_EQ(lines->size(), drawn.size()) << lines->join(QLatin1Char('|')).toStdString();
  for (qsizetype i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(lines->at(i), lines->at(i).trimmed());
    // The first word of each drawn line opens the recognised line of the same place.
    EXPECT_TRUE(lines->at(i).startsWith(drawn[i].section(QLatin1Char(' '), 0, 0))) << lines->at(i).toStdString();
  }
}

// No text is a success with an empty list, not an error, which keeps a blank page distinct from a
// failed recognition.
TEST(TextRecognizer_blank, aBlankPageGivesNoLines) {
  UDFTextRecognizer recognizer = recognizerOrFail();
  const auto lines = recognizer.recognizeLines(ScanFixtures::blankPage());
  ASSERT_TRUE(lines.ok());
  EXPECT_TRUE(lines->isEmpty()) << lines->join(QLatin1Char('|')).toStdString();
}

// Under this locale the C library expects a decimal comma, so parsing "0.5" would stop after the
// 0. Recognition must work all the same.
TEST(TextRecognizer_locale, worksUnderATurkishNumericLocaleAndLeavesItInPlace) {
  NumericLocale turkish("tr_TR.UTF-8");
  if (!turkish.active())
    GTEST_SKIP() << "tr_TR.UTF-8 locale not installed";
  // Confirms that the comma is really in force; otherwise the test would prove nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  {
    // The inner block destroys the recogniser before the last check. Inside it, setlocale reports
    // the process-wide setting, whereas localeconv at the end reports what this thread actually
    // uses.
    UDFTextRecognizer recognizer = recognizerOrFail();
    // The process locale is left alone while the engine lives.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "tr_TR.UTF-8");
    const auto lines = recognizer.recognizeLines(ScanFixtures::textPage(ScanFixtures::turkishLines()));
    ASSERT_TRUE(lines.ok());
    EXPECT_TRUE(ScanFixtures::containsWord(lines->join(QLatin1Char('\n')), QStringLiteral("dilekçesini")));
  }
  // And this thread's numbers read the Turkish way again afterwards.
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}
