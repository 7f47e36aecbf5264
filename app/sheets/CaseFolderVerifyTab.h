// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class CaseFolderHubUIState;
class CaseFolderResultList;
class CaseFolderVerifyItemModel;
class CaseFolderVerifyRowDelegate;
class QLabel;
class VelkGlassLabelButton;

// The hub's signature audit tab: the start button, the count pills, the copy of the audit
// report and one row per audited file.
class CaseFolderVerifyTab final : public QWidget {
  Q_OBJECT
public:
  CaseFolderVerifyTab(CaseFolderHubUIState &state, QWidget *parent = nullptr);

  VelkGlassLabelButton *startButton() const { return m_start; }
  VelkGlassLabelButton *copyButton() const { return m_copy; }
  QLabel *intactPill() const { return m_intact; }
  QLabel *unsignedPill() const { return m_unsigned; }
  QLabel *problemPill() const { return m_problems; }
  CaseFolderResultList *results() const { return m_results; }

  void applyLanguage();

private:
  void refreshEnabled();
  void refreshResults();

  CaseFolderHubUIState &m_state;
  VelkGlassLabelButton *m_start;
  QWidget *m_pills;
  QLabel *m_intact;
  QLabel *m_unsigned;
  QLabel *m_problems;
  VelkGlassLabelButton *m_copy;
  CaseFolderVerifyItemModel *m_model;
  CaseFolderVerifyRowDelegate *m_delegate;
  CaseFolderResultList *m_results;
};
