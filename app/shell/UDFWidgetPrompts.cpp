// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFWidgetPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace {

// The promise is shared because QPromise can only be moved, while the slot that captures it must
// outlive the function that opened the dialog. If the dialog is destroyed unanswered, its
// connection drops the last reference and QPromise cancels the future, so a caller may meet a
// future without a result.
template <typename T> std::shared_ptr<QPromise<T>> startedPromise() {
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  return promise;
}

// The order matters: a result added after finish() would be ignored.
template <typename T> void resolve(QPromise<T> &promise, T value) {
  promise.addResult(std::move(value));
  promise.finish();
}

// Opens `dialog`; its answer is the first path chosen, nothing when it was cancelled.
QFuture<std::optional<QString>> firstChosen(QFileDialog *dialog) {
  auto promise = startedPromise<std::optional<QString>>();
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
    // The result code has to be checked too, since a file dialog can report a selected path, such
    // as the current folder, even when it was cancelled.
    const QStringList chosen = dialog->selectedFiles();
    resolve(*promise,
            result == QDialog::Accepted && !chosen.isEmpty() ? std::optional<QString>(chosen.first()) : std::optional<QString>());
  });
  dialog->open();
  return promise->future();
}

// Sets up what opening and saving share; the caller still chooses the accept and file modes and
// opens it. The dialog deletes itself on closing, so no pointer to it may be kept beyond its
// finished signal.
QFileDialog *fileDialog(QWidget *window, const UDFStudioPrompts::FilePanel &panel) {
  auto *dialog = new QFileDialog(window, panel.title);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Window modality blocks only the windows a dialog belongs to, so without a parent the whole
  // application is blocked instead.
  dialog->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  if (!panel.nameFilters.isEmpty()) {
    dialog->setNameFilters(UDFWidgetPrompts::caseInsensitiveFilters(panel.nameFilters));
    // The patterns stand for the extensions the titles already name.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
  }
  dialog->setDirectory(panel.directory.isEmpty() ? QDir::homePath() : panel.directory);
  return dialog;
}

}

// The answer is the index of the chosen button in alert.buttons. If that list is empty, Qt adds an
// OK button of its own, which is not in `buttons`, and the answer is -1.
QFuture<int> UDFWidgetPrompts::askAlert(const Alert &alert) {
  auto promise = startedPromise<int>();
  auto *box = new QMessageBox(alert.style == AlertStyle::warning ? QMessageBox::Warning : QMessageBox::Information, QString(),
                              alert.message, QMessageBox::NoButton, m_window);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(m_window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  // Qt would otherwise guess the format, and text that looks like markup would be rendered instead
  // of shown as written.
  box->setTextFormat(Qt::PlainText);
  box->setInformativeText(alert.informativeText);
  QList<QAbstractButton *> buttons;
  for (qsizetype i = 0; i < alert.buttons.size(); ++i) {
    // The sole reject button is the one Qt presses for Escape or the window's close button. Of
    // three buttons that is index 2, so callers must put the harmless choice last. A single button
    // keeps the accept role, and Escape still finds it as the only one.
    const bool isLast = i == alert.buttons.size() - 1 && alert.buttons.size() > 1;
    // "Save & Quit" shows its "&" rather than underlining the next letter.
    QPushButton *button = box->addButton(QString(alert.buttons[i]).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                         isLast ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    buttons << button;
    if (i == 0) {
      box->setDefaultButton(button);
    }
  }
  // Looked up in our own list because the platform decides the order in which the buttons appear
  // on screen.
  QObject::connect(box, &QMessageBox::finished, box,
                   [box, buttons, promise] { resolve(*promise, static_cast<int>(buttons.indexOf(box->clickedButton()))); });
  box->open();
  return promise->future();
}

QFuture<QStringList> UDFWidgetPrompts::askOpenFiles(const FilePanel &panel) {
  auto promise = startedPromise<QStringList>();
  QFileDialog *dialog = fileDialog(m_window, panel);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(panel.multipleFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
    // Cancelling gives an empty list.
    resolve(*promise, result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
  });
  dialog->open();
  return promise->future();
}

QFuture<std::optional<QString>> UDFWidgetPrompts::askSaveFile(const FilePanel &panel) {
  QFileDialog *dialog = fileDialog(m_window, panel);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // Accepts a name that does not exist yet.
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->selectFile(panel.proposedName);
  return firstChosen(dialog);
}

QFuture<std::optional<QString>> UDFWidgetPrompts::askFolder(const FolderPanel &panel) {
  auto *dialog = new QFileDialog(m_window, panel.title);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(m_window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  // Read-only takes the new-folder button and the renaming and deleting away.
  dialog->setOption(QFileDialog::ReadOnly, !panel.canCreateFolders);
  // Unlike fileDialog(), an empty start folder leaves the choice to Qt and does not fall back to
  // the home folder.
  if (!panel.startFolder.isEmpty()) {
    dialog->setDirectory(panel.startFolder);
  }
  return firstChosen(dialog);
}

QFuture<std::optional<QString>> UDFWidgetPrompts::askSecret(const SecretPrompt &prompt) {
  auto promise = startedPromise<std::optional<QString>>();
  auto *dialog = new QInputDialog(m_window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(m_window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  dialog->setWindowTitle(prompt.title);
  dialog->setLabelText(prompt.label);
  dialog->setInputMode(QInputDialog::TextInput);
  dialog->setTextEchoMode(QLineEdit::Password);
  if (!prompt.acceptTitle.isEmpty()) {
    dialog->setOkButtonText(prompt.acceptTitle);
  }
  if (!prompt.cancelTitle.isEmpty()) {
    dialog->setCancelButtonText(prompt.cancelTitle);
  }
  QObject::connect(dialog, &QInputDialog::finished, dialog, [dialog, promise](int result) {
    // An accepted but empty entry arrives as an empty string, distinct from the empty optional of
    // a cancelled prompt. The text must be read before it is cleared below.
    resolve(*promise, result == QDialog::Accepted ? std::optional<QString>(dialog->textValue()) : std::optional<QString>());
    // The typed secret goes with the dialog, not with whatever reuses its memory.
    dialog->setTextValue(QString());
  });
  dialog->open();
  return promise->future();
}

QStringList UDFWidgetPrompts::caseInsensitiveFilters(const QStringList &nameFilters) {
  static const QRegularExpression pattern(QStringLiteral(R"(\*\.([A-Za-z0-9]+))"));
  QStringList filters;
  for (const QString &filter : nameFilters) {
    // The last parenthesis is taken because a title may hold some of its own. A filter without any
    // passes through unchanged.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    if (open < 0) {
      filters << filter;
      continue;
    }
    QString patterns = filter.mid(open);
    QString written;
    qsizetype from = 0;
    for (auto match = pattern.globalMatch(patterns); match.hasNext();) {
      const QRegularExpressionMatch found = match.next();
      // Copies what stands between two matches, such as spaces, then rewrites the extension letter
      // by letter: "(*.docx *.mp3)" becomes "(*.[dD][oO][cC][xX] *.[mM][pP]3)". Digits have no
      // case and stay bare.
      written += patterns.mid(from, found.capturedStart() - from) + QStringLiteral("*.");
      for (const QChar c : found.capturedView(1)) {
        written += c.isLetter() ? QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']') : QString(c);
      }
      from = found.capturedEnd();
    }
    // The text after the last match, normally the closing parenthesis, is added here. With no
    // match at all, as in "(*)", `from` is still 0 and the filter comes out as it went in.
    filters << filter.left(open) + written + patterns.mid(from);
  }
  return filters;
}
