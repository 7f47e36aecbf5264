// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPrompts.h"

#include <QPointer>
#include <QWidget>

// The studio's questions as window-modal message boxes and file dialogs, opened with open()
// so that no nested event loop runs while they wait.
class UDFWidgetPrompts final : public UDFStudioPrompts {
public:
  explicit UDFWidgetPrompts(QWidget *window) : m_window(window) {}

  QFuture<int> askAlert(const Alert &alert) override;
  QFuture<QStringList> askOpenFiles(const FilePanel &panel) override;
  QFuture<std::optional<QString>> askSaveFile(const FilePanel &panel) override;
  QFuture<std::optional<QString>> askFolder(const FolderPanel &panel) override;
  QFuture<std::optional<QString>> askSecret(const SecretPrompt &prompt) override;

  // Name filters whose extensions match in any letter case ("*.docx" also takes "X.DOCX"),
  // written so that both Qt's own dialog and the desktop's take them.
  static QStringList caseInsensitiveFilters(const QStringList &nameFilters);

private:
  QPointer<QWidget> m_window;
};
