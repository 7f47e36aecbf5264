// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The record of a language catalogue file. Every key may be missing; a key present with
// the wrong type makes the whole object undecodable as a pack (null counts as missing). Only `strings` and
// `templates` are used by the look-up; the other fields are informative.
struct VelkLocalizationPack {
  QString code;
  QString nativeName;
  QString englishName;
  bool isRTL = false;
  QMap<QString, QString> strings;
  QMap<QString, QString> templates;

  bool operator==(const VelkLocalizationPack &) const = default;

  static std::optional<VelkLocalizationPack> decode(const QByteArray &json);
  // Writes all six keys.
  QByteArray encode() const;

  // A flat JSON object of string to string, the other form a catalogue file may take.
  static std::optional<QMap<QString, QString>> decodeFlat(const QByteArray &json);
};
