// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/UDFSheetFrame.h"
#include "kit/foundation/VelkReleaseLogRecord.h"
#include "kit/ui/glass/VelkProductPalette.h"
#include "kit/versionlogs/VelkVersionAndLogsView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SettingsSheetUIState;
class UDFStudioTexts;
class UDFStudioViewModel;
class VelkGlassLabelButton;
class VelkLanguagePicker;
class VelkSegmentedPicker;

// The settings sheet: the interface language, two editor preferences, the default
// application for .udf files and the command-line examples, and the version and logs page.
// Every change goes straight to the view model, which saves it.
class UDFSettingsSheetView final : public UDFSheetFrame {
  Q_OBJECT
public:
  static constexpr QSize kMinimumSize{680, 540};

  UDFSettingsSheetView(SettingsSheetUIState &state, VelkProductPalette palette, QColor accent, QWidget *parent = nullptr);

  // The release history shown when the program's release log has none for VelkUDF.
  static const QList<VelkReleaseLogRecord> &defaultReleaseRecords();

  // The sheet's title in the interface's language.
  static QString title(const UDFStudioTexts &texts);

  VelkSegmentedPicker *tabPicker() const { return m_tabs; }
  QToolButton *closeButton() const { return m_close; }
  VelkLanguagePicker *languagePicker() const { return m_languagePicker; }
  QCheckBox *warnSwitch() const { return m_warn; }
  QCheckBox *inspectorSwitch() const { return m_inspector; }
  VelkGlassLabelButton *registerButton() const { return m_register; }
  QLabel *commandExamples() const { return m_examples; }
  // The version and logs page while that tab is up.
  VelkVersionAndLogsView *versionAndLogs() const { return m_versionAndLogs; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *headerRow();
  QWidget *preferencesPage();
  QWidget *languageCard();
  QWidget *associationCard();
  QWidget *commandLineCard();
  QLabel *cardHeading(const QString &symbol);
  void applyLanguage();
  void rebuildTabPicker();
  void showSelectedTab();
  void showSettings();
  QString text(const QString &en, const QString &tr) const;

  SettingsSheetUIState &m_state;
  UDFStudioViewModel &m_viewModel;
  VelkProductPalette m_palette;
  QColor m_accent;

  QHBoxLayout *m_header = nullptr;
  QLabel *m_title = nullptr;
  VelkSegmentedPicker *m_tabs = nullptr;
  QToolButton *m_close = nullptr;
  QStackedWidget *m_pages = nullptr;
  QWidget *m_logsPage = nullptr;
  QPointer<VelkVersionAndLogsView> m_versionAndLogs;

  QLabel *m_languageHeading = nullptr;
  QLabel *m_languageLabel = nullptr;
  VelkLanguagePicker *m_languagePicker = nullptr;
  QCheckBox *m_warn = nullptr;
  QCheckBox *m_inspector = nullptr;
  QLabel *m_associationHeading = nullptr;
  QLabel *m_associationText = nullptr;
  VelkGlassLabelButton *m_register = nullptr;
  QLabel *m_commandLineHeading = nullptr;
  QLabel *m_commandLineText = nullptr;
  QLabel *m_examples = nullptr;
};
