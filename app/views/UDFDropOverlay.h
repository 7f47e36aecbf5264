// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

class UDFStudioTexts;

// The veil over the whole window while files are dragged over it: a dark layer with a card
// that says what may be dropped. It takes no events, so the drop still reaches the window.
class UDFDropOverlay final : public QWidget {
  Q_OBJECT
public:
  UDFDropOverlay(const UDFStudioTexts &texts, const QColor &accent, QWidget *parent = nullptr);

  // The card's text in the interface language.
  QString message() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  const UDFStudioTexts &m_texts;
  QColor m_accent;
};
