// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <optional>

// The modal questions of the studio: alerts and file panels. Every answer arrives later, so
// the view model never waits in a nested event loop; tests script the answers.
class UDFStudioPrompts {
public:
  enum class AlertStyle { warning, informational };

  struct Alert {
    AlertStyle style = AlertStyle::warning;
    QString message;
    QString informativeText;
    QStringList buttons; // the first one is the default
  };

  struct FilePanel {
    QString title;
    // Name filters as Qt's file dialogs take them ("UYAP UDF (*.udf)"); empty: any file.
    QStringList nameFilters;
    QString proposedName;
    // The folder the panel starts in; empty: the home folder.
    QString directory;
    bool multipleFiles = false;
  };

  struct FolderPanel {
    QString title;
    // Where the panel starts; empty: where the panel pleases.
    QString startFolder;
    // Whether the panel offers to make a new folder (an output folder may be new; a folder to
    // read from must be there already).
    bool canCreateFolders = false;
  };

  // A question for a secret (a smart card's PIN): the answer is never shown as it is typed
  // and never kept by the prompt.
  struct SecretPrompt {
    QString title;
    QString label;
    // The buttons' texts in the interface's language.
    QString acceptTitle;
    QString cancelTitle;
  };

  // The answer to an alert.
  static constexpr int kAlertClosed = -1;

  virtual ~UDFStudioPrompts() = default;

  // The index of the button chosen, or kAlertClosed.
  virtual QFuture<int> askAlert(const Alert &alert) = 0;
  // The chosen paths; empty when cancelled.
  virtual QFuture<QStringList> askOpenFiles(const FilePanel &panel) = 0;
  // The chosen path; nothing when cancelled. The panel itself asks before replacing the very
  // name that was chosen.
  virtual QFuture<std::optional<QString>> askSaveFile(const FilePanel &panel) = 0;
  // The chosen folder; nothing when cancelled.
  virtual QFuture<std::optional<QString>> askFolder(const FolderPanel &panel) = 0;
  // The secret typed; nothing when cancelled.
  virtual QFuture<std::optional<QString>> askSecret(const SecretPrompt &prompt) = 0;
};
