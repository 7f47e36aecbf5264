// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QJsonValue;

// One of the 37 interface languages. English is the language of last resort; Turkish is
// the second built-in language (every text carries an English and a Turkish form).
//
// The language in effect is not cached: every read of `current()` consults the stored
// preference and the system's preferred languages afresh.
class VelkLanguage {
public:
  enum Code : quint8 {
    ar,
    az,
    bg,
    ca,
    cs,
    da,
    de,
    el,
    en,
    es,
    fa,
    fi,
    fr,
    he,
    hi,
    hr,
    hu,
    id,
    it,
    ja,
    ko,
    ms,
    nb,
    nl,
    pl,
    ptBR,
    ptPT,
    ro,
    ru,
    sk,
    sv,
    th,
    tr,
    uk,
    vi,
    zhHans,
    zhHant
  };
  static constexpr int count = 37;

  constexpr VelkLanguage() = default;
  constexpr VelkLanguage(Code code) : m_code(code) {} // NOLINT: a case converts to its language
  constexpr Code code() const { return m_code; }
  bool operator==(const VelkLanguage &) const = default;

  // The case whose raw value equals `raw` exactly ("pt-BR", not "pt-br").
  static std::optional<VelkLanguage> fromRawValue(QStringView raw);

  const QString &rawValue() const;
  // The raw value is also the identity (hash and equality follow it).
  QString nativeName() const;
  QString englishName() const;
  QString displayName() const;
  bool isRTL() const;
  QLocale locale() const;
  QString shortCode() const;
  std::optional<VelkLanguage> fallbackParent() const;

  static const std::array<VelkLanguage, count> &allCases();
  // By English name, locale-aware and ignoring case.
  static const std::array<VelkLanguage, count> &sortedCases();

  static std::optional<VelkLanguage> match(QStringView tag);
  static VelkLanguage resolve(const QStringList &tags);
  static VelkLanguage systemResolved();

  // The stored preference, trimmed; "system" when there is none or it is blank.
  static QString storedPreferenceCode();
  static bool isFollowingSystem();
  static VelkLanguage current();
  static void setCurrent(VelkLanguage language);
  static void setFollowSystem();
  static void applyFollowSystem(const std::function<void()> &body);

  // Tolerant decoding: a string is matched as a locale tag, anything else (and "system")
  // gives the system's language. None only for an undefined value (no value at all).
  static std::optional<VelkLanguage> fromJson(const QJsonValue &value);
  QJsonValue toJson() const;

  static QString defaultsKey() { return QStringLiteral("com.quorvane.preferredLanguage"); }
  static QString systemPreferenceCode() { return QStringLiteral("system"); }

  // The system's ordered preferred languages; QLocale::system().uiLanguages() unless a
  // provider was installed (tests install one; an empty function restores the system's).
  static QStringList systemPreferredLanguages();
  static void setSystemLanguagesProvider(std::function<QStringList()> provider);

private:
  Code m_code = en;
};

size_t qHash(VelkLanguage language, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(VelkLanguage)
