// SPDX-License-Identifier: LicenseRef-Proprietary
// The window's panels and alerts, and handing files and addresses to the desktop.
#include "app/studio/UDFStudioViewModel.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioToast.h"

#include <QFileInfo>

// Hands paths and addresses to the desktop through m_fileRevealer and m_urlOpener, and puts alerts
// and file or folder questions to m_prompts. A file or folder question starts in the folder
// panelFolder gives, and the answer passes through rememberPanelFolder before the caller gets it.
// Without prompts the caller gets a finished future with an empty answer, or kAlertClosed for an
// alert, so it needs no null check of its own.
void UDFStudioViewModel::revealInFileManager(const QString &path) {
  if (path.isEmpty() || !m_fileRevealer) {
    return;
  }
  QPointer<UDFStudioViewModel> self(this);
  const QString name = QFileInfo(path).fileName();
  // The callback may run after the view model is gone, hence the guarded pointer and the name
  // captured by value.
  m_fileRevealer(path, [self, name] {
    if (self != nullptr) {
      self->toast().showToast(
          self->t(QStringLiteral("Could not show “") + name + QStringLiteral("”: no file manager answered."),
                  QStringLiteral("“") + name + QStringLiteral("” gösterilemedi: yanıt veren bir dosya yöneticisi yok.")),
          true);
    }
  });
}

void UDFStudioViewModel::openInBrowser(const QUrl &url) {
  if (!url.isValid() || !m_urlOpener) {
    return;
  }
  QPointer<UDFStudioViewModel> self(this);
  // Only the toast loses the query: "page?x=1" is shown as "page", while the opener gets the whole
  // URL.
  const QString address = url.toString(QUrl::RemoveQuery);
  m_urlOpener(url, [self, address] {
    if (self != nullptr) {
      self->toast().showToast(self->t(QStringLiteral("Could not open ") + address + QStringLiteral(": no web browser answered."),
                                      address + QStringLiteral(" açılamadı: yanıt veren bir web tarayıcısı yok.")),
                              true);
    }
  });
}

QFuture<int> UDFStudioViewModel::askAlert(const UDFStudioPrompts::Alert &alert) {
  return m_prompts != nullptr ? m_prompts->askAlert(alert) : QtFuture::makeReadyFuture(UDFStudioPrompts::kAlertClosed);
}

// The active tab's own folder comes first; the last chosen one serves when no tab is active or its
// document has no file yet.
QString UDFStudioViewModel::panelFolder() const {
  const UDFDocumentTab *shown = activeTab();
  if (shown != nullptr && !shown->filePath().isEmpty()) {
    return QFileInfo(shown->filePath()).absolutePath();
  }
  return m_lastPanelFolder;
}

void UDFStudioViewModel::rememberPanelFolder(const QString &chosenPath) {
  // An empty path is a panel closed without a choice, which keeps the folder remembered before.
  if (!chosenPath.isEmpty()) {
    m_lastPanelFolder = QFileInfo(chosenPath).absolutePath();
  }
}

QFuture<QStringList> UDFStudioViewModel::askOpenFiles(const UDFStudioPrompts::FilePanel &panel) {
  if (m_prompts == nullptr) {
    return QtFuture::makeReadyFuture(QStringList{});
  }
  UDFStudioPrompts::FilePanel starting = panel;
  // Replaces whatever directory the caller set.
  starting.directory = panelFolder();
  // With `this` as context, the continuation runs in the view model's thread and is not run once
  // it is destroyed.
  return m_prompts->askOpenFiles(starting).then(this, [this](QStringList chosen) {
    // value(0) is an empty string for an empty list; of several files only the first sets the
    // folder.
    rememberPanelFolder(chosen.value(0));
    return chosen;
  });
}

QFuture<std::optional<QString>> UDFStudioViewModel::askFolder(const UDFStudioPrompts::FolderPanel &panel) {
  if (m_prompts == nullptr) {
    return QtFuture::makeReadyFuture(std::optional<QString>{});
  }
  UDFStudioPrompts::FolderPanel starting = panel;
  // Here a start folder set by the caller is kept, unlike in the two file panels.
  if (starting.startFolder.isEmpty()) {
    starting.startFolder = panelFolder();
  }
  return m_prompts->askFolder(starting).then(this, [this](std::optional<QString> chosen) {
    rememberPanelFolder(chosen.value_or(QString()));
    return chosen;
  });
}

QFuture<std::optional<QString>> UDFStudioViewModel::askSaveFile(const UDFStudioPrompts::FilePanel &panel) {
  if (m_prompts == nullptr) {
    return QtFuture::makeReadyFuture(std::optional<QString>{});
  }
  UDFStudioPrompts::FilePanel starting = panel;
  starting.directory = panelFolder();
  return m_prompts->askSaveFile(starting).then(this, [this](std::optional<QString> chosen) {
    // A cancelled panel becomes an empty string, which rememberPanelFolder ignores.
    rememberPanelFolder(chosen.value_or(QString()));
    return chosen;
  });
}
