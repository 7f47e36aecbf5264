// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

class UDFStudioViewModel;

// The veil over the whole window while files are dragged over it: a dark layer with a card
// that says what may be dropped. It takes no events, so the drop still reaches the window.
class UDFDropOverlay final : public QWidget {
  Q_OBJECT
public:
  UDFDropOverlay(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent = nullptr);

  // The card's text in the interface language.
  QString message() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  UDFStudioViewModel &m_viewModel;
  QColor m_accent;
};
