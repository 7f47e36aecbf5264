// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/foundation/VelkAppVersion.h"
#include "kit/ui/glass/VelkProductPalette.h"
#include "kit/ui/sheets/VelkSheetHost.h"
#include "kit/versionlogs/VelkVersionSheetState.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAbstractButton;
class VelkAppLogger;
class VelkFeedbackButton;

// The version badge of a window header: a click opens the version-and-logs view as a sheet;
// a compact feedback button may follow it.
class VelkVersionBadgeButton final : public QWidget {
  Q_OBJECT

public:
  static constexpr int sheetMinimumWidth = 720;
  static constexpr int sheetMinimumHeight = 560;

  // Without a logger the button uses the one logger registered for `appName`.
  VelkVersionBadgeButton(QString appName, VelkAppVersion version, std::shared_ptr<VelkAppLogger> logger,
                         VelkProductPalette palette, VelkLanguage language, bool showBuild, bool showFeedbackButton,
                         QWidget *parent = nullptr);

  VelkVersionSheetState &sheetState() { return m_sheetState; }
  const std::shared_ptr<VelkAppLogger> &logger() const { return m_logger; }
  QAbstractButton *badge() const { return m_badge; }
  VelkFeedbackButton *feedbackButton() const { return m_feedback; }
  // The open sheet, if any.
  QDialog *sheet() const { return m_sheets->sheet(); }
  static QString tooltipText(const VelkAppVersion &version, VelkLanguage language);

private:
  void presentationChanged();

  QString m_appName;
  VelkAppVersion m_version;
  std::shared_ptr<VelkAppLogger> m_logger;
  VelkProductPalette m_palette;
  VelkLanguage m_language;
  VelkVersionSheetState m_sheetState;
  QAbstractButton *m_badge;
  VelkFeedbackButton *m_feedback = nullptr;
  VelkSheetHost *m_sheets;
};
