// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace UiScreenshots {

QString save(QWidget &widget, const QString &name) {
  // Style and layout are normally settled when a widget is shown. Doing it here gives a widget
  // that was never shown its final look before the grab.
  widget.ensurePolished();
  if (widget.layout() != nullptr) {
    widget.layout()->activate();
  }
  QApplication::processEvents();
  // A sibling of the binary folder, not a folder inside it.
  const QString folder = QDir(QStringLiteral(VELKUDF_BINARY_DIR)).absoluteFilePath(QStringLiteral("../screenshots"));
  QDir().mkpath(folder);
  const QString path = QDir(folder).absoluteFilePath(name + QStringLiteral(".png"));
  // A picture left from an earlier run must not pass for this one.
  QFile::remove(path);
  const QPixmap picture = widget.grab();
  if (picture.isNull()) {
    ADD_FAILURE() << "the screenshot " << name.toStdString() << " shows nothing: the widget is " << widget.width() << "x"
                  << widget.height();
    return {};
  }
  // The size is checked too, so that an empty file does not count as a picture even if save
  // reported success.
  if (!picture.save(path) || QFileInfo(path).size() == 0) {
    ADD_FAILURE() << "the screenshot could not be written to " << path.toStdString();
    return {};
  }
  return path;
}

}
