// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKLeftOutEntry.h"

#include "core/format/UDFDocumentService.h"

#include <QMap>

namespace {

// Sorts a container entry into a kind and words what it holds in Turkish or English. The kind is
// settled once, when the entry is built, and of a properties or information entry only the keys
// are kept, not their values. The wording is worked out from kind and keys on each call.
struct KeyMeaning {
  const char16_t *key;
  const char16_t *tr;
  const char16_t *en;
};

// Keys by what they mean; keys are compared lower-cased.
constexpr KeyMeaning kMeanings[] = {
    {u"uyapdogrulamakodu", u"UYAP do\u011Frulama kodu", u"UYAP verification code"},
    {u"uyapsicil", u"UYAP sicil numaras\u0131", u"UYAP registry number"},
    {u"birim", u"birim", u"court unit"},
    {u"author", u"yazar", u"author"},
    {u"yazar", u"yazar", u"author"},
    {u"creator", u"yazar", u"author"},
    {u"date", u"tarih", u"date"},
    {u"tarih", u"tarih", u"date"},
    {u"title", u"ba\u015Fl\u0131k", u"title"},
    {u"baslik", u"ba\u015Fl\u0131k", u"title"},
};

// Unknown keys come back in their own spelling: "Author" gives "author" in English, while "Foo"
// stays "Foo".
QString meaningOf(const QString &key, bool turkish) {
  const QString lower = key.toLower();
  for (const KeyMeaning &meaning : kMeanings) {
    if (lower == QStringView(meaning.key)) {
      return QString::fromUtf16(turkish ? meaning.tr : meaning.en);
    }
  }
  return key;
}

// Without a slash lastIndexOf gives -1, so the slice starts at 0 and keeps the whole name;
// "meta/info.xml" is cut at 5.
QString fileNameOf(const QString &lowerName) { return lowerName.sliced(lowerName.lastIndexOf(QLatin1Char('/')) + 1); }

QString holdingsOf(const UDFKVKKLeftOutEntry &entry, bool turkish) {
  using Kind = UDFKVKKLeftOutEntry::Kind;
  const auto text = [turkish](const char16_t *tr, const char16_t *en) { return QString::fromUtf16(turkish ? tr : en); };
  switch (entry.kind) {
  case Kind::signature:
    return text(u"e-imza ve imzac\u0131n\u0131n kimli\u011Fi", u"the e-signature and its signer's identity");
  case Kind::unchecked:
    return text(u"ki\u015Fisel veri i\u00E7in taranamayan i\u00E7erik", u"content the scan cannot check for personal data");
  case Kind::documentProperties:
  case Kind::documentInformation:
    break;
  }
  // Without keys a general name stands in, so that the brackets in lineTR and lineEN are not left
  // empty.
  if (entry.keys.isEmpty()) {
    return entry.kind == Kind::documentProperties ? text(u"belge \u00F6zellikleri", u"document properties")
                                                  : text(u"belge bilgileri", u"document information");
  }
  QStringList meanings;
  for (const QString &key : entry.keys) {
    meanings.append(meaningOf(key, turkish));
  }
  // Done after translating, because different keys can share a meaning: "author" and "creator"
  // give "author" once.
  meanings.removeDuplicates();
  return meanings.join(QStringLiteral(", "));
}

}

UDFKVKKLeftOutEntry UDFKVKKLeftOutEntry::of(const UDFCarriedEntry &entry) {
  const QString lower = entry.name.toLower();
  // The first test that fits decides, so a signature entry stays one whatever its file name.
  if (entry.isSignature()) {
    return {entry.name, Kind::signature, {}};
  }
  if (entry.holdsDocumentProperties()) {
    return {entry.name, Kind::documentProperties, UDFDocumentService::parsePropertyEntry(entry.data).keys()};
  }
  if (fileNameOf(lower) == QLatin1String("info.xml")) {
    return {entry.name, Kind::documentInformation, UDFDocumentService::parseSimpleKeyValueXML(entry.data).keys()};
  }
  return {entry.name, Kind::unchecked, {}};
}

QString UDFKVKKLeftOutEntry::holdingsTR() const { return holdingsOf(*this, true); }

QString UDFKVKKLeftOutEntry::holdingsEN() const { return holdingsOf(*this, false); }
