// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace UiScreenshots {

QString save(QWidget &widget, const QString &name) {
  widget.ensurePolished();
  if (widget.layout() != nullptr) {
    widget.layout()->activate();
  }
  QApplication::processEvents();
  const QString folder = QDir(QStringLiteral(VELKUDF_BINARY_DIR)).absoluteFilePath(QStringLiteral("../screenshots"));
  QDir().mkpath(folder);
  const QString path = QDir(folder).absoluteFilePath(name + QStringLiteral(".png"));
  widget.grab().save(path);
  return path;
}

}
