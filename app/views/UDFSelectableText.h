// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QHash>
#include <QTextEdit>

#include <optional>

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
  void changeEvent(QEvent *event) override;

private:
  void forgetMeasures();

  // Heights by width and the ideal width, until the text or the font changes: a layout asks
  // for them many times over, and each answer laid the whole text out again on a copy.
  mutable QHash<int, int> m_heightAtWidth;
  mutable std::optional<int> m_idealWidth;
};
