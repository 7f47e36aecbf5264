// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

#include <sys/types.h>

// A private Xvfb server on the first free display, stopped when this object goes away.
class XvfbServer {
public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer &) = delete;
  XvfbServer &operator=(const XvfbServer &) = delete;

  // With one screen of `width` × `height` pixels; false when Xvfb is missing or did not report
  // a display within a few seconds.
  bool start(int width = 640, int height = 480);
  // ":N", valid after a successful start.
  QByteArray display() const { return m_display; }

private:
  pid_t m_pid = -1;
  QByteArray m_display;
};
