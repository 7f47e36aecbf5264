// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

class UDFStudioToast;

// Hands a file to the file manager or an address to the browser, without waiting; says so in
// an error toast when nothing answered. Lives on the GUI thread.
class UDFStudioDesktop final : public QObject {
  Q_OBJECT
public:
  // Hand a file or an address over; the callback runs when nothing answered.
  using FileRevealer = std::function<void(const QString &path, std::function<void()> onNoAnswer)>;
  using UrlOpener = std::function<void(const QUrl &url, std::function<void()> onNoAnswer)>;

  // Starts with the desktop's own file manager and browser; `toast` outlives this object and
  // `language` names the interface's language when a failure is told.
  UDFStudioDesktop(UDFStudioToast &toast, std::function<VelkLanguage()> language, QObject *parent = nullptr);

  void setFileRevealer(FileRevealer revealer) { m_fileRevealer = std::move(revealer); }
  void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

  // Shows a file in the file manager, or opens a web page.
  void revealInFileManager(const QString &path);
  void openInBrowser(const QUrl &url);

private:
  UDFStudioToast &m_toast;
  std::function<VelkLanguage()> m_language;
  FileRevealer m_fileRevealer;
  UrlOpener m_urlOpener;
};
