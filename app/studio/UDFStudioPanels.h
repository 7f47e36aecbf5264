// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPrompts.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The window's panels and alerts as the studio asks them. A file panel is about one document and
// starts in that document's folder, which need not be the one on screen (a sheet acts on the
// document it came up for); for a document that has no folder, where the last panel was left.
// Without prompts (no window) every question comes back cancelled. Lives on the GUI thread.
class UDFStudioPanels final : public QObject {
public:
  // `shownFolder` gives the folder of the document on screen, empty when it has none.
  explicit UDFStudioPanels(std::function<QString()> shownFolder, QObject *parent = nullptr);

  // The window's prompts, not owned; none without a window.
  void setPrompts(UDFStudioPrompts *prompts) { m_prompts = prompts; }
  // For the questions a sheet asks itself.
  UDFStudioPrompts *prompts() const { return m_prompts; }

  // Files chosen in an open panel about the document on screen; empty when cancelled.
  QFuture<QStringList> askOpenFiles(const UDFStudioPrompts::FilePanel &panel);
  // The same about the document whose folder is `documentFolder` (empty when it has none).
  QFuture<QStringList> askOpenFiles(const UDFStudioPrompts::FilePanel &panel, const QString &documentFolder);
  // The file chosen in a save panel about the document on screen; nothing when cancelled.
  QFuture<std::optional<QString>> askSaveFile(const UDFStudioPrompts::FilePanel &panel);
  // The same about the document whose folder is `documentFolder` (empty when it has none).
  QFuture<std::optional<QString>> askSaveFile(const UDFStudioPrompts::FilePanel &panel, const QString &documentFolder);
  // A folder chosen in the folder panel, which starts where the file panels about the document
  // on screen start unless the panel names its own start; nothing when cancelled.
  QFuture<std::optional<QString>> askFolder(const UDFStudioPrompts::FolderPanel &panel);
  QFuture<int> askAlert(const UDFStudioPrompts::Alert &alert);

private:
  QString startFolder(const QString &documentFolder) const;
  void rememberPanelFolder(const QString &chosenPath);

  std::function<QString()> m_shownFolder;
  UDFStudioPrompts *m_prompts = nullptr;
  QString m_lastPanelFolder;
};
