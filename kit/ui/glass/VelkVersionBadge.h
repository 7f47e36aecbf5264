// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/foundation/VelkAppVersion.h"

#include <QWidget>

// A small capsule showing "v1.2.3", or "v1.2.3 (123)" with the build. No action of its own.
class VelkVersionBadge final : public QWidget {
  Q_OBJECT

public:
  VelkVersionBadge(VelkAppVersion version, bool showBuild, QWidget *parent = nullptr);

  const VelkAppVersion &version() const { return m_version; }
  bool showBuild() const { return m_showBuild; }
  // The one line the badge shows.
  QString text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  VelkAppVersion m_version;
  bool m_showBuild;
};
