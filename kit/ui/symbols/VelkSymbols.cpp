// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/symbols/VelkSymbols.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <QImage>

#include <algorithm>

namespace VelkSymbols {

QString iconName(const QString &symbol) {
  static const QHash<QString, QString> table = {
      {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("emblem-warning")},
      {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-success")},
      {QStringLiteral("checkmark"), QStringLiteral("checkmark")},
      {QStringLiteral("globe"), QStringLiteral("globe")},
      {QStringLiteral("xmark"), QStringLiteral("window-close")},
      {QStringLiteral("xmark.circle.fill"), QStringLiteral("dialog-close")},
      // Version, logs and feedback.
      {QStringLiteral("bubble.left.and.exclamationmark.bubble.right"), QStringLiteral("dialog-messages")},
      {QStringLiteral("tag.fill"), QStringLiteral("tag")},
      {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("view-history")},
      {QStringLiteral("doc.text.magnifyingglass"), QStringLiteral("document-preview")},
      {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh")},
      {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy")},
      {QStringLiteral("folder"), QStringLiteral("folder-open")},
      {QStringLiteral("trash"), QStringLiteral("edit-delete")},
      {QStringLiteral("ladybug.fill"), QStringLiteral("tools-report-bug")},
      {QStringLiteral("sparkles"), QStringLiteral("draw-star")},
      // The AI and credits views.
      {QStringLiteral("chevron.down"), QStringLiteral("go-down")},
      {QStringLiteral("chevron.right"), QStringLiteral("go-next")},
      {QStringLiteral("exclamationmark.octagon.fill"), QStringLiteral("dialog-error")},
      {QStringLiteral("gauge.with.dots.needle.33percent"), QStringLiteral("speedometer")},
      {QStringLiteral("key.fill"), QStringLiteral("dialog-password")},
      {QStringLiteral("desktopcomputer"), QStringLiteral("computer")},
      {QStringLiteral("info.circle"), QStringLiteral("dialog-information")},
      {QStringLiteral("checkmark.shield.fill"), QStringLiteral("security-high")},
      {QStringLiteral("checkmark.seal.fill"), QStringLiteral("emblem-success")},
      {QStringLiteral("lightbulb.fill"), QStringLiteral("help-hint")},
      {QStringLiteral("bubble.left.and.bubble.right.fill"), QStringLiteral("dialog-messages")},
      {QStringLiteral("photo.on.rectangle.angled"), QStringLiteral("insert-image")},
      {QStringLiteral("doc.on.clipboard"), QStringLiteral("edit-paste")},
      {QStringLiteral("plus.circle"), QStringLiteral("list-add")},
      {QStringLiteral("safari"), QStringLiteral("internet-web-browser")},
      // Suite quick actions.
      {QStringLiteral("square.grid.2x2.fill"), QStringLiteral("view-grid")},
      {QStringLiteral("bolt.fill"), QStringLiteral("quickopen")},
      {QStringLiteral("sun.max.fill"), QStringLiteral("brightness-high")},
      {QStringLiteral("externaldrive.badge.timemachine"), QStringLiteral("drive-harddisk")},
      {QStringLiteral("xmark.octagon.fill"), QStringLiteral("process-stop")},
      {QStringLiteral("scope"), QStringLiteral("crosshairs")},
      {QStringLiteral("bolt.circle.fill"), QStringLiteral("preferences-desktop-thunderbolt")},
      {QStringLiteral("chart.bar.xaxis"), QStringLiteral("office-chart-bar")},
      {QStringLiteral("rectangle.inset.topright.filled"), QStringLiteral("window-keep-above")},
      {QStringLiteral("thermometer.medium"), QStringLiteral("temperature-normal")},
      {QStringLiteral("memorychip"), QStringLiteral("media-flash")},
  };
  return table.value(symbol);
}

void useFallbackTheme() {
  // Some platforms (the offscreen one among them) name no icon folders: add the desktop's.
  QStringList paths = QIcon::themeSearchPaths();
  QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                  QStandardPaths::LocateDirectory);
  folders.append(QStringLiteral("/usr/share/icons"));
  bool added = false;
  for (const QString &folder : std::as_const(folders)) {
    if (!paths.contains(folder) && QDir(folder).exists()) {
      paths.append(folder);
      added = true;
    }
  }
  if (added) {
    QIcon::setThemeSearchPaths(paths);
  }
  if (QIcon::fallbackThemeName() != QLatin1String("breeze")) {
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
  }
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
    QIcon::setThemeName(QStringLiteral("breeze"));
  }
}

QIcon icon(const QString &symbol) {
  useFallbackTheme();
  return QIcon::fromTheme(iconName(symbol));
}

QPixmap tinted(const QString &symbol, const QColor &color, int size, qreal devicePixelRatio) {
  const QSize pixels(static_cast<int>(size * devicePixelRatio), static_cast<int>(size * devicePixelRatio));
  // The size in logical pixels with the ratio given: the overload without a ratio would apply
  // the application's ratio on top of the one asked for.
  QImage image = icon(symbol).pixmap(QSize(size, size), devicePixelRatio).toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) {
    image = QImage(pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
  }
  // The symbol's body takes the colour; white marks drawn on it (the "!" of a warning, the
  // tick of a filled check) stay white.
  for (int y = 0; y < image.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x];
      const double whiteness = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) / 255.0;
      const auto mix = [whiteness](int channel) { return static_cast<int>(channel + (255 - channel) * whiteness); };
      line[x] = qRgba(mix(color.red()), mix(color.green()), mix(color.blue()), qAlpha(pixel) * color.alpha() / 255);
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  result.setDevicePixelRatio(devicePixelRatio);
  return result;
}

}
