// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf_icon_tool OUTPUT_DIR SIZE...: writes OUTPUT_DIR/hicolor/<n>x<n>/apps/velkudf.png for
// every size: the program's emblem on its ground.
#include "kit/emblems/VelkEmblemRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

// The white-glass emblem is a mask meant for a dark ground; on a light desktop it would
// vanish, so the icon lays it on the editor's deep indigo ground.
QByteArray iconPng(int size) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const qreal inset = size * 0.04;
  const QRectF plate(inset, inset, size - 2 * inset, size - 2 * inset);
  QLinearGradient ground(plate.topLeft(), plate.bottomRight());
  ground.setColorAt(0, QColor(0x24, 0x34, 0x7A));
  ground.setColorAt(0.5, QColor(0x18, 0x23, 0x56));
  ground.setColorAt(1, QColor(0x0D, 0x14, 0x33));
  QPainterPath shape;
  shape.addRoundedRect(plate, size * 0.2, size * 0.2);
  painter.fillPath(shape, ground);
  painter.drawImage(QRectF(0, 0, size, size), VelkEmblemRenderer::makeImage(VelkAppIdentity::velkUDF, size));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !icon.save(&buffer, "PNG")) {
    return {};
  }
  return bytes;
}

}

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: velkudf_icon_tool OUTPUT_DIR SIZE...\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
    if (!ok || size < 1 || size > VelkEmblemRenderer::maximumPixelSize) {
      std::fprintf(stderr, "velkudf_icon_tool: not an icon size: %s\n", argv[i]);
      return 2;
    }
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
    const QByteArray png = iconPng(size);
    QFile file(folder + QStringLiteral("/velkudf.png"));
    if (png.isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
      std::fprintf(stderr, "velkudf_icon_tool: cannot write %s\n", qPrintable(file.fileName()));
      return 1;
    }
  }
  return 0;
}
