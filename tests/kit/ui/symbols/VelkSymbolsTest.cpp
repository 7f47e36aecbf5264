// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/symbols/VelkSymbols.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Whether `icon` draws anything at `side` pixels: a theme may answer with an empty icon.
bool drawsSomething(const QIcon &icon, int side) {
  const QImage image = icon.pixmap(QSize(side, side)).toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) {
        return true;
      }
    }
  }
  return false;
}

}

// The installed icon theme is the oracle: a name it does not know shows as a blank square.
TEST(Symbols_table, everyMappedIconIsDrawnByTheInstalledTheme) {
  VelkSymbols::useFallbackTheme();
  for (const QString &symbol : VelkSymbols::symbols()) {
    const QString name = VelkSymbols::iconName(symbol);
    EXPECT_TRUE(QIcon::hasThemeIcon(name)) << symbol.toStdString() << " -> " << name.toStdString();
    EXPECT_TRUE(drawsSomething(VelkSymbols::icon(symbol), 16)) << symbol.toStdString();
  }
}

// A sample from each place that names symbols: the window's header, toolbar and status, the
// sheets, and the AI and credits views.
TEST(Symbols_table, mapsTheSymbolsTheWindowSheetsAndAIViewsName) {
  const char *named[] = {"folder.fill",
                         "doc.badge.plus",
                         "square.and.arrow.down.fill",
                         "square.and.arrow.up",
                         "scale.3d",
                         "printer.fill",
                         "sidebar.right",
                         "gearshape.fill",
                         "arrow.uturn.backward",
                         "text.justify",
                         "list.number",
                         "textformat.superscript",
                         "highlighter",
                         "curlybraces",
                         "document.badge.arrow.up",
                         "checkmark.seal.fill",
                         "questionmark.diamond.fill",
                         "xmark.octagon.fill",
                         "wand.and.stars",
                         "shield.lefthalf.filled.badge.checkmark",
                         "simcard.fill",
                         "person.badge.key.fill",
                         "terminal.fill",
                         "play.fill",
                         "bell.badge.fill",
                         "gauge.with.dots.needle.33percent",
                         "qrcode",
                         "key.fill",
                         "desktopcomputer",
                         "arrow.triangle.2.circlepath",
                         "safari",
                         "sparkles"};
  for (const char *symbol : named) {
    EXPECT_FALSE(VelkSymbols::iconName(QString::fromLatin1(symbol)).isEmpty()) << symbol;
  }
  EXPECT_TRUE(VelkSymbols::iconName(QStringLiteral("no.such.symbol")).isEmpty());
}

// A symbol asked for again in the same colour and size is the one drawn before, not drawn anew at
// every paint; another colour or size is drawn in its own.
TEST(Symbols_tinted, aSymbolIsDrawnOncePerColourAndSize) {
  const QString symbol = QStringLiteral("printer.fill");
  const QPixmap first = VelkSymbols::tinted(symbol, QColor(200, 30, 30), 16, 1.0);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(VelkSymbols::tinted(symbol, QColor(200, 30, 30), 16, 1.0).cacheKey(), first.cacheKey());
  const QPixmap blue = VelkSymbols::tinted(symbol, QColor(30, 30, 200), 16, 1.0);
  EXPECT_NE(blue.cacheKey(), first.cacheKey());
  EXPECT_NE(blue.toImage(), first.toImage());
  EXPECT_EQ(VelkSymbols::tinted(symbol, QColor(200, 30, 30), 24, 1.0).size(), QSize(24, 24));
}
