// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPoint>
#include <QWidget>

class QVariantAnimation;
class UDFFadingShadowEffect;
class VelkToastBanner;

// One toast over the window's content. The mouse passes through it to whatever lies under it
// (the page keeps its clicks while a toast reports something), but for one the user dismisses,
// which takes the clicks on it for its close button; it fades in while rising a little from
// below, and fades out while sinking back before it goes.
class UDFToastLayer final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kFadeMilliseconds = 220;
  // How far below its place the toast starts, and sinks to on its way out.
  static constexpr int kRise = 14;

  // `dismissName` gives the toast a close button of that accessible name; empty, none.
  UDFToastLayer(const QString &message, bool isError, const QString &dismissName, QWidget *window);

  VelkToastBanner *banner() const { return m_banner; }
  // From 0 (out of sight, below its place) to 1 (shown in its place).
  qreal presence() const { return m_presence; }
  bool isLeaving() const { return m_leaving; }
  // Where the toast rests once it is in: its top left corner in the window.
  void rest(const QPoint &topLeft);
  // Fades out and then deletes itself.
  void leave();

private:
  void showPresence(qreal presence);

  VelkToastBanner *m_banner;
  UDFFadingShadowEffect *m_fade;
  QVariantAnimation *m_animation;
  QPoint m_rest;
  qreal m_presence = 0;
  bool m_leaving = false;
};
