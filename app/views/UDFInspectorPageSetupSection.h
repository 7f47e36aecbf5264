// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class InspectorHeaderFooterUIState;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class UDFDocumentTab;
class UDFMarginStepper;
class UDFStructuralEdits;
class UDFStudioTexts;
class VelkSegmentedPicker;

// The inspector's page setup: paper size and orientation, margins with presets and steppers,
// the header and footer with their text and page number, and the background image. It shows
// the tab's document as it is (a file's 5 pt margin reads 5 pt) and writes only what the user
// clicks or applies, each through one structural edit.
class UDFInspectorPageSetupSection final : public QWidget {
  Q_OBJECT
public:
  enum class Margin { top, bottom, left, right };

  UDFInspectorPageSetupSection(UDFStructuralEdits &edits, const UDFStudioTexts &texts, UDFDocumentTab &tab,
                               InspectorHeaderFooterUIState &drafts, QWidget *parent = nullptr);

  QComboBox *paperPicker() const { return m_paper; }
  VelkSegmentedPicker *orientationPicker() const { return m_orientation; }
  // The margin presets in their order: "UYAP Std", "Narrow", "Wide".
  QAbstractButton *presetButton(int index) const { return m_presets.at(static_cast<size_t>(index)); }
  UDFMarginStepper *marginStepper(Margin margin) const { return m_steppers.at(static_cast<size_t>(margin)); }
  QAbstractButton *headerToggle() const { return m_headerToggle; }
  QWidget *headerFieldRow() const { return m_headerRow; }
  QLineEdit *headerField() const { return m_headerField; }
  QAbstractButton *headerApplyButton() const { return m_headerApply; }
  QAbstractButton *footerToggle() const { return m_footerToggle; }
  QWidget *footerStack() const { return m_footerStack; }
  QLineEdit *footerField() const { return m_footerField; }
  QAbstractButton *footerApplyButton() const { return m_footerApply; }
  QComboBox *pageNumberPicker() const { return m_pageNumbers; }
  QAbstractButton *backgroundRemoveButton() const { return m_backgroundRemove; }
  QAbstractButton *backgroundChooseButton() const { return m_backgroundChoose; }

private:
  QWidget *paperCard();
  QWidget *marginsCard();
  QWidget *zonesCard();
  void showDocument();
  void showDrafts();
  void applyHeaderDraft();
  void applyFooterDraft();

  UDFStructuralEdits &m_edits;
  const UDFStudioTexts &m_texts;
  QPointer<UDFDocumentTab> m_tab;
  InspectorHeaderFooterUIState &m_drafts;
  QComboBox *m_paper = nullptr;
  VelkSegmentedPicker *m_orientation = nullptr;
  std::array<QAbstractButton *, 3> m_presets{};
  std::array<UDFMarginStepper *, 4> m_steppers{};
  QAbstractButton *m_headerToggle = nullptr;
  QWidget *m_headerRow = nullptr;
  QLineEdit *m_headerField = nullptr;
  QAbstractButton *m_headerApply = nullptr;
  QAbstractButton *m_footerToggle = nullptr;
  QWidget *m_footerStack = nullptr;
  QLineEdit *m_footerField = nullptr;
  QAbstractButton *m_footerApply = nullptr;
  QComboBox *m_pageNumbers = nullptr;
  QAbstractButton *m_backgroundRemove = nullptr;
  QAbstractButton *m_backgroundChoose = nullptr;
};
