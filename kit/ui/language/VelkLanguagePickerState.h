// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/Localization/VelkLanguageSelection.h"

#include <QList>
#include <QObject>

#include <functional>

// One entry of the language controls: following the system, or one language.
struct VelkLanguagePickerEntry {
  VelkLanguageSelection selection;
  QString text;
};

// The follow-system flag of one language control, and what choosing an entry does.
class VelkLanguagePickerState final : public QObject {
  Q_OBJECT

public:
  explicit VelkLanguagePickerState(QObject *parent = nullptr);

  bool isFollowingSystem() const { return m_isFollowingSystem; }
  // Reads the flag again from the stored preference; publishes only a change.
  void syncFromDefaults();
  // The selected entry: the system one while following it, else `language`.
  VelkLanguageSelection selection(VelkLanguage language) const;

  // Follows the system and reports its language, leaving "system" stored even when
  // `onSelect` applies the language itself.
  void chooseSystem(const std::function<void(VelkLanguage)> &onSelect);
  void chooseLanguage(VelkLanguage language, const std::function<void(VelkLanguage)> &onSelect);

  // The system entry (named in `language`), then every language in sorted order; the
  // controls put a divider after the first.
  static QList<VelkLanguagePickerEntry> entries(VelkLanguage language);

Q_SIGNALS:
  void followingSystemChanged(bool isFollowingSystem);

private:
  void setFollowingSystem(bool following);
  static bool storedIsSystem();

  bool m_isFollowingSystem;
};

// Right to left for Arabic, Persian and Hebrew, left to right for the rest.
Qt::LayoutDirection velkLayoutDirection(VelkLanguage language);
// Gives a view tree the language's locale; the layout direction stays.
void velkLocaleEnvironment(class QWidget *view, VelkLanguage language);
// Gives a view tree the language's layout direction; the locale stays.
void velkContentLayoutDirection(class QWidget *view, VelkLanguage language);
