// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class QLabel;
class UDFRunningBar;

// A dark capsule over the editor while a document is read or its page is built: what is being
// loaded and a running bar, so a long document never leaves an empty window without a word.
class UDFPageLoadingIndicator final : public QWidget {
  Q_OBJECT

public:
  explicit UDFPageLoadingIndicator(QWidget *parent = nullptr);

  void setMessage(const QString &message);
  QString message() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QLabel *m_message;
  UDFRunningBar *m_bar;
};
