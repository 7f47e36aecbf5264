// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;
class VelkGlassButton;

// A small card that opens under a toolbar button and closes on a click elsewhere: a heading,
// the rows its owner adds, and an Insert button at the trailing end. It tells when it closed,
// however that happened, so its owner can clear the flag that keeps it open.
class UDFToolbarPopover : public QFrame {
  Q_OBJECT
public:
  static constexpr int kWidth = 240;

  explicit UDFToolbarPopover(QWidget *parent = nullptr);

  QLabel *heading() const { return m_heading; }
  VelkGlassButton *insertButton() const { return m_insert; }
  // Opens the card under `anchor`, kept on the anchor's screen.
  void popUnder(QWidget *anchor);

Q_SIGNALS:
  void closed();

protected:
  // Adds a row between the heading and the button row.
  void addRow(QWidget *row);
  void hideEvent(QHideEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QVBoxLayout *m_column;
  QLabel *m_heading;
  VelkGlassButton *m_insert;
};
