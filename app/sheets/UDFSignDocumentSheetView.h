// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/UDFSheetFrame.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QWidget>

// Declares a sheet that holds no signing data of its own: mode, selection, pass phrase and errors
// live in the state object it refers to. Private builder methods create the widgets once, and the
// show methods each refresh one part from the state. The public accessors hand out the inner
// widgets without giving up ownership; they stay children of the sheet.
class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class QVBoxLayout;
class SignSheetUIState;
class UDFSigningIdentityRow;
class UDFStudioTexts;
class VelkGlassButton;
class VelkGlassLabelButton;
class VelkSegmentedPicker;

// The sign sheet: a smart-card identity or a PKCS#12 file with its pass phrase, handed to the
// view model's signing, which asks where to save the signed copy. Failures show in the sheet's
// own banner; a signed copy closes the sheet.
class UDFSignDocumentSheetView final : public UDFSheetFrame {
  Q_OBJECT
public:
  static constexpr QSize kMinimumSize{600, 470};

  UDFSignDocumentSheetView(SignSheetUIState &state, QColor accent, QWidget *parent = nullptr);

  static QString title(const UDFStudioTexts &texts);

  // Replaced at each change of language, so a pointer kept across one is no longer valid.
  VelkSegmentedPicker *modePicker() const { return m_modes; }
  QToolButton *closeButton() const { return m_close; }
  VelkGlassLabelButton *refreshButton() const { return m_refresh; }
  QLabel *scanningLine() const { return m_scanningLine; }
  QLabel *readersLine() const { return m_readers; }
  QLabel *driversLine() const { return m_drivers; }
  // The rows are deleted and made again when the scan finds other identities, so fetch them anew
  // after each environment change.
  const QList<UDFSigningIdentityRow *> &identityRows() const { return m_rows; }
  QLabel *noIdentityText() const { return m_noIdentity; }
  // Why a token's authority certificates are not offered, while nothing is.
  QLabel *withheldText() const { return m_withheld; }
  QLabel *certificateName() const { return m_certificateName; }
  VelkGlassButton *chooseFileButton() const { return m_chooseFile; }
  QLineEdit *passPhraseField() const { return m_passPhrase; }
  QWidget *errorBanner() const { return m_errorBanner; }
  QLabel *errorText() const { return m_errorText; }
  VelkGlassButton *cancelButton() const { return m_cancel; }
  VelkGlassLabelButton *signButton() const { return m_sign; }

protected:
  // Watches the pass phrase field and the mode picker for the keys they must not handle
  // themselves.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *headerRow();
  QWidget *smartCardSection();
  QWidget *certificateSection();
  QWidget *errorBannerRow();
  QWidget *footerRow();
  void rebuildModePicker();
  void applyLanguage();
  void showEnvironment();
  // Also refreshes the text for an empty list, the withheld explanation and the selection, even if
  // the rows are kept.
  void rebuildIdentities();
  QString withheldExplanation() const;
  void showSelection();
  void showMode();
  void showCertificate();
  void showPassPhrase();
  void showSigning();
  void showError();
  QString text(const QString &en, const QString &tr) const;

  // Not owned, and must outlive the sheet.
  SignSheetUIState &m_state;
  const UDFStudioTexts &m_texts;
  QColor m_accent;

  QLabel *m_title = nullptr;
  QLabel *m_documentLine = nullptr;
  QToolButton *m_close = nullptr;
  // The layout inside the scroll area, not the frame's own column; kept so that a new picker can
  // be inserted at the old one's place.
  QVBoxLayout *m_column = nullptr;
  // Null until applyLanguage first runs in the constructor.
  VelkSegmentedPicker *m_modes = nullptr;
  QWidget *m_smartCardSection = nullptr;
  QWidget *m_certificateSection = nullptr;

  QLabel *m_hardwareTitle = nullptr;
  VelkGlassLabelButton *m_refresh = nullptr;
  QWidget *m_scanningRow = nullptr;
  QLabel *m_scanningLine = nullptr;
  QLabel *m_readers = nullptr;
  QLabel *m_drivers = nullptr;
  QLabel *m_identitiesTitle = nullptr;
  QVBoxLayout *m_identityList = nullptr;
  // In the order of the report's identities, which rebuildIdentities relies on when it compares
  // the two by index.
  QList<UDFSigningIdentityRow *> m_rows;
  QLabel *m_noIdentity = nullptr;
  QLabel *m_withheld = nullptr;

  QLabel *m_certificateTitle = nullptr;
  QLabel *m_certificateName = nullptr;
  VelkGlassButton *m_chooseFile = nullptr;
  QLineEdit *m_passPhrase = nullptr;

  QWidget *m_errorBanner = nullptr;
  QLabel *m_errorText = nullptr;

  QLabel *m_footerLine = nullptr;
  VelkGlassButton *m_cancel = nullptr;
  QProgressBar *m_signingIndicator = nullptr;
  VelkGlassLabelButton *m_sign = nullptr;
};
