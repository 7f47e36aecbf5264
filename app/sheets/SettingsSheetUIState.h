// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QObject>
#include <QStringList>

class UDFStudioViewModel;

// One showing of the settings sheet: which tab is up, and the user's changes passed straight
// on to the view model, which applies and saves them at once. Nothing else is kept, so every
// showing starts on Preferences.
class SettingsSheetUIState final : public QObject {
  Q_OBJECT
public:
  enum Tab { preferences = 0, versionAndLogs = 1 };

  SettingsSheetUIState(UDFStudioViewModel &viewModel, quint64 presentationGeneration, QObject *parent = nullptr);

  UDFStudioViewModel &viewModel() const { return m_viewModel; }
  int selectedTab() const { return m_selectedTab; }
  void setSelectedTab(int tab);

  // The language the picker chose: it becomes the kit's and the studio's, which re-labels the
  // studio and this sheet. It is not one of the saved settings.
  void chooseLanguage(VelkLanguage language);
  void setWarnBeforeOverwritingSigned(bool warn);
  // Also shows or hides the inspector now.
  void setShowInspectorByDefault(bool show);
  void registerAsDefaultApp();
  void close();

  // The command-line examples of the sheet, the same in every language. No example puts a
  // pass phrase on the command line, where every user of the machine can read it, and every
  // one runs as written (the tool passes over the flags "--md" of diff and "--ocr" of
  // scan-to-udf: Markdown and text recognition are what those commands do anyway).
  static QStringList commandLineExamples();

Q_SIGNALS:
  void selectedTabChanged();

private:
  UDFStudioViewModel &m_viewModel;
  quint64 m_generation;
  int m_selectedTab = preferences;
};
