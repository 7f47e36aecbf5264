// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkEmblemArtworkProductivity.h"

#include "kit/emblems/VelkEmblemMotifs.h"
#include "kit/emblems/VelkFlatDraw.h"

#include <QPainter>

using namespace VelkEmblemMotifs;
using namespace VelkFlatDraw;
using I = VelkAppIdentity;

namespace VelkEmblemArtworkProductivity {

// Paints the emblems of the productivity applications. draw() picks the case for an identity and
// builds it from shared motifs and a few shapes of its own, base first and marks after; it returns
// false for an identity without a case. The most detailed emblem has its own function here, where
// two sheets, text lines and a ticked circle are stacked in that order.
void drawVelkUDF(QPainter &p, const VelkEmblemTone &t) {
  fill(p, roundedRect(20, 26, 46, 54, 7), t.mid());
  // On white glass a slightly larger rectangle is cut out before the front sheet is drawn. It
  // reaches 1 past the sheet at the top and 2 on the other sides, so a clear rim parts it from the
  // sheet behind.
  if (t.isWhiteGlass) {
    fill(p, roundedRect(24, 19, 50, 60, 8), VelkFlatPaint::cutout(1));
  }
  fill(p, roundedRect(26, 20, 46, 57, 7), t.primary());
  fill(p, roundedRect(35, 30, 28, 4.5, 2.2), t.onPrimaryAccent());
  // The three text lines share a left edge and are 8 apart, getting shorter (32, 26, 18) and
  // weaker (0.84, 0.72, 0.6) downwards.
  fill(p, roundedRect(33, 40, 32, 3.6, 1.8), t.cutout(0.84));
  fill(p, roundedRect(33, 48, 26, 3.6, 1.8), t.cutout(0.72));
  fill(p, roundedRect(33, 56, 18, 3.6, 1.8), t.cutout(0.6));
  if (t.isWhiteGlass) {
    // Same centre as the circle below, (68, 67), with a radius of 14.5 against 12, which leaves a
    // rim of 2.5. It has to come after the sheet and its lines, since it cuts into them.
    fill(p, ellipse(53.5, 52.5, 29, 29), VelkFlatPaint::cutout(1));
  }
  fill(p, ellipse(56, 55, 24, 24), t.accent());
  stroke(p, polyline({{62.8, 67.2}, {66.6, 71}, {74, 63}}, false), t.cutout(1.0), 3.3);
}

// Nothing is painted before an identity is matched, so a false return leaves the painter
// untouched.
bool draw(VelkAppIdentity identity, QPainter &p, const VelkEmblemTone &t) {
  static constexpr qreal chart[] = {12, 22, 16, 30};
  static constexpr qreal ledger[] = {20, 14, 26};
  switch (identity.value()) {
  case I::velkNotes:
    sheet(p, t);
    lines(p, t, 5);
    break;
  case I::velkCalendar:
    tile(p, t);
    fill(p, roundedRect(22, 22, 56, 12, 6), t.cutout(0.6));
    grid(p, t, 3, 3);
    break;
  case I::velkSheets:
    tile(p, t);
    grid(p, t, 3, 4);
    break;
  case I::velkSlides:
    tile(p, t);
    fill(p, roundedRect(32, 34, 36, 24, 3), t.cutout(0.9));
    fill(p, roundedRect(44, 62, 12, 4, 2), t.cutout(0.7));
    break;
  case I::velkMail:
    tile(p, t);
    envelope(p, t);
    break;
  case I::velkTasks:
    tile(p, t);
    check(p, t);
    break;
  case I::velkPdf:
    backSheet(p, t);
    letter(p, t, 'A');
    break;
  case I::velkScan:
    tile(p, t);
    // Two opposite corners of a viewfinder, top left and bottom right, each drawn as one open line
    // through its corner point.
    stroke(p, polyline({{32, 44}, {32, 32}, {44, 32}}, false), t.cutout(1), 4);
    stroke(p, polyline({{56, 68}, {68, 68}, {68, 56}}, false), t.cutout(1), 4);
    stroke(p, polyline({{30, 50}, {70, 50}}, false), t.cutout(0.7), 3);
    break;
  case I::velkWriter:
    sheet(p, t);
    lines(p, t, 3);
    badge(p, t, '+');
    break;
  case I::velkFinance:
    disc(p, t);
    bars(p, t, chart);
    break;
  case I::velkInvoice:
    sheet(p, t);
    lines(p, t, 4);
    badge(p, t, '!');
    break;
  case I::velkContacts:
    tile(p, t);
    fill(p, ellipse(42, 30, 16, 16), t.cutout(1));
    // The radius is half the height, so the shoulders end in half circles. Head and shoulders are
    // both centred on x 50.
    fill(p, roundedRect(33, 50, 34, 18, 9), t.cutout(0.8));
    break;
  case I::velkFocus:
    disc(p, t);
    compass(p, t);
    break;
  case I::velkBoard:
    tile(p, t);
    grid(p, t, 2, 2);
    break;
  case I::velkMindmap:
    tile(p, t);
    rays(p, t, 6);
    break;
  case I::velkDiagram:
    tile(p, t);
    fill(p, roundedRect(32, 32, 14, 12, 3), t.cutout(1));
    fill(p, ellipse(54, 54, 14, 14), t.cutout(1));
    // The connector leaves the box at the middle of its right edge (46, 38) and meets the top of
    // the circle at (61, 54). Moving either shape means moving these points too.
    stroke(p, polyline({{46, 38}, {61, 38}, {61, 54}}, false), t.cutout(0.8), 3);
    break;
  case I::velkForms:
    sheet(p, t);
    for (int i = 0; i < 3; ++i) {
      // Rows start at y 32, 44 and 56; with a height of 7 that leaves gaps of 5.
      stroke(p, roundedRect(35, 32 + i * 12, 30, 7, 2), t.cutout(0.9), 2.2);
    }
    break;
  case I::velkBudget:
    disc(p, t);
    pie(p, t);
    break;
  case I::velkResume:
    sheet(p, t);
    fill(p, ellipse(35, 28, 12, 12), t.cutout(1));
    lines(p, t, 3);
    break;
  case I::velkJournal:
    tile(p, t);
    // A narrow strip near the left edge, drawn as the book's spine.
    fill(p, roundedRect(30, 22, 6, 56, 2), t.cutout(0.6));
    lines(p, t, 4);
    break;
  case I::velkClips:
    tile(p, t);
    fill(p, roundedRect(40, 26, 20, 8, 3), t.cutout(1));
    lines(p, t, 3);
    break;
  case I::velkDictionary:
    backSheet(p, t);
    letter(p, t, 'A');
    badge(p, t, '>');
    break;
  case I::velkTranslate:
    bubble(p, t);
    letter(p, t, 'T');
    break;
  case I::velkCompare:
    backSheet(p, t);
    stroke(p, polyline({{34, 40}, {60, 40}}, false), t.cutout(1), 3.4);
    stroke(p, polyline({{34, 56}, {60, 56}}, false), t.cutout(1), 3.4);
    break;
  case I::velkOcr:
    tile(p, t);
    letter(p, t, 'T');
    stroke(p, polyline({{30, 56}, {70, 56}}, false), t.cutout(0.6), 2.4);
    break;
  case I::velkSign:
    sheet(p, t);
    wave(p, t, 3);
    badge(p, t, 'v');
    break;
  case I::velkArchive:
    tile(p, t);
    bars(p, t, ledger);
    // Drawn after the bars, so the lid strip lies on top wherever they meet.
    fill(p, roundedRect(22, 22, 56, 10, 5), t.cutout(0.6));
    break;
  case I::velkMarkdown:
    tile(p, t);
    letter(p, t, 'M');
    break;
  case I::velkUDF:
    drawVelkUDF(p, t);
    break;
  case I::velkReader:
    backSheet(p, t);
    lines(p, t, 4);
    break;
  case I::velkPlanner:
    tile(p, t);
    clock(p, t);
    break;
  default:
    return false;
  }
  return true;
}

}
