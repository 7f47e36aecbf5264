// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

class QAbstractButton;
class UDFElidedLabel;
class UDFStudioActivity;
class UDFStudioDesktop;
class UDFStudioTexts;
class UDFSymbolView;
class UDFTintedBand;

// The strip under the header for long operations: the busy row while one runs, else the
// summary of the last one that finished, with its file to show in the file manager: a check on
// green when it was all done, a warning on amber when it was done only in part. Nothing while
// there is neither.
class UDFStudioStatusStrip final : public QWidget {
  Q_OBJECT
public:
  // `desktop` shows the finished operation's file in the file manager.
  UDFStudioStatusStrip(UDFStudioActivity &activity, UDFStudioDesktop &desktop, const UDFStudioTexts &texts, const QColor &accent,
                       QWidget *parent = nullptr);

  QWidget *busyRow() const { return m_busy; }
  QWidget *completionRow() const { return m_completion; }
  const UDFElidedLabel *busyMessage() const { return m_busyMessage; }
  const UDFElidedLabel *summary() const { return m_summary; }
  // The check or the warning sign before the summary.
  const UDFSymbolView *outcomeSymbol() const { return m_outcomeSymbol; }
  QAbstractButton *revealButton() const { return m_reveal; }
  QAbstractButton *closeButton() const { return m_close; }

private:
  void refresh();
  void applyLanguage();

  UDFStudioActivity &m_activity;
  UDFStudioDesktop &m_desktop;
  const UDFStudioTexts &m_texts;
  QWidget *m_busy;
  UDFElidedLabel *m_busyMessage;
  QWidget *m_completion;
  UDFTintedBand *m_completionBand;
  UDFSymbolView *m_outcomeSymbol;
  UDFElidedLabel *m_summary;
  QAbstractButton *m_reveal;
  QAbstractButton *m_close;
};
