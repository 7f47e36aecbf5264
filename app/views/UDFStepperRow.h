// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class QLabel;
class VelkGlassButton;

// A title that names a whole number, with a minus and a plus button that step it by one within
// its range; a button is disabled at its end of the range. It reports only the user's steps:
// the value it is given to show is never echoed.
class UDFStepperRow final : public QWidget {
  Q_OBJECT
public:
  UDFStepperRow(int minimum, int maximum, QWidget *parent = nullptr);

  void showValue(const QString &title, int value);
  int value() const { return m_value; }
  QLabel *title() const { return m_title; }
  VelkGlassButton *decrementButton() const { return m_decrement; }
  VelkGlassButton *incrementButton() const { return m_increment; }

Q_SIGNALS:
  // The value the user stepped to.
  void stepped(int value);

private:
  int m_minimum;
  int m_maximum;
  int m_value;
  QLabel *m_title;
  VelkGlassButton *m_decrement;
  VelkGlassButton *m_increment;
};
