// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/foundation/VelkAppVersion.h"
#include "kit/foundation/VelkReleaseLogReader.h"
#include "kit/foundation/VelkReleaseLogRecord.h"
#include "kit/ui/glass/VelkProductPalette.h"
#include "kit/versionlogs/VelkVersionLogsViewState.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QVBoxLayout;
class VelkAppLogger;
class VelkFeedbackButton;
class VelkGlassLabelButton;
class VelkSegmentedPicker;

// The running version, the release history and the newest runtime log records with a level
// filter and four log actions. With `onClose` it stands alone (ground, header with the
// emblem, a title and a close button bound to Escape); without it, only the three cards.
class VelkVersionAndLogsView final : public QWidget {
  Q_OBJECT

public:
  VelkVersionAndLogsView(QString appName, VelkAppVersion version, std::shared_ptr<VelkAppLogger> logger,
                         VelkProductPalette palette, VelkLanguage language, QList<VelkReleaseLogRecord> fallbackReleases,
                         std::function<void()> onClose, QWidget *parent = nullptr,
                         const QString &releaseLogPath = VelkReleaseLogReader::bundledResourcePath);

  VelkVersionLogsViewState &uiState() { return *m_state; }
  QString title() const;
  bool hasHeader() const { return static_cast<bool>(m_onClose); }
  // The level filter: "All", "INFO+", "WARN+", "ERROR".
  VelkSegmentedPicker *filter() const { return m_filter; }
  QAbstractButton *refreshButton() const;
  QAbstractButton *copyButton() const;
  QAbstractButton *folderButton() const;
  QAbstractButton *clearButton() const;
  QAbstractButton *closeButton() const { return m_closeButton; }
  // The "Send Feedback & Ideas" pill of the version card.
  VelkFeedbackButton *feedbackButton() const { return m_feedback; }

protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QString text(const char *en, const char *tr) const;
  QWidget *headerRow();
  QWidget *versionSummaryCard();
  QWidget *releaseHistoryCard();
  QWidget *runtimeLogsCard();
  QWidget *infoChip(const QString &title, const QString &value);
  QWidget *releaseBlock(const VelkReleaseLogRecord &record);
  QWidget *logRow(const VelkLogEntry &entry);
  void rebuildReleases();
  void rebuildEntries();
  void updateFilterButtons();
  void updateCopyButton();

  QString m_appName;
  VelkAppVersion m_version;
  VelkProductPalette m_palette;
  VelkLanguage m_language;
  std::function<void()> m_onClose;
  VelkVersionLogsViewState *m_state;
  QVBoxLayout *m_releaseList = nullptr;
  QVBoxLayout *m_entryList = nullptr;
  VelkSegmentedPicker *m_filter = nullptr;
  VelkGlassLabelButton *m_refresh = nullptr;
  VelkGlassLabelButton *m_copy = nullptr;
  VelkGlassLabelButton *m_folder = nullptr;
  VelkGlassLabelButton *m_clear = nullptr;
  QAbstractButton *m_closeButton = nullptr;
  VelkFeedbackButton *m_feedback = nullptr;
};
