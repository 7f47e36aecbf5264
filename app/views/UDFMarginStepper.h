// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

// One margin row of the page setup: its name, the margin as "56.7 pt (2.0 cm)" and a stepper.
// The row keeps no value of its own: it shows what it is given, and a click only asks for the
// next value (held within 10 to 150 points), which comes back once the document has it.
class UDFMarginStepper final : public QWidget {
  Q_OBJECT
public:
  explicit UDFMarginStepper(QWidget *parent = nullptr);

  // The row's name, and the names of its buttons, which a screen reader reads out.
  void setLabel(const QString &label, const QString &upName, const QString &downName);
  void setValue(double points);
  double value() const { return m_value; }
  QString shownValue() const;
  QAbstractButton *upButton() const { return m_up; }
  QAbstractButton *downButton() const { return m_down; }

Q_SIGNALS:
  // Only for a click on the stepper.
  void stepped(double points);

private:
  void step(bool up);

  double m_value = 0;
  QLabel *m_label;
  QLabel *m_shown;
  QAbstractButton *m_up;
  QAbstractButton *m_down;
};
