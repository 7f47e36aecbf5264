// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioPanels.h"

#include <QFileInfo>
#include <QPointer>

#include <utility>

// Passes each question on to the window's prompts, or answers it at once with a ready, cancelled
// future while none are set. File and folder questions go out as a copy of the caller's panel with
// a start folder filled in. When the answer comes, the folder it lies in is kept in
// m_lastPanelFolder, which later panels fall back on when their document has no folder. The
// overloads without a folder call shownFolder untested, so it must hold a function.
UDFStudioPanels::UDFStudioPanels(std::function<QString()> shownFolder, QObject *parent)
    : QObject(parent), m_shownFolder(std::move(shownFolder)) {}

QFuture<int> UDFStudioPanels::askAlert(const UDFStudioPrompts::Alert &alert) {
  return m_prompts != nullptr ? m_prompts->askAlert(alert) : QtFuture::makeReadyFuture(UDFStudioPrompts::kAlertClosed);
}

QString UDFStudioPanels::startFolder(const QString &documentFolder) const {
  return documentFolder.isEmpty() ? m_lastPanelFolder : documentFolder;
}

// A cancelled panel arrives here as an empty path and leaves the remembered folder as it was.
// Otherwise the parent is kept: /cases/12/a.udf leaves /cases/12, and a chosen folder /cases/12
// leaves /cases.
void UDFStudioPanels::rememberPanelFolder(const QString &chosenPath) {
  if (!chosenPath.isEmpty()) {
    m_lastPanelFolder = QFileInfo(chosenPath).absolutePath();
  }
}

// The answers' continuations are not bound to the panels: bound, they would be cancelled when the
// view model goes while a panel is up, and a coroutine awaiting a cancelled future never gets
// past its wait to see that its view model went.
QFuture<QStringList> UDFStudioPanels::askOpenFiles(const UDFStudioPrompts::FilePanel &panel) {
  return askOpenFiles(panel, m_shownFolder());
}

QFuture<QStringList> UDFStudioPanels::askOpenFiles(const UDFStudioPrompts::FilePanel &panel, const QString &documentFolder) {
  if (m_prompts == nullptr) {
    return QtFuture::makeReadyFuture(QStringList{});
  }
  UDFStudioPrompts::FilePanel starting = panel;
  // Replaces whatever directory the caller put in the panel; only a folder panel's own start is
  // respected.
  starting.directory = startFolder(documentFolder);
  return m_prompts->askOpenFiles(starting).then([self = QPointer<UDFStudioPanels>(this)](QStringList chosen) {
    // The panels may be gone by the time the user answers. Then only the remembering is skipped,
    // and the caller still gets the answer.
    if (self != nullptr) {
      self->rememberPanelFolder(chosen.value(0));
    }
    return chosen;
  });
}

QFuture<std::optional<QString>> UDFStudioPanels::askFolder(const UDFStudioPrompts::FolderPanel &panel) {
  if (m_prompts == nullptr) {
    return QtFuture::makeReadyFuture(std::optional<QString>{});
  }
  UDFStudioPrompts::FolderPanel starting = panel;
  if (starting.startFolder.isEmpty()) {
    starting.startFolder = startFolder(m_shownFolder());
  }
  return m_prompts->askFolder(starting).then([self = QPointer<UDFStudioPanels>(this)](std::optional<QString> chosen) {
    if (self != nullptr) {
      self->rememberPanelFolder(chosen.value_or(QString()));
    }
    return chosen;
  });
}

QFuture<std::optional<QString>> UDFStudioPanels::askSaveFile(const UDFStudioPrompts::FilePanel &panel) {
  return askSaveFile(panel, m_shownFolder());
}

QFuture<std::optional<QString>> UDFStudioPanels::askSaveFile(const UDFStudioPrompts::FilePanel &panel,
                                                             const QString &documentFolder) {
  if (m_prompts == nullptr) {
    return QtFuture::makeReadyFuture(std::optional<QString>{});
  }
  UDFStudioPrompts::FilePanel starting = panel;
  starting.directory = startFolder(documentFolder);
  return m_prompts->askSaveFile(starting).then([self = QPointer<UDFStudioPanels>(this)](std::optional<QString> chosen) {
    if (self != nullptr) {
      self->rememberPanelFolder(chosen.value_or(QString()));
    }
    return chosen;
  });
}
