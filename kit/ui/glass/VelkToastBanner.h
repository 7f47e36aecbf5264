// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class QLabel;

// A dark capsule with a success or warning symbol and a short message, shown as given.
// It has no timer or dismiss action of its own: the caller shows and hides it.
class VelkToastBanner final : public QWidget {
  Q_OBJECT

public:
  VelkToastBanner(const QString &message, bool isError, QWidget *parent = nullptr);

  QString message() const;
  bool isError() const { return m_isError; }
  // The design symbol and its colour for the banner's kind.
  QString symbolName() const;
  QColor symbolColor() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool m_isError;
  QLabel *m_symbol;
  QLabel *m_message;
};
