// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/feedback/VelkFeedbackSheetState.h"
#include "kit/ui/glass/VelkProductPalette.h"

#include <QWidget>

#include <functional>

// Declares the feedback widget, which keeps what is being written in a separate
// VelkFeedbackSheetState and holds pointers to the controls that show it. The state's change
// signals carry no values, so a listener reads the new value back through the state's getters. The
// four typed texts are plain public members of the state with no signal of their own, so a change
// made to them in code has to be copied into the fields by hand.
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedLayout;
class QVBoxLayout;
class VelkGlassLabelButton;

// The in-application feedback composer: kind, e-mail, name, title, details and up to five
// screenshots, sent in one go; a receipt card after a success.
class VelkFeedbackSheet final : public QWidget {
  Q_OBJECT

public:
  static constexpr int minimumWidth = 560;
  static constexpr int minimumHeight = 540;

  VelkFeedbackSheet(QString appName, VelkAppVersion version, VelkProductPalette palette, VelkLanguage language,
                    std::optional<QString> baseURL, std::function<void()> onClose, QWidget *parent = nullptr);

  // Dereferences m_state unchecked, so it is valid only once the constructor has set that pointer.
  VelkFeedbackSheetState &uiState() { return *m_state; }
  // The list is a copy, but its pointers refer to the sheet's own buttons, so they must not be
  // used after the sheet is gone.
  QList<QAbstractButton *> kindButtons() const { return m_kindButtons; }
  QLineEdit *emailField() const { return m_email; }
  QLineEdit *nameField() const { return m_name; }
  QLineEdit *subjectField() const { return m_subject; }
  QPlainTextEdit *detailsField() const { return m_details; }
  QAbstractButton *sendButton() const { return m_send; }
  QAbstractButton *pasteButton() const { return m_paste; }
  QAbstractButton *closeButton() const { return m_close; }
  QAbstractButton *doneButton() const { return m_done; }
  QAbstractButton *anotherNoteButton() const { return m_another; }
  QLabel *errorLabel() const { return m_errorText; }
  // Where the file choice asks for files, answering through `done` (with none when cancelled)
  // once the user has chosen; a test puts its own here.
  std::function<void(QWidget *owner, std::function<void(QStringList)> done)> chooseFiles;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString text(const char *en, const char *tr) const;
  QWidget *headerRow();
  QWidget *composer();
  QWidget *kindCard();
  QWidget *fieldsCard();
  QWidget *screenshotCard();
  QWidget *errorLine();
  QWidget *footer();
  QWidget *receiptCard();
  QWidget *tile(const VelkFeedbackScreenshot &screenshot);
  void pickScreenshotsFromDisk();
  void updateKinds();
  void updateSending();
  void updateError();
  void updateHint();
  void updateReceipt();
  void rebuildTiles();

  QString m_appName;
  VelkAppVersion m_version;
  VelkProductPalette m_palette;
  VelkLanguage m_language;
  std::function<void()> m_onClose;
  // The one raw pointer here without a null default: the constructor has to set it before anything
  // reads it.
  VelkFeedbackSheetState *m_state;
  QList<QAbstractButton *> m_kindButtons;
  // This and the pointers below start as null, so their accessors return null until the control is
  // built.
  QLineEdit *m_email = nullptr;
  QLineEdit *m_name = nullptr;
  QLineEdit *m_subject = nullptr;
  QPlainTextEdit *m_details = nullptr;
  QAbstractButton *m_send = nullptr;
  QAbstractButton *m_paste = nullptr;
  QAbstractButton *m_close = nullptr;
  QAbstractButton *m_done = nullptr;
  QAbstractButton *m_another = nullptr;
  QLabel *m_hint = nullptr;
  QWidget *m_error = nullptr;
  QLabel *m_errorText = nullptr;
  QWidget *m_tileStrip = nullptr;
  QVBoxLayout *m_receiptLayout = nullptr;
  QStackedLayout *m_modes = nullptr;
};
