// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLabel>

// A one-line label that, when narrower than its text, shows the text's start and end with an
// ellipsis in the middle (an e-mail address stays recognisable). `text()` is what it shows;
// it never asks for more width than the ellipsis needs.
class VelkMiddleElidedLabel final : public QLabel {
  Q_OBJECT
public:
  explicit VelkMiddleElidedLabel(const QString &fullText, QWidget *parent = nullptr);
  const QString &fullText() const { return m_fullText; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void elide();

  QString m_fullText;
};
