// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QMimeData;
class QWidget;

// Takes files dropped on a widget or any widget inside it and hands their paths on. It sits
// in front of the widgets it watches, so the editor page never sees a dropped file (Chromium
// would otherwise open it in place of the editor); a drop of anything else (a web link,
// text) passes through untouched.
class UDFFileDropFilter final : public QObject {
  Q_OBJECT
public:
  using Open = std::function<void(const QStringList &paths)>;

  UDFFileDropFilter(Open open, QObject *parent);

  // Watches `widget`, its children and the children it gets later.
  void watch(QWidget *widget);
  // The local files a drag carries, in its order; web links and other URLs are not files.
  static QStringList localFiles(const QMimeData *mime);
  // Whether a drag that carries files is over a watched widget now.
  bool isTargeted() const { return m_targeted; }

Q_SIGNALS:
  void targetedChanged(bool targeted);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void setTargeted(bool targeted);

  Open m_open;
  bool m_targeted = false;
  // A drag leaving one widget usually enters the next one at once: the end waits for that.
  QTimer m_leave;
};
