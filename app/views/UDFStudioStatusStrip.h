// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

class QAbstractButton;
class UDFElidedLabel;
class UDFStudioViewModel;

// The strip under the header for long operations: the busy row while one runs, else the
// summary of the last one that finished, with its file to show in the file manager. Nothing
// while there is neither.
class UDFStudioStatusStrip final : public QWidget {
  Q_OBJECT
public:
  UDFStudioStatusStrip(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent = nullptr);

  QWidget *busyRow() const { return m_busy; }
  QWidget *completionRow() const { return m_completion; }
  const UDFElidedLabel *busyMessage() const { return m_busyMessage; }
  const UDFElidedLabel *summary() const { return m_summary; }
  QAbstractButton *revealButton() const { return m_reveal; }
  QAbstractButton *closeButton() const { return m_close; }

private:
  void refresh();
  void applyLanguage();

  UDFStudioViewModel &m_viewModel;
  QWidget *m_busy;
  UDFElidedLabel *m_busyMessage;
  QWidget *m_completion;
  UDFElidedLabel *m_summary;
  QAbstractButton *m_reveal;
  QAbstractButton *m_close;
};
