// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKAnonymizer.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Category = UDFKVKKCategory;

// Pins down how personal data in Turkish texts is found, masked, named and stored, for identity
// numbers, IBANs, telephone numbers and e-mail addresses. Except for the megabyte texts, the scan
// tests pass a text to scanText and compare findings by position, so the sort order is checked
// along with the three fields held here. The mask has no field, because expectFindings asks
// maskValue for it and the exact masks have a table of their own. The other tests cover the
// checksum, the fixed texts of each category and the way through JSON and back.
struct Found {
  Category category;
  // The value exactly as written in the text, with its inner spaces, dots, hyphens and
  // parentheses.
  QString value;
  // Equal values are merged into one finding, so 10000000146 written three times is one entry with
  // 3 here.
  int occurrences;
};

// The expected list must follow the order of the scan, which is email, iban, phone, tckn and then
// the value itself, not the order of the text: 2519212-2537869-2515170 comes back with 2515170
// first.
void expectFindings(const QString &text, const std::vector<Found> &expected, const char *name) {
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scanText(text);
  // A different number of findings has to stop the helper here, because the loop indexes findings
  // with positions taken from expected. ASSERT returns from this function alone, so the calling
  // loop still goes on to its next case.
  ASSERT_EQ(findings.size(), expected.size()) << name;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(findings[k].category, expected[k].category) << name << " #" << k;
    EXPECT_EQ(findings[k].value, expected[k].value) << name << " #" << k;
    EXPECT_EQ(findings[k].occurrences, expected[k].occurrences) << name << " #" << k;
    // Ties the preview to the value and category of the same finding, so a scan that masked in its
    // own way would fail even with the right value.
    EXPECT_EQ(findings[k].maskedPreview, UDFKVKKAnonymizer::maskValue(findings[k].value, findings[k].category));
  }
}

// The tenth digit is seven times the sum of digits 1, 3, 5, 7 and 9 less the sum of digits 2, 4, 6
// and 8, modulo 10; the eleventh is the sum of the first ten, modulo 10. For 12345678950 that is 7
// x 25 - 20 = 155, giving 5, and then 45 + 5 = 50, giving 0.
TEST(KVKK_isValidTurkishTCKN, checksum) {
  const struct {
    const char *text;
    bool valid;
  } cases[] = {
      {"10000000146", true},
      {"12345678950", true},
      {"02345678950", false},   // leading zero
      {"12345678940", false},   // wrong tenth digit
      {"12345678951", false},   // wrong eleventh digit
      {"1234567895", false},    // ten digits
      {"123456789500", false},  // twelve digits
      {"100 000 001 46", true}, // characters without a digit value are skipped
      {"", false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFKVKKAnonymizer::isValidTurkishTCKN(QString::fromUtf8(c.text)), c.valid) << c.text;
  }
  // Digits of other scripts have a digit value too.
  EXPECT_TRUE(UDFKVKKAnonymizer::isValidTurkishTCKN(
      QStringLiteral("\u0661\u0660\u0660\u0660\u0660\u0660\u0660\u0660\u0661\u0664\u0666")));
}

// A number must not be cut out of a longer run of digits, on either side: 123456789501 begins with
// the valid 12345678950 and 112345678950 ends with it, yet both give nothing. Labels work in two
// directions. A telephone or fax label admits numbers that are too ambiguous alone, such as
// 2519212 or 312 417 24 11, while a tax label rules out numbers that would otherwise pass.
TEST(KVKK_scan, patterns) {
  const struct {
    const char *name;
    const char *text;
    // An empty list demands no finding in any category. The tax rows depend on this: 5850014332
    // has ten digits starting with 5, just like 532 123 45 67 without a prefix, so the words
    // before it are all that tells them apart.
    std::vector<Found> expected;
  } cases[] = {
      // Identity numbers
      {"valid numbers",
       "TCKN 10000000146 ve 12345678950.",
       {{Category::tckn, "10000000146", 1}, {Category::tckn, "12345678950", 1}}},
      {"wrong check digits", "12345678951", {}},
      {"leading zero", "02345678950", {}},
      {"twelve-digit run", "123456789501", {}},
      {"twelve-digit run ending in a valid number", "112345678950", {}},
      {"letters around", "No:10000000146.", {{Category::tckn, "10000000146", 1}}},
      {"three times", "10000000146 10000000146\n10000000146", {{Category::tckn, "10000000146", 3}}},
      // IBANs
      {"grouped", "IBAN: TR33 0006 1005 1978 6457 8413 26", {{Category::iban, "TR33 0006 1005 1978 6457 8413 26", 1}}},
      {"compact", "TR330006100519786457841326", {{Category::iban, "TR330006100519786457841326", 1}}},
      {"lower case country code", "tr330006100519786457841326", {{Category::iban, "tr330006100519786457841326", 1}}},
      {"check digits not verified", "TR000006100519786457841326", {{Category::iban, "TR000006100519786457841326", 1}}},
      {"glued to a word", "XTR330006100519786457841326", {}},
      {"one digit short", "TR33000610051978645784132", {}},
      // Mobile numbers
      {"plus 90", "Tel: +90 532 123 45 67", {{Category::phone, "+90 532 123 45 67", 1}}},
      {"0090", "00905321234567", {{Category::phone, "00905321234567", 1}}},
      {"leading 0", "0532-123-45-67", {{Category::phone, "0532-123-45-67", 1}}},
      {"no prefix", "532 123 45 67", {{Category::phone, "532 123 45 67", 1}}},
      {"opening parenthesis kept", "(532)123 45 67", {{Category::phone, "(532)123 45 67", 1}}},
      {"hyphen before the 5 kept", "no -532 123 4567", {{Category::phone, "-532 123 4567", 1}}},
      {"leading space trimmed", "tel: 5321234567", {{Category::phone, "5321234567", 1}}},
      {"digits around", "153212345678", {}},
      // Landlines
      {"area code in parentheses", "Tel: (0312) 417 77 77", {{Category::phone, "(0312) 417 77 77", 1}}},
      {"area code with its 0", "Tel 0312 417 77 77", {{Category::phone, "0312 417 77 77", 1}}},
      {"plus 90 and an area code", "+90 312 417 77 77", {{Category::phone, "+90 312 417 77 77", 1}}},
      {"local numbers after a label",
       "Tel/Fax:2519212-2537869-2515170 Adres",
       {{Category::phone, "2515170", 1}, {Category::phone, "2519212", 1}, {Category::phone, "2537869", 1}}},
      {"local number grouped after a label", "Telefon : 417 77 77", {{Category::phone, "417 77 77", 1}}},
      {"local number without a label", "Dosya 2519212 sayılı", {}},
      {"landline without its 0", "312 417 77 77", {}},
      {"landline without its 0 after a label", "Telefon: 312 417 24 11", {{Category::phone, "312 417 24 11", 1}}},
      {"landline without its 0 after a fax label", "Faks 2124445566", {{Category::phone, "2124445566", 1}}},
      {"no area code without its 0 after a label", "Tel: 999 417 24 11", {}},
      // Tax numbers, which a mobile number's shape would take in
      {"tax office number", "Kadıköy V.D. 585.001.4332", {}},
      {"tax number label", "Vergi No: 5850014332", {}},
      {"tax number after its office label", "VD: 585 001 43 32", {}},
      // ... also with the office's name between the label and the number
      {"office named after its label, then a hyphen", "Vergi Dairesi: Kadıköy - 5321112233", {}},
      {"office named after the abbreviation", "V.D. Beşiktaş 5559876543", {}},
      {"office of two words", "vergi dairesi Büyük Mükellefler / 532 111 22 33", {}},
      {"office named after VD and a colon", "VD: Üsküdar 5321112233", {}},
      {"a telephone label after the office's name", "V.D. Kadıköy Tel: 0532 111 22 33", {{Category::phone, "0532 111 22 33", 1}}},
      {"the office's name and a mobile number in the next sentence",
       "Vergi Dairesi: Kadıköy. Cep telefonu 0532 111 22 33",
       {{Category::phone, "0532 111 22 33", 1}}},
  };
  for (const auto &c : cases) {
    expectFindings(QString::fromUtf8(c.text), c.expected, c.name);
  }
}

// The forms lawyers write telephone numbers and addresses in, each alone in a sentence, and
// the near misses that must stay unreported.
TEST(KVKK_scan, writtenForms) {
  const struct {
    const char *written;
    Category category;
    // False means that the whole sentence must give no finding, so a near miss may not turn up in
    // part or under another category either.
    bool found;
  } cases[] = {
      {"(0532) 123 45 67", Category::phone, true},     {"0 (532) 123 45 67", Category::phone, true},
      {"0(532) 123 45 67", Category::phone, true},     {"(0 532) 123 45 67", Category::phone, true},
      {"+90 (532) 123-45-67", Category::phone, true},  {"(532) 123 45 67", Category::phone, true},
      {"0532.123.45.67", Category::phone, true},       {"0532 123 45 67", Category::phone, true},
      {"+90 532 123 45 67", Category::phone, true},    {"0090 (532) 1234567", Category::phone, true},
      {"(0532)1234567", Category::phone, true},        {"0532-123-45-67", Category::phone, true},
      {"(0212) 123 45 67", Category::phone, true},     {"0 (212) 123 45 67", Category::phone, true},
      {"0212.123.45.67", Category::phone, true},       {"(0312) 417 77 77", Category::phone, true},
      {"0312 417 77 77", Category::phone, true},       {"(0 312) 417-77-77", Category::phone, true},
      {"0 312 417 77 77", Category::phone, true},      {"0090 312 4177777", Category::phone, true},
      {"585.001.4332", Category::phone, true},         {"V.D. 585.001.4332", Category::phone, false},
      {"5.321.234,56", Category::phone, false},        {"(0532) 123 45 678", Category::phone, false},
      {"ali.veli@örnek.com", Category::email, true},   {"çağrı.öztürk@adalet.gov.tr", Category::email, true},
      {"Şule@İstanbul.bel.tr", Category::email, true}, {"ali.veli@example.com", Category::email, true},
      {"ali@örnek", Category::email, false},           {"@örnek.com", Category::email, false},
      {"ali.veli@", Category::email, false},
  };
  for (const auto &c : cases) {
    const QString written = QString::fromUtf8(c.written);
    // The lead-in holds no telephone label, so a number has to be recognised by its own shape. The
    // words on both sides also show that the reported value stops exactly at the written form.
    const QString text = QStringLiteral("Bilgi için: ") + written + QStringLiteral(" adresine başvurunuz.");
    const std::vector<Found> expected = c.found ? std::vector<Found>{{c.category, written, 1}} : std::vector<Found>{};
    expectFindings(text, expected, c.written);
  }
}

// Texts built to make the e-mail pattern backtrack: runs of address characters around one
// or many "@", a megabyte each. The scan has to finish (the test's time-out is the judge) and
// still report the real values placed after the crafted part.
TEST(KVKK_scan, craftedMegabyteOfAddressCharactersFinishes) {
  // Counted in QString characters, which are UTF-16 units of two bytes each.
  constexpr int kMegabyte = 1 << 20;
  // Appends whole pieces until the limit is reached, so the result may pass it by less than one
  // piece; the reserve leaves room for that.
  const auto repeated = [](const QString &piece) {
    QString text;
    text.reserve(kMegabyte + piece.size());
    while (text.size() < kMegabyte) {
      text += piece;
    }
    return text;
  };
  const struct {
    const char *name;
    QString text;
  } cases[] = {
      {"one @ before dotted letters", QStringLiteral("@") + repeated(QStringLiteral("a."))},
      {"dotted letters before one @", repeated(QStringLiteral("a.")) + QStringLiteral("@a")},
      {"many @ between dotted letters", repeated(QStringLiteral("a.a@"))},
      {"Turkish letters", QStringLiteral("@") + repeated(QStringLiteral("ş.ğ-"))},
      {"digits and separators", repeated(QStringLiteral("532 12 "))},
  };
  for (const auto &c : cases) {
    // The leading space separates the real address from the crafted run, which would otherwise
    // become part of it.
    const QString text = c.text + QStringLiteral(" ali@örnek.com ve 0532 123 45 67");
    const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scanText(text);
    std::vector<QString> values;
    for (const UDFKVKKFinding &finding : findings) {
      values.push_back(finding.value);
    }
    // Looks for the two real values anywhere in the result instead of comparing the full list, so
    // findings from the crafted part itself do not matter.
    EXPECT_NE(std::find(values.begin(), values.end(), QStringLiteral("ali@örnek.com")), values.end()) << c.name;
    EXPECT_NE(std::find(values.begin(), values.end(), QStringLiteral("0532 123 45 67")), values.end()) << c.name;
  }
}

TEST(KVKK_scan, emailsAndOrder) {
  // The text names the categories in a different order from the expected list, and the repeated
  // address stands at both ends, so sorting and merging are both needed to pass.
  expectFindings(QStringLiteral("ali.veli@example.com.tr, a@b.co, 0532 123 45 67, TR33 0006 1005 1978 6457 8413 26, "
                                "12345678950, ali.veli@example.com.tr"),
                 {{Category::email, "a@b.co", 1},
                  {Category::email, "ali.veli@example.com.tr", 2},
                  {Category::iban, "TR33 0006 1005 1978 6457 8413 26", 1},
                  {Category::phone, "0532 123 45 67", 1},
                  {Category::tckn, "12345678950", 1}},
                 "mixed");
  // The same digits with other spacing are different values.
  expectFindings(QStringLiteral("0532 123 45 67 / 05321234567"),
                 {{Category::phone, "0532 123 45 67", 1}, {Category::phone, "05321234567", 1}}, "spacing");
  expectFindings(QStringLiteral("Dava dilekçesi, sayın mahkemeye."), {}, "nothing");
}

// The kept parts are counted in characters, separators included. A telephone number keeps its
// first four and last two, so +90 532 123 45 67 keeps "+90 " with its space and the mask shows two
// spaces. An IBAN keeps six and four, which gives "TR33 0" and "3 26" in the grouped form. An
// e-mail address keeps at most two characters before the @ and the whole domain; with either side
// empty, or no @, nothing is kept.
TEST(KVKK_maskValue, exactMasks) {
  const struct {
    Category category;
    const char *value;
    const char *masked;
  } cases[] = {
      {Category::tckn, "12345678950", "123******50"},
      {Category::iban, "TR33 0006 1005 1978 6457 8413 26", "TR33 0 •••• •••• 3 26"},
      {Category::iban, "TR330006100519786457841326", "TR3300 •••• •••• 1326"},
      {Category::phone, "+90 532 123 45 67", "+90  ••• •• 67"},
      {Category::phone, "05321234567", "0532 ••• •• 67"},
      {Category::email, "ali.veli@example.com", "al***@example.com"},
      {Category::email, "a@b.co", "a***@b.co"},
      {Category::email, "@b.co", "***"},
      {Category::email, "abc@", "***"},
      {Category::email, "abc", "***"},
      {Category::tckn, "12", "12******12"}, // shorter than the kept parts: the whole value
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFKVKKAnonymizer::maskValue(QString::fromUtf8(c.value), c.category), QString::fromUtf8(c.masked)) << c.value;
  }
}

// The raw value is also what the finding's id and JSON are built on, so changing one would break
// data stored under the old text.
TEST(KVKK_category, fixedTexts) {
  const struct {
    Category category;
    const char *raw, *tr, *en, *marker;
  } cases[] = {
      {Category::tckn, "tckn", "T.C. Kimlik No", "Turkish National ID (TCKN)", "[T.C. KİMLİK GİZLENDİ]"},
      {Category::iban, "iban", "IBAN", "IBAN", "[IBAN GİZLENDİ]"},
      {Category::phone, "phone", "Telefon", "Phone Number", "[TELEFON GİZLENDİ]"},
      {Category::email, "email", "E-Posta", "Email Address", "[E-POSTA GİZLENDİ]"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFKVKK::rawValue(c.category), QString::fromUtf8(c.raw));
    EXPECT_EQ(UDFKVKK::labelTR(c.category), QString::fromUtf8(c.tr));
    EXPECT_EQ(UDFKVKK::labelEN(c.category), QString::fromUtf8(c.en));
    EXPECT_EQ(UDFKVKK::redactionPlaceholder(c.category), QString::fromUtf8(c.marker));
    EXPECT_EQ(UDFKVKK::categoryFromRawValue(QString::fromUtf8(c.raw)), c.category);
  }
  // The lookup is case-sensitive and gives an empty optional for an unknown text instead of
  // falling back to some category.
  EXPECT_FALSE(UDFKVKK::categoryFromRawValue("TCKN").has_value());
}

TEST(KVKK_finding, idAndJson) {
  const UDFKVKKFinding finding{Category::phone, "05321234567", "0532 ••• •• 67", 2};
  // The id is made of the raw category and the unmasked value, so it is as sensitive as the value
  // and differs between two spellings of one number.
  EXPECT_EQ(finding.id(), "phone::05321234567");
  const QJsonObject json = finding.toJson();
  // QJsonObject returns its keys sorted, so this list is alphabetical whatever order toJson
  // inserts them in.
  EXPECT_EQ(json.keys(), QStringList({"category", "maskedPreview", "occurrences", "value"}));
  // Goes through serialised bytes, not just the object, so the bullets of the mask and the number
  // type of occurrences have to survive as well.
  EXPECT_EQ(UDFKVKKFinding::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object()), finding);
  QJsonObject missing = json;
  missing.remove("occurrences");
  // A missing field makes the whole finding unreadable; no default count is filled in.
  EXPECT_FALSE(UDFKVKKFinding::fromJson(missing).has_value());
}

} // namespace
