// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLanguage.h"

#include "kit/Localization/VelkLanguageNotifier.h"
#include "kit/Localization/VelkLanguagePersistenceGuard.h"
#include "kit/Localization/VelkLocalizationStore.h"

#include <QCollator>
#include <QHash>
#include <QJsonValue>
#include <QMutex>
#include <QSettings>

#include <algorithm>

namespace {

// Maps each language to its names and codes, turns locale tags into languages, and reads or
// changes the user's preference. The table is indexed by Code, and the raw value from it serves as
// stored preference, JSON value and hash input. Reading goes from the stored code through match(),
// and falls back to the system's tags through resolve(), which ends at English. Changing stores a
// code where allowed, then preloads the catalogue and notifies. The settings hold the only record
// of the choice, so a change that is not stored is merely announced.
struct LanguageInfo {
  const char *raw;
  const char *nativeName; // UTF-8
  const char *englishName;
  const char *shortCode; // nullptr: the raw value in upper case
};

// The rows must stand in the order of VelkLanguage::Code, because info() and rawValues() index by
// it. A language added to one needs the same position in the other, and a new count.
constexpr std::array<LanguageInfo, VelkLanguage::count> infos{{
    {"ar", "العربية", "Arabic", nullptr},
    {"az", "Azərbaycanca", "Azerbaijani", nullptr},
    {"bg", "Български", "Bulgarian", nullptr},
    {"ca", "Català", "Catalan", nullptr},
    {"cs", "Čeština", "Czech", nullptr},
    {"da", "Dansk", "Danish", nullptr},
    {"de", "Deutsch", "German", nullptr},
    {"el", "Ελληνικά", "Greek", nullptr},
    {"en", "English", "English", nullptr},
    {"es", "Español", "Spanish", nullptr},
    {"fa", "فارسی", "Persian", nullptr},
    {"fi", "Suomi", "Finnish", nullptr},
    {"fr", "Français", "French", nullptr},
    {"he", "עברית", "Hebrew", nullptr},
    {"hi", "हिन्दी", "Hindi", nullptr},
    {"hr", "Hrvatski", "Croatian", nullptr},
    {"hu", "Magyar", "Hungarian", nullptr},
    {"id", "Bahasa Indonesia", "Indonesian", nullptr},
    {"it", "Italiano", "Italian", nullptr},
    {"ja", "日本語", "Japanese", nullptr},
    {"ko", "한국어", "Korean", nullptr},
    {"ms", "Bahasa Melayu", "Malay", nullptr},
    {"nb", "Norsk Bokmål", "Norwegian Bokmål", nullptr},
    {"nl", "Nederlands", "Dutch", nullptr},
    {"pl", "Polski", "Polish", nullptr},
    {"pt-BR", "Português (Brasil)", "Portuguese (Brazil)", "PT"},
    {"pt-PT", "Português (Portugal)", "Portuguese (Portugal)", "PT-PT"},
    {"ro", "Română", "Romanian", nullptr},
    {"ru", "Русский", "Russian", nullptr},
    {"sk", "Slovenčina", "Slovak", nullptr},
    {"sv", "Svenska", "Swedish", nullptr},
    {"th", "ไทย", "Thai", nullptr},
    {"tr", "Türkçe", "Turkish", nullptr},
    {"uk", "Українська", "Ukrainian", nullptr},
    {"vi", "Tiếng Việt", "Vietnamese", nullptr},
    {"zh-Hans", "简体中文", "Chinese (Simplified)", "ZH"},
    {"zh-Hant", "繁體中文", "Chinese (Traditional)", "ZH-TW"},
}};

const LanguageInfo &info(VelkLanguage language) { return infos[language.code()]; }

// Built once on first use and kept, which lets rawValue() hand out references.
const std::array<QString, VelkLanguage::count> &rawValues() {
  static const std::array<QString, VelkLanguage::count> values = [] {
    std::array<QString, VelkLanguage::count> v;
    for (int i = 0; i < VelkLanguage::count; ++i) {
      v[i] = QString::fromLatin1(infos[i].raw);
    }
    return v;
  }();
  return values;
}

// Guards the function held by provider(), both while it is replaced and while it runs.
QMutex providerLock;
std::function<QStringList()> &provider() {
  static std::function<QStringList()> installed;
  return installed;
}

// Preloading comes first, so that receivers of the signal find the catalogue already requested.
// Nothing compares the language with the previous one, so choosing the same language again
// notifies again.
void announce(VelkLanguage language) {
  VelkLocalizationStore::shared().preloadIfNeeded(language);
  Q_EMIT VelkLanguageNotifier::shared().languageDidChange(language);
}

void storePreference(const QString &code) {
  QSettings settings;
  settings.setValue(VelkLanguage::defaultsKey(), code);
}

bool isSystemCode(const QString &code) { return code.compare(VelkLanguage::systemPreferenceCode(), Qt::CaseInsensitive) == 0; }

// True when `text` is one of the language subtags or begins with one followed by "-".
bool hasPrimarySubtag(const QString &text, std::initializer_list<const char *> subtags) {
  return std::any_of(subtags.begin(), subtags.end(),
                     [&](const char *p) { return text == QLatin1String(p) || text.startsWith(QLatin1String(p) + u'-'); });
}

} // namespace

std::optional<VelkLanguage> VelkLanguage::fromRawValue(QStringView raw) {
  for (int i = 0; i < count; ++i) {
    if (raw == rawValues()[i]) {
      return VelkLanguage(static_cast<Code>(i));
    }
  }
  return std::nullopt;
}

const QString &VelkLanguage::rawValue() const { return rawValues()[m_code]; }
QString VelkLanguage::nativeName() const { return QString::fromUtf8(info(*this).nativeName); }
QString VelkLanguage::englishName() const { return QString::fromUtf8(info(*this).englishName); }

QString VelkLanguage::displayName() const {
  const QString native = nativeName();
  const QString english = englishName();
  // Avoids "English (English)"; German, whose names differ, gives "Deutsch (German)".
  if (native.compare(english, Qt::CaseInsensitive) == 0) {
    return native;
  }
  return native + QStringLiteral(" (") + english + u')';
}

bool VelkLanguage::isRTL() const { return m_code == ar || m_code == fa || m_code == he; }
QLocale VelkLanguage::locale() const { return QLocale(rawValue()); }

QString VelkLanguage::shortCode() const {
  const char *special = info(*this).shortCode;
  return special ? QString::fromLatin1(special) : rawValue().toUpper();
}

// The chain is one step long: European Portuguese leads to Brazilian, Traditional Chinese to
// Simplified, and neither parent has a parent of its own.
std::optional<VelkLanguage> VelkLanguage::fallbackParent() const {
  switch (m_code) {
  case ptPT:
    return VelkLanguage(ptBR);
  case zhHant:
    return VelkLanguage(zhHans);
  default:
    return std::nullopt;
  }
}

const std::array<VelkLanguage, VelkLanguage::count> &VelkLanguage::allCases() {
  static const std::array<VelkLanguage, count> cases = [] {
    std::array<VelkLanguage, count> all;
    for (int i = 0; i < count; ++i) {
      all[i] = VelkLanguage(static_cast<Code>(i));
    }
    return all;
  }();
  return cases;
}

// Sorted once, with the collator's default locale at the first call; the order then stays fixed
// for the life of the process.
const std::array<VelkLanguage, VelkLanguage::count> &VelkLanguage::sortedCases() {
  static const std::array<VelkLanguage, count> sorted = [] {
    std::array<VelkLanguage, count> cases = allCases();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(cases.begin(), cases.end(),
                     [&](VelkLanguage a, VelkLanguage b) { return collator.compare(a.englishName(), b.englishName()) < 0; });
    return cases;
  }();
  return sorted;
}

// Goes from the most specific rule to the least: the whole tag, then the families whose raw values
// carry a region or script or that have several codes, then the primary subtag alone.
std::optional<VelkLanguage> VelkLanguage::match(QStringView tag) {
  QString text = tag.trimmed().toString();
  // POSIX-style names use underscores; "pt_BR" becomes "pt-BR" and matches exactly below.
  text.replace(u'_', u'-');
  if (text.isEmpty()) {
    return std::nullopt;
  }
  for (int i = 0; i < count; ++i) {
    if (text.compare(rawValues()[i], Qt::CaseInsensitive) == 0) {
      return VelkLanguage(static_cast<Code>(i));
    }
  }
  const QString lower = text.toLower();
  if (hasPrimarySubtag(lower, {"zh"})) {
    // Script or region can each mark Traditional Chinese: "zh-TW" and "zh-Hant-HK" give zhHant,
    // while "zh" and "zh-CN" fall through to zhHans.
    for (const char *traditional : {"hant", "-tw", "-hk", "-mo"}) {
      if (lower.contains(QLatin1String(traditional))) {
        return VelkLanguage(zhHant);
      }
    }
    return VelkLanguage(zhHans);
  }
  if (hasPrimarySubtag(lower, {"pt"})) {
    // Only tags starting with "pt-pt" are European; plain "pt" and "pt-AO" give Brazilian
    // Portuguese.
    return VelkLanguage(lower.startsWith(QLatin1String("pt-pt")) ? ptPT : ptBR);
  }
  // Both the general code "no" and Nynorsk "nn" are served by Bokmål.
  if (hasPrimarySubtag(lower, {"no", "nb", "nn"})) {
    return VelkLanguage(nb);
  }
  // Reduces "de-AT" to "de". A text of dashes alone has no pieces, is kept whole, and matches
  // nothing.
  const QStringList pieces = lower.split(u'-', Qt::SkipEmptyParts);
  const QString primary = pieces.isEmpty() ? lower : pieces.first();
  // "iw" and, below, "in" are the superseded ISO 639 codes for Hebrew and Indonesian, which some
  // systems still report.
  if (primary == QLatin1String("iw")) {
    return VelkLanguage(he);
  }
  if (primary == QLatin1String("in")) {
    return VelkLanguage(id);
  }
  for (int i = 0; i < count; ++i) {
    if (primary == rawValues()[i].toLower()) {
      return VelkLanguage(static_cast<Code>(i));
    }
  }
  return std::nullopt;
}

// The order of the tags is the order of preference, and tags without a match are skipped: "C",
// "fr-CA", "de" gives French. An empty list gives English.
VelkLanguage VelkLanguage::resolve(const QStringList &tags) {
  for (const QString &tag : tags) {
    if (const std::optional<VelkLanguage> language = match(tag)) {
      return *language;
    }
  }
  return VelkLanguage(en);
}

QStringList VelkLanguage::systemPreferredLanguages() {
  {
    // The provider is called with the lock held, and QMutex is not recursive, so a provider must
    // not call back into this function, systemResolved() or setSystemLanguagesProvider().
    QMutexLocker locker(&providerLock);
    if (provider()) {
      return provider()();
    }
  }
  // "C" and "POSIX" name no language; match() finds nothing for them.
  return QLocale::system().uiLanguages();
}

void VelkLanguage::setSystemLanguagesProvider(std::function<QStringList()> languages) {
  QMutexLocker locker(&providerLock);
  provider() = std::move(languages);
}

VelkLanguage VelkLanguage::systemResolved() { return resolve(systemPreferredLanguages()); }

QString VelkLanguage::storedPreferenceCode() {
  const QVariant stored = QSettings().value(defaultsKey());
  // A stored value of another type counts as no preference, the same as a blank string.
  const QString code = stored.typeId() == QMetaType::QString ? stored.toString().trimmed() : QString();
  return code.isEmpty() ? systemPreferenceCode() : code;
}

bool VelkLanguage::isFollowingSystem() { return isSystemCode(storedPreferenceCode()); }

VelkLanguage VelkLanguage::current() {
  const QString code = storedPreferenceCode();
  if (!isSystemCode(code)) {
    // A stored code that matches no language falls through to the system's language, although
    // isFollowingSystem() is false for it.
    if (const std::optional<VelkLanguage> language = match(code)) {
      return *language;
    }
  }
  return systemResolved();
}

void VelkLanguage::setCurrent(VelkLanguage language) {
  // The guard holds back only the write; the announcement goes out either way.
  if (VelkLanguagePersistenceGuard::shared().depth() == 0) {
    storePreference(language.rawValue());
  }
  announce(language);
}

void VelkLanguage::setFollowSystem() {
  // Stores "system" and not the language it resolves to, so current() keeps following later
  // changes to the system's list. The guard is not consulted here.
  storePreference(systemPreferenceCode());
  announce(systemResolved());
}

void VelkLanguage::applyFollowSystem(const std::function<void()> &body) {
  // Must run before the guard is raised around the body: "system" is stored first, and a
  // setCurrent() inside the body then announces its language without overwriting it.
  setFollowSystem();
  // Lowered again however the body ends.
  struct Suppression {
    Suppression() { VelkLanguagePersistenceGuard::shared().raise(); }
    ~Suppression() { VelkLanguagePersistenceGuard::shared().lower(); }
    Suppression(const Suppression &) = delete;
    Suppression &operator=(const Suppression &) = delete;
  } suppression;
  // Calling an empty std::function would throw.
  if (body) {
    body();
  }
}

std::optional<VelkLanguage> VelkLanguage::fromJson(const QJsonValue &value) {
  if (value.isUndefined()) {
    return std::nullopt;
  }
  // Null, numbers and other non-strings become an empty text here and so take the system's
  // language.
  const QString text = value.isString() ? value.toString().trimmed() : QString();
  if (text.isEmpty() || isSystemCode(text)) {
    return systemResolved();
  }
  if (const std::optional<VelkLanguage> exact = fromRawValue(text)) {
    return exact;
  }
  if (const std::optional<VelkLanguage> matched = match(text)) {
    return matched;
  }
  // Text that names no known language also gives the system's language, so a caller sees none only
  // when the value is absent.
  return systemResolved();
}

QJsonValue VelkLanguage::toJson() const { return QJsonValue(rawValue()); }

size_t qHash(VelkLanguage language, size_t seed) noexcept { return qHash(language.rawValue(), seed); }
