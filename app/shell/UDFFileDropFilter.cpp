// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFFileDropFilter.h"

#include <QChildEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {
// Turns drags of local files into a targeted flag and, on a drop, a list of paths for the
// callback. watch puts the filter on a whole widget tree, and eventFilter takes the drags and
// drops that carry a local file and leaves the others to the widgets. The flag rises at once, but
// after a leave it falls only when a short timer runs out.
constexpr int kLeaveSettleMs = 60;
}

UDFFileDropFilter::UDFFileDropFilter(Open open, QObject *parent) : QObject(parent), m_open(std::move(open)) {
  m_leave.setSingleShot(true);
  m_leave.setInterval(kLeaveSettleMs);
  connect(&m_leave, &QTimer::timeout, this, [this] { setTargeted(false); });
}

void UDFFileDropFilter::setTargeted(bool targeted) {
  // Cancels a pending end first: an enter or move within 60 ms of a leave keeps the flag up and
  // emits nothing.
  m_leave.stop();
  if (targeted != m_targeted) {
    m_targeted = targeted;
    Q_EMIT targetedChanged(targeted);
  }
}

void UDFFileDropFilter::watch(QWidget *widget) {
  widget->installEventFilter(this);
  for (QWidget *child : widget->findChildren<QWidget *>()) {
    child->installEventFilter(this);
  }
}

QStringList UDFFileDropFilter::localFiles(const QMimeData *mime) {
  QStringList paths;
  if (mime == nullptr || !mime->hasUrls()) {
    return paths;
  }
  for (const QUrl &url : mime->urls()) {
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
      paths << url.toLocalFile();
    }
  }
  return paths;
}

bool UDFFileDropFilter::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::ChildAdded:
    if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
      // Goes through watch again because the new child may already have children of its own.
      watch(child);
    }
    break;
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto *drag = static_cast<QDragMoveEvent *>(event);
    // One local file is enough: a drag with a web link and two files is taken, and the drop hands
    // on the two paths.
    if (!localFiles(drag->mimeData()).isEmpty()) {
      drag->acceptProposedAction();
      setTargeted(true);
      return true;
    }
    break;
  }
  case QEvent::DragLeave:
    if (m_targeted) {
      m_leave.start();
    }
    break;
  case QEvent::Drop: {
    auto *drop = static_cast<QDropEvent *>(event);
    const QStringList paths = localFiles(drop->mimeData());
    if (!paths.isEmpty()) {
      drop->acceptProposedAction();
      setTargeted(false);
      m_open(paths);
      return true;
    }
    break;
  }
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}
