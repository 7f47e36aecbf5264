// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

class QAbstractButton;
class UDFElidedLabel;
class UDFSymbolView;

// One open document in the tab strip: its state symbol, title, unsaved mark and close button
// on a rounded chip. It only shows what it is given and reports clicks; the strip decides.
class UDFDocumentTabChip final : public QWidget {
  Q_OBJECT
public:
  // What the chip shows.
  struct Look {
    QString title;
    bool isSelected = false;
    bool isDirty = false;
    bool isSigned = false;
    bool isIntegrityIntact = false;
    bool operator==(const Look &) const = default;
  };

  static constexpr int kMaximumTitleWidth = 210;

  explicit UDFDocumentTabChip(const QColor &accent, QWidget *parent = nullptr);

  void setLook(const Look &look);
  const Look &look() const { return m_look; }
  // The close button's tooltip and accessible name.
  void setCloseText(const QString &text);
  QAbstractButton *closeButton() const { return m_close; }
  // The state symbol shown before the title.
  const UDFSymbolView *stateSymbol() const { return m_state; }
  const UDFElidedLabel *titleLabel() const { return m_title; }
  const QWidget *dirtyMark() const { return m_dirty; }

Q_SIGNALS:
  // A click anywhere on the chip but its close button.
  void selectRequested();
  void closeRequested();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QColor m_accent;
  Look m_look;
  UDFSymbolView *m_state;
  UDFElidedLabel *m_title;
  QWidget *m_dirty;
  QAbstractButton *m_close;
  bool m_pressed = false;
};
