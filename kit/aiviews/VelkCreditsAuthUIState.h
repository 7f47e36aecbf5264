// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/credits/VelkCreditsAccountStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The sign-in block: its disclosures and the pasted connection code, and what it shows of the
// store's sign-in. It shows no error of its own (the embedding view shows the store's).
// Addresses from the gateway are offered only when they are http(s).
class VelkCreditsAuthUIState final : public QObject {
  Q_OBJECT
public:
  using Opener = std::function<void(const QUrl &)>;
  using Clipboard = std::function<void(const QString &)>;

  VelkCreditsAuthUIState(VelkCreditsAccountStore *store, VelkLanguage language, QObject *parent = nullptr);

  // Where "Open Browser ↗" and "Open ↗" hand their address, and where "Copy" puts the code.
  void setOpener(Opener opener) { m_opener = std::move(opener); }
  void setClipboard(Clipboard clipboard) { m_clipboard = std::move(clipboard); }
  void setLanguage(VelkLanguage language);
  VelkLanguage language() const { return m_language; }

  bool showOtherOptions() const { return m_showOtherOptions; }
  bool showManualToken() const { return m_showManualToken; }
  const QString &manualTokenInput() const { return m_manualTokenInput; }
  bool showReconnectOptions() const { return m_showReconnectOptions; }
  bool copiedCode() const { return m_copiedCode; }

  void toggleOtherOptions();
  void toggleManualToken();
  void toggleReconnectOptions();
  void setManualTokenInput(const QString &text);
  void startBrowserSignIn();
  void startDeviceSignIn();
  void cancelSignIn();
  void reopenBrowser();
  void copyDeviceCode();
  void openVerificationPage();
  // Hands the code as typed to the store; on success empties it and closes every disclosure.
  QCoro::Task<void> saveManualToken();

  // What the block shows now.
  bool isSignedIn() const;
  bool showsChoices() const;
  bool browserButtonEnabled() const;
  bool browserShowsSpinner() const;
  std::optional<QString> statusText() const;
  // The sign-in page while a browser sign-in waits (never during a device approval).
  std::optional<QUrl> reopenURL() const;
  std::optional<QString> deviceCode() const;
  // The complete verification address, else the plain one; only http(s).
  std::optional<QUrl> verificationURL() const;
  bool deviceButtonEnabled() const;
  bool showsManualEntry() const;
  bool saveEnabled() const;

  QString switchAccountTitle() const;
  QString browserTitle() const;
  QString reopenTitle() const;
  QString cancelTitle() const;
  QString copyTitle() const;
  QString openTitle() const;
  QString otherOptionsTitle() const;
  QString deviceTitle() const;
  QString connectionCodeTitle() const;
  QString saveTitle() const;
  QString placeholder() const;

Q_SIGNALS:
  void changed();

private:
  QString t(const QString &en, const QString &tr) const;
  void announce() { Q_EMIT changed(); }

  QPointer<VelkCreditsAccountStore> m_store;
  VelkLanguage m_language;
  Opener m_opener;
  Clipboard m_clipboard;
  bool m_showOtherOptions = false;
  bool m_showManualToken = false;
  QString m_manualTokenInput;
  bool m_showReconnectOptions = false;
  bool m_copiedCode = false;
};
