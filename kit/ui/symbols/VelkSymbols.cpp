// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/symbols/VelkSymbols.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPixmapCache>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Turns symbol names into icons of the desktop theme and into tinted pixmaps. The table gives a
// theme icon name for each known symbol; icon() looks that name up in the theme and keeps the
// result, and tinted() renders the icon, recolours it pixel by pixel and stores the pixmap in Qt's
// cache. The first icon() call prepares the theme through useFallbackTheme(). A symbol without a
// theme icon is no error and ends as a transparent pixmap. The kept icons have no lock and
// QPixmapCache belongs to the main thread, so call icon() and tinted() from there.
const QHash<QString, QString> &symbolTable() {
  // Rows go in from top to bottom, and a later one replaces an earlier one with the same key:
  // checkmark.seal.fill first gets emblem-success and ends as security-high, and
  // checkmark.shield.fill goes from security-high to security-medium. So a new row for a symbol
  // listed above changes it everywhere, whatever group it stands in. Several symbols may share one
  // icon, as folder and folder.fill do.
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
      // The studio window: header, tabs, status and drop target.
      {QStringLiteral("folder.fill"), QStringLiteral("folder-open")},
      {QStringLiteral("doc.badge.plus"), QStringLiteral("document-new")},
      {QStringLiteral("folder.badge.magnifyingglass"), QStringLiteral("system-search")},
      {QStringLiteral("square.and.arrow.down.fill"), QStringLiteral("document-save")},
      {QStringLiteral("square.and.arrow.up"), QStringLiteral("document-export")},
      {QStringLiteral("scale.3d"), QStringLiteral("applications-office")},
      {QStringLiteral("printer.fill"), QStringLiteral("document-print")},
      {QStringLiteral("sidebar.right"), QStringLiteral("sidebar-expand-right")},
      {QStringLiteral("gearshape.fill"), QStringLiteral("configure")},
      {QStringLiteral("plus"), QStringLiteral("list-add")},
      {QStringLiteral("arrow.down.doc.fill"), QStringLiteral("document-import")},
      {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find")},
      {QStringLiteral("chevron.up"), QStringLiteral("go-up")},
      {QStringLiteral("chevron.down"), QStringLiteral("go-down")},
      {QStringLiteral("chevron.right"), QStringLiteral("go-next")},
      {QStringLiteral("chevron.left"), QStringLiteral("go-previous")},
      {QStringLiteral("moon.fill"), QStringLiteral("weather-clear-night")},
      {QStringLiteral("minus.magnifyingglass"), QStringLiteral("zoom-out")},
      {QStringLiteral("plus.magnifyingglass"), QStringLiteral("zoom-in")},
      // Export and legal tools menus.
      {QStringLiteral("doc.richtext"), QStringLiteral("application-pdf")},
      {QStringLiteral("doc.text"), QStringLiteral("x-office-document")},
      {QStringLiteral("doc.plaintext"), QStringLiteral("text-plain")},
      {QStringLiteral("number"), QStringLiteral("text-markdown")},
      {QStringLiteral("text.alignleft"), QStringLiteral("format-justify-left")},
      {QStringLiteral("signature"), QStringLiteral("document-sign")},
      {QStringLiteral("shield.lefthalf.filled"), QStringLiteral("security-medium")},
      {QStringLiteral("arrow.left.arrow.right"), QStringLiteral("view-split-left-right")},
      {QStringLiteral("wand.and.stars"), QStringLiteral("tools-wizard")},
      {QStringLiteral("text.viewfinder"), QStringLiteral("scanner")},
      // The editor's toolbar.
      {QStringLiteral("arrow.uturn.backward"), QStringLiteral("edit-undo")},
      {QStringLiteral("arrow.uturn.forward"), QStringLiteral("edit-redo")},
      {QStringLiteral("bold"), QStringLiteral("format-text-bold")},
      {QStringLiteral("italic"), QStringLiteral("format-text-italic")},
      {QStringLiteral("underline"), QStringLiteral("format-text-underline")},
      {QStringLiteral("strikethrough"), QStringLiteral("format-text-strikethrough")},
      {QStringLiteral("textformat.subscript"), QStringLiteral("format-text-subscript")},
      {QStringLiteral("textformat.superscript"), QStringLiteral("format-text-superscript")},
      {QStringLiteral("eraser.fill"), QStringLiteral("draw-eraser")},
      {QStringLiteral("textformat.alt"), QStringLiteral("format-text-color")},
      {QStringLiteral("highlighter"), QStringLiteral("draw-highlight")},
      {QStringLiteral("text.aligncenter"), QStringLiteral("format-justify-center")},
      {QStringLiteral("text.alignright"), QStringLiteral("format-justify-right")},
      {QStringLiteral("text.justify"), QStringLiteral("format-justify-fill")},
      {QStringLiteral("list.bullet"), QStringLiteral("format-list-unordered")},
      {QStringLiteral("list.number"), QStringLiteral("format-list-ordered")},
      {QStringLiteral("decrease.indent"), QStringLiteral("format-indent-less")},
      {QStringLiteral("increase.indent"), QStringLiteral("format-indent-more")},
      {QStringLiteral("arrow.up.and.down.text.horizontal"), QStringLiteral("format-line-spacing-normal")},
      {QStringLiteral("tablecells"), QStringLiteral("insert-table")},
      {QStringLiteral("tablecells.fill"), QStringLiteral("table")},
      {QStringLiteral("photo"), QStringLiteral("insert-image")},
      {QStringLiteral("document.badge.arrow.up"), QStringLiteral("insert-page-break")},
      {QStringLiteral("curlybraces"), QStringLiteral("code-context")},
      // Signature states.
      {QStringLiteral("checkmark.seal.fill"), QStringLiteral("security-high")},
      {QStringLiteral("checkmark.shield.fill"), QStringLiteral("security-medium")},
      {QStringLiteral("questionmark.diamond.fill"), QStringLiteral("dialog-question")},
      {QStringLiteral("doc.badge.ellipsis"), QStringLiteral("document-properties")},
      // Sheets: welcome, templates, case folder, signing, KVKK, comparison, placeholders, settings.
      {QStringLiteral("checkmark.circle"), QStringLiteral("dialog-ok-apply")},
      {QStringLiteral("doc.text.fill"), QStringLiteral("x-office-document")},
      {QStringLiteral("text.document.fill"), QStringLiteral("x-office-document")},
      {QStringLiteral("doc"), QStringLiteral("text-x-generic")},
      {QStringLiteral("building.columns.fill"), QStringLiteral("view-certificate")},
      {QStringLiteral("text.badge.checkmark"), QStringLiteral("document-edit-verify")},
      {QStringLiteral("hand.raised.fill"), QStringLiteral("dialog-cancel")},
      {QStringLiteral("arrow.up.doc.fill"), QStringLiteral("document-export")},
      {QStringLiteral("bell.badge.fill"), QStringLiteral("preferences-desktop-notification-bell")},
      {QStringLiteral("person.2.wave.2.fill"), QStringLiteral("system-users")},
      {QStringLiteral("checkmark.seal.text.page.fill"), QStringLiteral("application-certificate")},
      {QStringLiteral("info.circle.fill"), QStringLiteral("dialog-information")},
      {QStringLiteral("info.circle"), QStringLiteral("dialog-information")},
      {QStringLiteral("play.fill"), QStringLiteral("media-playback-start")},
      {QStringLiteral("stop.fill"), QStringLiteral("media-playback-stop")},
      {QStringLiteral("folder.badge.plus"), QStringLiteral("folder-new")},
      // The theme's processor is a full-colour chip that tints to a plain square, which reads as
      // an unticked box beside the smart-card readers' title; the card's own chip reads true.
      {QStringLiteral("cpu"), QStringLiteral("auth-sim")},
      {QStringLiteral("simcard.fill"), QStringLiteral("auth-sim")},
      {QStringLiteral("person.badge.key.fill"), QStringLiteral("user-identity")},
      {QStringLiteral("person.badge.shield.checkmark.fill"), QStringLiteral("user-identity")},
      {QStringLiteral("shield.lefthalf.filled.badge.checkmark"), QStringLiteral("security-high")},
      {QStringLiteral("shield.checkered"), QStringLiteral("security-high")},
      {QStringLiteral("arrow.left.arrow.right.square.fill"), QStringLiteral("view-split-left-right")},
      {QStringLiteral("checkmark.seal"), QStringLiteral("security-high")},
      {QStringLiteral("doc.badge.gearshape.fill"), QStringLiteral("document-properties")},
      {QStringLiteral("terminal.fill"), QStringLiteral("utilities-terminal")},
      {QStringLiteral("arrow.triangle.2.circlepath.doc.on.clipboard"), QStringLiteral("edit-paste")},
      // The AI and credits views.
      {QStringLiteral("exclamationmark.octagon.fill"), QStringLiteral("dialog-error")},
      {QStringLiteral("gauge.with.dots.needle.33percent"), QStringLiteral("speedometer")},
      {QStringLiteral("key.fill"), QStringLiteral("dialog-password")},
      {QStringLiteral("qrcode"), QStringLiteral("view-barcode-qr")},
      {QStringLiteral("desktopcomputer"), QStringLiteral("computer")},
      {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("view-refresh")},
  };
  return table;
}

}

namespace VelkSymbols {

// value() gives an empty string for a symbol the table lacks, and does not add it.
QString iconName(const QString &symbol) { return symbolTable().value(symbol); }

QStringList symbols() {
  QStringList names = symbolTable().keys();
  // A hash has no fixed order, so the names are sorted to come out the same at each run.
  names.sort();
  return names;
}

// Sets the folders to search, then the theme to fall back on, then a theme to use when none is
// set. Each is changed only when needed, so a second call finds nothing left to do.
void useFallbackTheme() {
  // Some platforms (the offscreen one among them) name no icon folders: add the desktop's.
  QStringList paths = QIcon::themeSearchPaths();
  // Each data folder may have an icons directory of its own, so all of them are taken, not just
  // the first.
  QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                  QStandardPaths::LocateDirectory);
  // Named outright, for a set of data folders that leaves it out.
  folders.append(QStringLiteral("/usr/share/icons"));
  bool added = false;
  for (const QString &folder : std::as_const(folders)) {
    // The check is against the growing list, so a folder found above and appended again goes in
    // once. New folders go to the end, which leaves the platform's own to be searched first.
    if (!paths.contains(folder) && QDir(folder).exists()) {
      paths.append(folder);
      added = true;
    }
  }
  if (added) {
    QIcon::setThemeSearchPaths(paths);
  }
  // Icons that the current theme lacks are then looked for in Breeze.
  if (QIcon::fallbackThemeName() != QLatin1String("breeze")) {
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
  }
  // hicolor is the base theme that others fall back on, so it is treated like no theme at all.
  // Another theme stays in place, with breeze behind it.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
    QIcon::setThemeName(QStringLiteral("breeze"));
  }
}

QIcon icon(const QString &symbol) {
  // Once: it looks the icon folders up on disk, which every paint of a symbol paid for.
  static const bool themeReady = (useFallbackTheme(), true);
  // The variable exists for its initialiser alone: the comma expression runs useFallbackTheme()
  // and yields true.
  Q_UNUSED(themeReady);
  // Each icon stays for the process's life: a theme icon parses its SVG on its first paint at a
  // size, and Qt's own cache of theme icons holds fewer than the window shows, so the symbols
  // pushed one another out and were parsed again.
  static QHash<QString, QIcon> kept;
  auto found = kept.constFind(symbol);
  if (found == kept.constEnd()) {
    // An empty icon is kept as well, so a symbol the theme lacks is looked up once, not at every
    // paint.
    found = kept.insert(symbol, QIcon::fromTheme(iconName(symbol)));
  }
  // Returned as a copy, which is cheap as QIcon shares its data, and which stays good when a later
  // insert moves the map's entries.
  return *found;
}

// The size is in logical pixels: 16 at a ratio of 2 gives 32 by 32 pixels that still draw as 16 by
// 16. The cache is asked first, and a miss renders, recolours and stores the symbol.
QPixmap tinted(const QString &symbol, const QColor &color, int size, qreal devicePixelRatio) {
  // Buttons ask for their symbol at every paint; looked up in the theme, rendered from its SVG and
  // tinted each time, the symbols of a toolbar held the window for tens of milliseconds.
  const QString key = QStringLiteral("velk-symbol:%1:%2:%3:%4")
                          .arg(symbol)
                          .arg(color.rgba(), 8, 16, QLatin1Char('0'))
                          .arg(size)
                          .arg(devicePixelRatio);
  QPixmap kept;
  // The key carries all four arguments, so a hit needs no further check. An opaque red checkmark
  // at size 16 and ratio 2 is velk-symbol:checkmark:ffff0000:16:2; the colour's first two digits
  // are its alpha, so a half-transparent red has its own entry.
  if (QPixmapCache::find(key, &kept)) {
    return kept;
  }
  // Used only for the empty image below. The cast cuts off fractions: 15 at a ratio of 1.25 is
  // 18.75 and becomes 18.
  const QSize pixels(static_cast<int>(size * devicePixelRatio), static_cast<int>(size * devicePixelRatio));
  // The size in logical pixels with the ratio given: the overload without a ratio would apply
  // the application's ratio on top of the one asked for.
  QImage image = icon(symbol).pixmap(QSize(size, size), devicePixelRatio).toImage().convertToFormat(QImage::Format_ARGB32);
  // A missing icon renders to a null image. A transparent one takes its place, so the caller still
  // gets a pixmap of the expected size to draw.
  if (image.isNull()) {
    image = QImage(pixels, QImage::Format_ARGB32);
    // A new QImage is not initialised, so it must be filled before the loop reads it.
    image.fill(Qt::transparent);
  }
  // The symbol's body takes the colour; white marks drawn on it (the "!" of a warning, the
  // tick of a filled check) stay white.
  for (int y = 0; y < image.height(); ++y) {
    // Format_ARGB32 stores one 32-bit QRgb per pixel, which makes this cast valid; another format
    // above would break it.
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x];
      // The lowest channel tells how white a pixel is: pure white gives 1, while black and a full
      // red (255, 0, 0) both give 0 and take the whole tint. The format is not premultiplied, so a
      // half-transparent white edge pixel still reads as white.
      const double whiteness = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) / 255.0;
      // Moves the tint's channel towards 255 by the whiteness. A lowest channel of 51 is a
      // whiteness of 0.2, so a tint channel of 100 becomes 100 + 155 * 0.2 = 131.
      const auto mix = [whiteness](int channel) { return static_cast<int>(channel + (255 - channel) * whiteness); };
      // The pixel's alpha keeps the icon's shape and soft edges, scaled by the tint's own: 200
      // with a tint alpha of 128 gives 200 * 128 / 255 = 100. The product comes first, as 128 /
      // 255 in whole numbers is 0.
      line[x] = qRgba(mix(color.red()), mix(color.green()), mix(color.blue()), qAlpha(pixel) * color.alpha() / 255);
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  // Set before the insert, so that a cached pixmap comes back with its ratio. Without a ratio, 32
  // pixels meant for a size of 16 would draw twice as large.
  result.setDevicePixelRatio(devicePixelRatio);
  // The cache may drop entries when it is full; the symbol is then rendered again at the next
  // call.
  QPixmapCache::insert(key, result);
  return result;
}

}
