// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFWidgetPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPromise>
#include <QPushButton>

#include <memory>

namespace {

template <typename T>
std::shared_ptr<QPromise<T>> startedPromise() {
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  return promise;
}

template <typename T>
void resolve(QPromise<T> &promise, T value) {
  promise.addResult(std::move(value));
  promise.finish();
}

QFileDialog *fileDialog(QWidget *window, const UDFStudioPrompts::FilePanel &panel) {
  auto *dialog = new QFileDialog(window, panel.title);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  if (!panel.nameFilters.isEmpty()) {
    dialog->setNameFilters(panel.nameFilters);
  }
  dialog->setDirectory(panel.directory.isEmpty() ? QDir::homePath() : panel.directory);
  return dialog;
}

}

QFuture<int> UDFWidgetPrompts::askAlert(const Alert &alert) {
  auto promise = startedPromise<int>();
  auto *box = new QMessageBox(alert.style == AlertStyle::warning ? QMessageBox::Warning : QMessageBox::Information,
                              QString(), alert.message, QMessageBox::NoButton, m_window);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(m_window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  box->setTextFormat(Qt::PlainText);
  box->setInformativeText(alert.informativeText);
  QList<QAbstractButton *> buttons;
  for (qsizetype i = 0; i < alert.buttons.size(); ++i) {
    const bool isLast = i == alert.buttons.size() - 1 && alert.buttons.size() > 1;
    QPushButton *button = box->addButton(alert.buttons[i], isLast ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    buttons << button;
    if (i == 0) {
      box->setDefaultButton(button);
    }
  }
  QObject::connect(box, &QMessageBox::finished, box, [box, buttons, promise] {
    resolve(*promise, static_cast<int>(buttons.indexOf(box->clickedButton())));
  });
  box->open();
  return promise->future();
}

QFuture<QStringList> UDFWidgetPrompts::askOpenFiles(const FilePanel &panel) {
  auto promise = startedPromise<QStringList>();
  QFileDialog *dialog = fileDialog(m_window, panel);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(panel.multipleFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
    resolve(*promise, result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
  });
  dialog->open();
  return promise->future();
}

QFuture<std::optional<QString>> UDFWidgetPrompts::askSaveFile(const FilePanel &panel) {
  auto promise = startedPromise<std::optional<QString>>();
  QFileDialog *dialog = fileDialog(m_window, panel);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->selectFile(panel.proposedName);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
    const QStringList chosen = dialog->selectedFiles();
    resolve(*promise, result == QDialog::Accepted && !chosen.isEmpty() ? std::optional<QString>(chosen.first())
                                                                       : std::optional<QString>());
  });
  dialog->open();
  return promise->future();
}
