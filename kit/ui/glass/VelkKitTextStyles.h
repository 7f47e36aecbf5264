// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/foundation/VelkLogLevel.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QLayout;

// The text styles and small pieces that the version, logs and feedback views are built from.
namespace VelkKitTextStyles {

enum class TextStyle {
  headline,            // 13 pt bold
  subheadlineMonoBold, // 11 pt monospaced bold
  caption,             // 10 pt
  captionMedium,
  captionSemibold,
  caption2,
  caption2Mono,
  caption2MonoBold,
  mono10,
  mono95Bold,
  body11,
  title16Bold,
};

QFont styleFont(TextStyle style);
// A label that shows `text` as plain text in `font` and `color`.
QLabel *label(const QString &text, const QFont &font, const QColor &color);
// A design symbol before a headline text, both in `color`; the text wraps when asked to.
QWidget *symbolLabel(const QString &symbol, const QString &text, const QColor &color, bool wraps = false);
// The colour a log level is shown in.
QColor levelColor(VelkLogLevel level);
// Fills `view` with a vertical scroll area around `column`, both see-through so that the
// view's own ground shows.
void fillWithScrollingColumn(QWidget *view, QWidget *column);
// Deletes every item of `layout`, widgets included.
void clearLayout(QLayout *layout);

}
