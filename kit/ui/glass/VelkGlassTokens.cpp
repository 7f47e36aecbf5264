// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkGlassTokens.h"

QColor velkWhiteAt(double opacity) { return QColor::fromRgbF(1.0f, 1.0f, 1.0f, static_cast<float>(opacity)); }

QColor velkColorFromHex(quint32 hex, double opacity) {
  QColor color(static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF), static_cast<int>(hex & 0xFF));
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}

namespace VelkGlassTokens {

const QColor &surface1() {
  static const QColor c = velkWhiteAt(0.06);
  return c;
}
const QColor &surface2() {
  static const QColor c = velkWhiteAt(0.10);
  return c;
}
const QColor &surface3() {
  static const QColor c = velkWhiteAt(0.16);
  return c;
}
const QColor &borderSubtle() {
  static const QColor c = velkWhiteAt(0.14);
  return c;
}
const QColor &borderStrong() {
  static const QColor c = velkWhiteAt(0.28);
  return c;
}
const QColor &textPrimary() {
  static const QColor c = velkWhiteAt(0.96);
  return c;
}
const QColor &textSecondary() {
  static const QColor c = velkWhiteAt(0.72);
  return c;
}
const QColor &textMuted() {
  static const QColor c = velkWhiteAt(0.50);
  return c;
}
const QColor &textBright() {
  static const QColor c = velkWhiteAt(1.0);
  return c;
}
const QColor &surfaceOpaque() {
  static const QColor c = velkColorFromHex(0x1C1C21);
  return c;
}
const QColor &success() {
  static const QColor c = velkColorFromHex(0x3EE6A8);
  return c;
}
const QColor &warning() {
  static const QColor c = velkColorFromHex(0xFFB84D);
  return c;
}
const QColor &danger() {
  static const QColor c = velkColorFromHex(0xFF647C);
  return c;
}
const QColor &accentViolet() {
  static const QColor c = velkColorFromHex(0xA98BFF);
  return c;
}
const QColor &accentCyan() {
  static const QColor c = velkColorFromHex(0x38E8FF);
  return c;
}

QString styleSheetColor(const QColor &color) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(QString::number(color.alphaF(), 'f', 3));
}

}
