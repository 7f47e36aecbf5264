// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

// The short message with which every operation of the studio reports its outcome: one at a
// time, a new one replacing the one shown, each hidden after a while. Lives on the GUI thread.
class UDFStudioToast final : public QObject {
  Q_OBJECT
public:
  static constexpr int kToastMilliseconds = 3400;

  // `language` names the interface's language at the time a failure is shown.
  explicit UDFStudioToast(std::function<VelkLanguage()> language, QObject *parent = nullptr);

  const std::optional<QString> &toastMessage() const { return m_toastMessage; }
  bool toastIsError() const { return m_toastIsError; }

  // A failure's description has the system's own error wordings in it put in the interface's
  // language.
  void showToast(const QString &message, bool isError);

Q_SIGNALS:
  void toastChanged();

private:
  std::function<VelkLanguage()> m_language;
  std::optional<QString> m_toastMessage;
  bool m_toastIsError = false;
  QTimer m_timer;
};
