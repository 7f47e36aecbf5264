// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QTextEdit>

// Plain text the user can select and copy, wrapped onto as many lines as the width asks for,
// breaking inside a word when one is longer than a line (a hash, a serial number). It grows
// to show every line and never scrolls; outside text is shown as it is, no markup.
class UDFSelectableText final : public QTextEdit {
  Q_OBJECT
public:
  UDFSelectableText(const QFont &font, const QColor &color, Qt::Alignment alignment, QWidget *parent = nullptr);

  QString text() const { return toPlainText(); }
  void setText(const QString &text);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent *event) override;
};
