// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/aiviews/VelkViewTone.h"
#include "kit/credits/VelkAppBudgetStatus.h"
#include "kit/credits/VelkCreditsAccountStore.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The spending-cap editor: the typed caps, the message under them and what saving and
// removing send. The language comes from the embedding view.
class VelkBudgetEditorUIState final : public QObject {
  Q_OBJECT
public:
  struct Message {
    QString text;
    VelkViewTone tone = VelkViewTone::success;
    bool operator==(const Message &) const = default;
  };

  VelkBudgetEditorUIState(VelkCreditsAccountStore *store, VelkLanguage language, QObject *parent = nullptr);

  bool isExpanded() const { return m_isExpanded; }
  const QString &dailyLimitText() const { return m_dailyLimitText; }
  const QString &monthlyLimitText() const { return m_monthlyLimitText; }
  const std::optional<QString> &validationError() const { return m_validationError; }
  const std::optional<QString> &savedNotice() const { return m_savedNotice; }
  VelkLanguage language() const { return m_language; }
  void setLanguage(VelkLanguage language);

  // What the user typed.
  void setDailyLimitText(const QString &text);
  void setMonthlyLimitText(const QString &text);

  // Both texts from the record's caps; the validation message goes.
  void hydrate(const std::optional<VelkAppBudgetStatus> &budget);
  // The header button: opening refills from the store's current budget and drops the notice.
  void toggleExpanded();
  // Reads both caps; unreadable text shows the validation message and sends nothing.
  QCoro::Task<void> saveCaps();
  QCoro::Task<void> removeCaps();

  // The validation message in danger, else the notice in success, else nothing.
  std::optional<Message> message() const;
  // Only when the current budget has a cap above 0.
  bool showsRemoveButton() const;
  // Both buttons wait while a save or removal runs.
  bool isBusy() const;

  QString title() const;
  QString headerAction() const;
  QString dailyCaption() const;
  QString monthlyCaption() const;
  QString placeholder() const;
  QString saveTitle() const;
  QString removeTitle() const;

Q_SIGNALS:
  void changed();

private:
  QString t(const char16_t *en, const char16_t *tr) const;
  void announce() { Q_EMIT changed(); }

  QPointer<VelkCreditsAccountStore> m_store;
  VelkLanguage m_language;
  bool m_isExpanded = false;
  QString m_dailyLimitText;
  QString m_monthlyLimitText;
  std::optional<QString> m_validationError;
  std::optional<QString> m_savedNotice;
};
