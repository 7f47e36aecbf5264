// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/LoadedLanguageCatalog.h"

#include <gtest/gtest.h>

namespace {

using Templates = QList<std::pair<QString, QString>>;

// Checks how a catalog files its templates and how it finds a translation. Templates go into
// buckets keyed by the first characters of their source, or by the last ones if the source starts
// with a placeholder, with the heaviest template first in a bucket. A lookup tries the plain
// strings, then the prefix buckets, then the suffix buckets, and the order of these steps decides
// which translation wins.
TEST(Catalog_build, filesTemplatesByPrefixElseSuffixHeaviestFirst) {
  const LoadedLanguageCatalog catalog({}, {
                                              {QStringLiteral("Delete {0}"), QStringLiteral("Löschen: {0}")},
                                              {QStringLiteral("Delete {0} files?"), QStringLiteral("{0} Dateien löschen?")},
                                              {QStringLiteral("{0} files selected"), QStringLiteral("{0} ausgewählt")},
                                              {QStringLiteral("Ok{0}"), QStringLiteral("OK{0}")},
                                              {QStringLiteral("{0} / {1}"), QStringLiteral("{0} von {1}")},
                                              {QStringLiteral("({0})"), QStringLiteral("[{0}]")},
                                              {QStringLiteral("{0} ok"), QStringLiteral("")},
                                              {QStringLiteral("no placeholder"), QStringLiteral("keiner")},
                                          });
  // The two keys are "Del" and "Ok": a key has three characters, or two if the opening literal is
  // no longer than that. "{0} / {1}" has no literal at either end and "({0})" has just one
  // character there, so neither is filed. The empty translation and the text without a placeholder
  // are left out too.
  ASSERT_EQ(catalog.byPrefix().keys().size(), 2);
  // A missing bucket would show up as an empty list, so the size is asserted before anything is
  // indexed.
  const QList<CompiledTemplate> &deletes = catalog.byPrefix()[QStringLiteral("Del")];
  ASSERT_EQ(deletes.size(), 2);
  // The lighter template was passed in first, so this order comes from sorting: "Delete " and "
  // files?" weigh 7 + 7 = 14, "Delete " alone 7.
  EXPECT_EQ(deletes[0].literalWeight(), 14);
  EXPECT_EQ(deletes[1].literalWeight(), 7);
  EXPECT_TRUE(catalog.byPrefix().contains(QStringLiteral("Ok")));
  EXPECT_EQ(catalog.bySuffix().keys(), QStringList{QStringLiteral("ted")});
}

// The key and the English text are separate ways in: a key that is found decides the result,
// otherwise the English text is looked up.
struct LookupCase {
  const char *key; // nullptr: no key
  const char *en;
  const char *expected; // nullptr: not found
};

TEST(Catalog_lookup, stringsThenPrefixThenSuffixTemplates) {
  const LoadedLanguageCatalog catalog(
      {
          {QStringLiteral("Save"), QStringLiteral("Sichern")},
          {QStringLiteral("3 files selected"), QStringLiteral("drei Dateien ausgewählt")},
          {QStringLiteral("menu.open"), QStringLiteral("Öffnen (Menü)")},
          {QStringLiteral("Caf\u00e9"), QStringLiteral("Kaffee")},
      },
      {
          {QStringLiteral("Delete {0}"), QStringLiteral("Löschen: {0}")},
          {QStringLiteral("Delete {0} files?"), QStringLiteral("{0} Dateien löschen?")},
          {QStringLiteral("{0} files selected"), QStringLiteral("{0} Dateien ausgewählt")},
          {QStringLiteral("Page {0} of {1}"), QStringLiteral("Seite {0} von {1}")},
          {QStringLiteral("Pa{0} parts"), QStringLiteral("Teile {0}")},
          {QStringLiteral("{0}{1} items"), QStringLiteral("{0}{1} Dinge")},
          {QStringLiteral("({0})"), QStringLiteral("[{0}]")},
          {QStringLiteral("{0} in {1} at {2}"), QStringLiteral("{2}: {0} in {1}")},
      });
  // For "Delete 3 files?" both "Delete" templates fit, and the lighter one would give "Löschen: 3
  // files?". "Pax parts" has no bucket under "Pax" and is found under "Pa". "ab items" does reach
  // its template by suffix, but apply refuses it.
  const LookupCase cases[] = {
      {nullptr, "Save", "Sichern"},
      {nullptr, "3 files selected", "drei Dateien ausgewählt"}, // strings beat templates
      {nullptr, "12 files selected", "12 Dateien ausgewählt"},  // by suffix
      {nullptr, "Delete 3 files?", "3 Dateien löschen?"},       // heavier template first
      {nullptr, "Delete report.udf", "Löschen: report.udf"},
      {nullptr, "Page 3 of 10", "Seite 3 von 10"},
      {nullptr, "Page  of 10", nullptr}, // empty value; "Pa{0} parts" doesn't fit
      {nullptr, "Pax parts", "Teile x"}, // the two-character prefix bucket
      {nullptr, "ab items", nullptr},    // adjacent placeholders never match
      {nullptr, "(x)", nullptr},         // filed nowhere
      {nullptr, "a in b at c", nullptr}, // literals all between placeholders
      {nullptr, "Sa", nullptr},          // too short for templates
      {"menu.open", "Open", "Öffnen (Menü)"},
      {"menu.missing", "Save", "Sichern"}, // key absent: the English text
      {nullptr, "Cafe\u0301", "Kaffee"},   // decomposed spelling of a key
      {nullptr, "Unknown", nullptr},
  };
  for (const LookupCase &c : cases) {
    SCOPED_TRACE(c.en);
    const QString key = c.key ? QString::fromUtf8(c.key) : QString();
    // A null pointer means that the caller has no key, which is not the same as passing an empty
    // one.
    const std::optional<QString> found = catalog.lookup(c.key ? &key : nullptr, QString::fromUtf8(c.en));
    if (c.expected) {
      // Asserted rather than expected, since the next line reads the value.
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(*found, QString::fromUtf8(c.expected));
    } else {
      EXPECT_FALSE(found.has_value()) << found->toStdString();
    }
  }
}

TEST(Catalog_lookup, emptyCatalogFindsNothing) {
  EXPECT_TRUE(LoadedLanguageCatalog::empty()->isEmpty());
  EXPECT_FALSE(LoadedLanguageCatalog::empty()->lookup(nullptr, QStringLiteral("Save")).has_value());
  // Repeated calls must return handles that compare equal.
  EXPECT_EQ(LoadedLanguageCatalog::empty(), LoadedLanguageCatalog::empty());
}

} // namespace
