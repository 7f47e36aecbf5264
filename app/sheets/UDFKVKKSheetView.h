// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/UDFSheetFrame.h"
#include "kit/ui/glass/VelkProductPalette.h"

#include <QColor>
#include <QHash>
#include <QWidget>

class KVKKSheetUIState;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class UDFSheetState;
class UDFStudioTexts;
class UDFStudioViewModel;
struct UDFKVKKFinding;

// The KVKK sheet: the personal data of the shown document, one row per distinct value with a
// box to tick, the entries of its container that the copy leaves out, and "Create Anonymized
// Copy", which opens a masked copy in a new tab and leaves the document itself alone.
class UDFKVKKSheetView final : public UDFSheetFrame {
  Q_OBJECT
public:
  static constexpr int kWidth = 580;
  static constexpr int kHeight = 460;

  UDFKVKKSheetView(UDFStudioViewModel &viewModel, const UDFSheetState &sheetState, const QColor &accent,
                   QWidget *parent = nullptr);

  KVKKSheetUIState &uiState() const { return *m_state; }
  // For tests and screenshots.
  QWidget *shownContent() const;
  QWidget *scanningContent() const { return m_scanning; }
  QWidget *noneFoundContent() const { return m_noneFound; }
  QWidget *listContent() const { return m_list; }
  QLabel *listIntroduction() const { return m_introduction; }
  // Names the entries of the container that the copy leaves out; hidden when there are none.
  QLabel *leftOutNotice() const { return m_leftOutNotice; }
  QList<QWidget *> rows() const;
  QCheckBox *checkBox(const QString &findingID) const { return m_checkBoxes.value(findingID); }
  QAbstractButton *createButton() const { return m_create; }
  QAbstractButton *closeButton() const { return m_close; }
  QAbstractButton *footerCloseButton() const { return m_footerClose; }

private:
  void showFindings();
  void showSelection();
  void showLeftOut();
  QWidget *makeRow(const UDFKVKKFinding &finding);

  QColor m_accent;
  KVKKSheetUIState *m_state;
  const UDFStudioTexts &m_texts;
  QAbstractButton *m_close;
  QStackedWidget *m_content;
  QWidget *m_scanning;
  QWidget *m_noneFound;
  QWidget *m_list;
  QLabel *m_introduction;
  QLabel *m_leftOutNotice;
  QVBoxLayout *m_rows;
  QAbstractButton *m_footerClose;
  QAbstractButton *m_create;
  QHash<QString, QCheckBox *> m_checkBoxes;
};
