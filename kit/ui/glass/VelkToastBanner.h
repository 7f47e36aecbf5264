// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// An opaque dark capsule with a success or warning symbol and a short message, shown as given. A
// message of several lines (a heading and a list), or one too long to read on one line, is
// broken at a reading measure into a rounded panel, the symbol beside its first line.
// It has no timer or dismiss action of its own: the caller shows and hides it, and may give it a
// close button whose press it is told of.
class VelkToastBanner final : public QWidget {
  Q_OBJECT

public:
  VelkToastBanner(const QString &message, bool isError, QWidget *parent = nullptr);

  QString message() const;
  bool isError() const { return m_isError; }
  // The message is laid out on more than one line.
  bool isMultiLine() const { return m_multiLine; }
  // The design symbol and its colour for the banner's kind.
  QString symbolName() const;
  QColor symbolColor() const;

  // Adds a close button at the end of the first line, named `accessibleName` for assistive
  // technology; pressing it emits dismissRequested. It takes no focus from where the user types.
  void addDismissButton(const QString &accessibleName);
  // The close button, or null without one.
  QToolButton *dismissButton() const { return m_dismiss; }

Q_SIGNALS:
  void dismissRequested();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool m_isError;
  bool m_multiLine = false;
  QLabel *m_symbol;
  QLabel *m_message;
  QToolButton *m_dismiss = nullptr;
};
