// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPrompts.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The window's panels and alerts as the studio asks them: file and folder panels start in the
// shown document's folder, else where the last panel was left. Without prompts (no window)
// every question comes back cancelled. Lives on the GUI thread.
class UDFStudioPanels final : public QObject {
public:
  // `shownFilePath` gives the file of the document on screen, empty when it has none.
  explicit UDFStudioPanels(std::function<QString()> shownFilePath, QObject *parent = nullptr);

  // The window's prompts, not owned; none without a window.
  void setPrompts(UDFStudioPrompts *prompts) { m_prompts = prompts; }
  // For the questions a sheet asks itself.
  UDFStudioPrompts *prompts() const { return m_prompts; }

  // Files chosen in an open panel; empty when cancelled.
  QFuture<QStringList> askOpenFiles(const UDFStudioPrompts::FilePanel &panel);
  // The file chosen in a save panel; nothing when cancelled.
  QFuture<std::optional<QString>> askSaveFile(const UDFStudioPrompts::FilePanel &panel);
  // A folder chosen in the folder panel, which starts where the file panels start unless the
  // panel names its own start; nothing when cancelled.
  QFuture<std::optional<QString>> askFolder(const UDFStudioPrompts::FolderPanel &panel);
  QFuture<int> askAlert(const UDFStudioPrompts::Alert &alert);

private:
  QString panelFolder() const;
  void rememberPanelFolder(const QString &chosenPath);

  std::function<QString()> m_shownFilePath;
  UDFStudioPrompts *m_prompts = nullptr;
  QString m_lastPanelFolder;
};
