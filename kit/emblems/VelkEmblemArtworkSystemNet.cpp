// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkEmblemArtworkSystemNet.h"

#include "kit/emblems/VelkEmblemMotifs.h"
#include "kit/emblems/VelkFlatDraw.h"

#include <QPainter>

using namespace VelkEmblemMotifs;
using namespace VelkFlatDraw;
using I = VelkAppIdentity;

namespace VelkEmblemArtworkSystemNet {

namespace {

// Concentric arcs above a dot, as wireless signals are drawn.
void signal(QPainter &p, const VelkEmblemTone &t) {
  // The arcs share the centre (50, 62) with radii 8, 16 and 24, and fade outwards from 1 to 0.85
  // and 0.7.
  for (int i = 0; i < 3; ++i) {
    const qreal radius = 8 + i * 8;
    QPainterPath arc;
    // Moves to the start of the arc first; otherwise arcTo() would join it to the path's origin
    // with a straight line.
    arc.arcMoveTo(QRectF(50 - radius, 62 - radius, radius * 2, radius * 2), 45);
    // Qt counts angles anticlockwise from three o'clock, so 45 plus a sweep of 90 ends at 135 and
    // the arc is centred on straight up.
    arc.arcTo(QRectF(50 - radius, 62 - radius, radius * 2, radius * 2), 45, 90);
    stroke(p, arc, t.cutout(1 - i * 0.15), 3.6);
  }
  // A 7 wide dot placed so that its middle is the arcs' centre.
  fill(p, ellipse(46.5, 58.5, 7, 7), t.cutout(1));
}

}

// Paints the emblem of a system or network application, base shape first and marks over it. An
// identity without a case returns false with nothing painted.
bool draw(VelkAppIdentity identity, QPainter &p, const VelkEmblemTone &t) {
  static constexpr qreal load[] = {14, 28, 20, 34, 24};
  switch (identity.value()) {
  case I::velkVpn:
    tile(p, t);
    lock(p, t);
    badge(p, t, '>');
    break;
  case I::velkFirewall:
    splitShield(p, t);
    fill(p, roundedRect(36, 42, 28, 4, 2), t.cutout(0.9));
    break;
  case I::velkMonitor:
    displayFrame(p, t);
    p.save();
    // Squeezes the wave to fit the display. The last transform applies to a point first, so y
    // becomes (y + 21) * 0.7 - 5 and 50 lands at 44.7. Without the shift by 21 the scaling would
    // pull the wave towards the top, to 30.
    p.translate(0, -5);
    p.scale(1, 0.7);
    p.translate(0, 21);
    wave(p, t, 4, t.accent());
    p.restore();
    break;
  case I::velkCleaner:
    disc(p, t);
    star(p, t, 4);
    break;
  case I::velkBackup:
    tile(p, t);
    cycle(p, t);
    break;
  case I::velkSync:
    disc(p, t);
    cycle(p, t);
    break;
  case I::velkDisk:
    disc(p, t);
    // The ring and the hub share the disc's middle, (50, 50).
    stroke(p, ellipse(38, 38, 24, 24), t.cutout(0.7), 3);
    fill(p, ellipse(46, 46, 8, 8), t.cutout(1));
    break;
  case I::velkTerminal:
    tile(p, t);
    prompt(p, t);
    break;
  case I::velkSsh:
    tile(p, t);
    prompt(p, t);
    badge(p, t, 'v');
    break;
  case I::velkFtp:
    tile(p, t);
    // Two arrows side by side, the left one pointing up and the right one down. Each is a single
    // open line whose head has only its outer barb.
    stroke(p, polyline({{42, 64}, {42, 36}, {34, 44}}, false), t.cutout(1), 4);
    stroke(p, polyline({{58, 36}, {58, 64}, {66, 56}}, false), t.cutout(1), 4);
    break;
  case I::velkDns:
    disc(p, t);
    globe(p, t);
    break;
  case I::velkPing:
    disc(p, t);
    fill(p, ellipse(44, 44, 12, 12), t.cutout(1));
    stroke(p, ellipse(34, 34, 32, 32), t.cutout(0.6), 2.4);
    break;
  case I::velkWifi:
    tile(p, t);
    signal(p, t);
    break;
  case I::velkBattery:
    tile(p, t);
    battery(p, t, 0.62);
    break;
  case I::velkClipboard:
    sheet(p, t);
    // The clip takes the primary colour, not a cutout, and is drawn after the sheet so that it
    // lies over it.
    fill(p, roundedRect(40, 17, 20, 8, 3), t.primary());
    lines(p, t, 4);
    break;
  case I::velkKeys:
    tile(p, t);
    key(p, t);
    break;
  case I::velkVault:
    tile(p, t);
    stroke(p, ellipse(34, 34, 32, 32), t.cutout(1), 3.6);
    rays(p, t, 8);
    break;
  case I::velkShield:
    splitShield(p, t);
    break;
  case I::velkGuard:
    splitShield(p, t);
    stroke(p, polyline({{38, 46}, {47, 55}, {62, 38}}, false), t.cutout(1), 4.6);
    break;
  case I::velkUpdater:
    disc(p, t);
    // The shaft stops at y 62, just short of the head's tip at 63, so the two strokes merge into
    // one arrow.
    stroke(p, polyline({{50, 34}, {50, 62}}, false), t.cutout(1), 5);
    stroke(p, polyline({{39, 52}, {50, 63}, {61, 52}}, false), t.cutout(1), 5);
    break;
  case I::velkLauncher:
    tile(p, t);
    grid(p, t, 3, 3);
    break;
  case I::velkWindows:
    tile(p, t);
    fill(p, roundedRect(30, 30, 40, 10, 3), t.cutout(0.9));
    grid(p, t, 2, 1);
    break;
  case I::velkSpeed:
    disc(p, t);
    compass(p, t);
    break;
  case I::velkServer:
    tile(p, t);
    for (int i = 0; i < 3; ++i) {
      // The units start at y 31, 44 and 57 with gaps of 4, and fade from 0.9 to 0.8 and 0.7.
      fill(p, roundedRect(31, 31 + i * 13, 38, 9, 3), t.cutout(0.9 - i * 0.1));
    }
    break;
  case I::velkProxy:
    disc(p, t);
    stroke(p, polyline({{32, 50}, {68, 50}}, false), t.cutout(1), 4);
    // The head's middle point is the end of the shaft, (68, 50), so both must move together.
    stroke(p, polyline({{60, 42}, {68, 50}, {60, 58}}, false), t.cutout(1), 4);
    break;
  case I::velkMemory:
    tile(p, t);
    bars(p, t, load);
    break;
  case I::velkHosts:
    disc(p, t);
    globe(p, t);
    badge(p, t, '+');
    break;
  case I::velkPorts:
    tile(p, t);
    for (int i = 0; i < 4; ++i) {
      // Four slots at x 32, 41.5, 51 and 60.5, each 6 wide with 3.5 between them. The row ends at
      // 66.5, so it is close to centred on 50.
      fill(p, roundedRect(32 + i * 9.5, 42, 6, 16, 2), t.cutout(0.95));
    }
    break;
  case I::velkLogs:
    sheet(p, t);
    lines(p, t, 5);
    badge(p, t, '!');
    break;
  case I::velkCloud:
    tile(p, t);
    cloud(p, t);
    break;
  case I::velkRemote:
    displayFrame(p, t);
    // The arrow is drawn in the accent colour, as the wave on the other display frame is, and not
    // as a cutout.
    stroke(p, polyline({{40, 44}, {58, 44}}, false), t.accent(), 3);
    stroke(p, polyline({{53, 39}, {58, 44}, {53, 49}}, false), t.accent(), 3);
    break;
  case I::velkScreens:
    tile(p, t);
    fill(p, roundedRect(30, 32, 24, 18, 3), t.cutout(0.7));
    // Drawn second and at full value, so the front screen covers the small overlap from (46, 48)
    // to (54, 50).
    fill(p, roundedRect(46, 48, 24, 18, 3), t.cutout(1));
    break;
  case I::velkPrivacy:
    disc(p, t);
    lock(p, t);
    badge(p, t, 'v');
    break;
  default:
    return false;
  }
  return true;
}

}
