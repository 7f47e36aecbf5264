// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkEmblemArtworkMedia.h"

#include "kit/emblems/VelkEmblemMotifs.h"
#include "kit/emblems/VelkFlatDraw.h"

#include <QPainter>

using namespace VelkEmblemMotifs;
using namespace VelkFlatDraw;
using I = VelkAppIdentity;

namespace VelkEmblemArtworkMedia {

// Paints the emblem of a media application and returns true, or returns false without painting for
// an identity it has no case for. Each case lays down a base shape first and its marks on top, so
// the order of calls matters. Shared motifs do most of the work, and the remaining shapes are
// given as coordinates laid out around (50, 50).
bool draw(VelkAppIdentity identity, QPainter &p, const VelkEmblemTone &t) {
  static constexpr qreal levels[] = {10, 24, 32, 18, 26, 12};
  static constexpr qreal meter[] = {8, 16, 24, 32};
  switch (identity.value()) {
  case I::velkPhotos:
    tile(p, t);
    fill(p, polyline({{28, 70}, {44, 48}, {56, 62}, {62, 55}, {72, 70}}, true), t.cutout(1));
    fill(p, ellipse(56, 32, 10, 10), t.cutout(0.8));
    break;
  case I::velkMusic:
    disc(p, t);
    note(p, t);
    break;
  case I::velkVideo:
    displayFrame(p, t);
    p.save();
    // Lifts the play mark by 5 inside the display frame; save and restore keep the shift from
    // reaching later drawing.
    p.translate(0, -5);
    play(p, t, t.accent());
    p.restore();
    break;
  case I::velkPodcast:
    disc(p, t);
    // The capsule spans x 43 to 57, centred on 50, and ends at y 54. The stem starts at 60, which
    // leaves a gap of 6.
    fill(p, roundedRect(43, 30, 14, 24, 7), t.cutout(1));
    stroke(p, polyline({{50, 60}, {50, 68}}, false), t.cutout(1), 3);
    break;
  case I::velkRecorder:
    disc(p, t);
    fill(p, ellipse(38, 38, 24, 24), t.cutout(1));
    break;
  case I::velkCamera:
    tile(p, t);
    stroke(p, ellipse(37, 37, 26, 26), t.cutout(1), 4);
    fill(p, ellipse(64, 28, 6, 6), t.cutout(0.8));
    break;
  case I::velkPaint:
    palette(p, t);
    break;
  case I::velkIcons:
    tile(p, t);
    star(p, t, 5);
    break;
  case I::velkColors:
    swatches(p, t);
    break;
  case I::velkFonts:
    tile(p, t);
    letter(p, t, 'A');
    break;
  case I::velkGifMaker:
    tile(p, t);
    play(p, t);
    badge(p, t, '+');
    break;
  case I::velkFrames:
    tile(p, t);
    stroke(p, roundedRect(32, 32, 36, 36, 4), t.cutout(1), 3.2);
    grid(p, t, 2, 2);
    break;
  case I::velkRadio:
    tile(p, t);
    wave(p, t, 4);
    break;
  case I::velkStudio:
    tile(p, t);
    bars(p, t, levels);
    break;
  case I::velkSlideshow:
    tile(p, t);
    // The back slide comes first with the weaker value. The front one, shifted by 10 and 8, then
    // covers their overlap from (40, 44) to (58, 56).
    fill(p, roundedRect(30, 36, 28, 20, 3), t.cutout(0.6));
    fill(p, roundedRect(40, 44, 28, 20, 3), t.cutout(1));
    break;
  case I::velkMovies:
    disc(p, t);
    play(p, t);
    break;
  case I::velkSubtitles:
    foldedSheet(p, t);
    stroke(p, polyline({{35, 56}, {63, 56}}, false), t.cutout(1), 3.4);
    stroke(p, polyline({{38, 65}, {58, 65}}, false), t.cutout(0.7), 3.4);
    break;
  case I::velkVoice:
    bubble(p, t);
    bars(p, t, meter);
    break;
  default:
    return false;
  }
  return true;
}

}
