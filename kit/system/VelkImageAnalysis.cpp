// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkImageAnalysis.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

namespace VelkImageAnalysis {

namespace {

// Describes an image's look and measures the shift between two images, both from grey pixels on
// white. A feature print squeezes the image to a fixed square and joins 256 thumbnail values and
// 128 edge values, each part normalised by itself. The offset search builds a pyramid of halved
// copies of both images, searches the smallest pair widely and corrects the doubled result on each
// finer pair. No state is kept between calls.
constexpr int printSide = 32;
// Has to divide printSide evenly: 32 / 16 gives blocks of 2 x 2 pixels. With a remainder the last
// block in thumbnail would reach past the image.
constexpr int thumbnailSide = 16;
constexpr int cellsPerSide = 4;
constexpr int directionBins = 8;
// The pyramid's finest level: larger images are measured at this size, which is precise
// enough for aligning captures and keeps the search cheap.
constexpr int finestSide = 256;
constexpr int coarsestSide = 32;
constexpr int refineRadius = 2;
constexpr double minimumOverlap = 0.25;

void normalise(std::vector<float> &values) {
  double length = 0;
  for (float v : values) {
    length += double(v) * v;
  }
  length = std::sqrt(length);
  for (float &v : values) {
    // A flat image has length 0 and becomes all zeros instead of being divided by zero.
    v = length > 1e-9 ? static_cast<float>(v / length) : 0.0F;
  }
}

std::vector<float> thumbnail(const QImage &grey) {
  std::vector<float> values;
  const int step = printSide / thumbnailSide;
  for (int y = 0; y < printSide; y += step) {
    for (int x = 0; x < printSide; x += step) {
      float sum = 0;
      for (int dy = 0; dy < step; ++dy) {
        for (int dx = 0; dx < step; ++dx) {
          sum += grey.constScanLine(y + dy)[x + dx];
        }
      }
      values.push_back(sum / (step * step));
    }
  }
  // Subtracting the mean cancels brightness, and normalising then cancels contrast: 10, 20 and 20,
  // 40 become -5, 5 and -10, 10, and both end as about -0.71, 0.71.
  const float mean = std::accumulate(values.begin(), values.end(), 0.0F) / static_cast<float>(values.size());
  for (float &v : values) {
    v -= mean;
  }
  normalise(values);
  return values;
}

std::vector<float> edgeDirections(const QImage &grey) {
  std::vector<float> bins(cellsPerSide * cellsPerSide * directionBins, 0.0F);
  const int cell = printSide / cellsPerSide;
  // The outermost pixels are left out because each gradient needs a neighbour on both sides.
  for (int y = 1; y < printSide - 1; ++y) {
    for (int x = 1; x < printSide - 1; ++x) {
      const float gx = float(grey.constScanLine(y)[x + 1]) - grey.constScanLine(y)[x - 1];
      const float gy = float(grey.constScanLine(y + 1)[x]) - grey.constScanLine(y - 1)[x];
      const float magnitude = std::hypot(gx, gy);
      if (magnitude <= 0) {
        continue;
      }
      // atan2 gives -pi to pi, moved here to 0 to 2 pi. A gradient pointing right lands at pi, so
      // in bin 4; one pointing left reaches 2 pi and would be bin 8, which the minimum brings back
      // to 7.
      const double angle = std::atan2(gy, gx) + std::numbers::pi;
      const int bin = std::min(directionBins - 1, static_cast<int>(angle / (2 * std::numbers::pi) * directionBins));
      // Pixel (17, 9) lies in cell column 2 of row 1, so its bins start at (1 * 4 + 2) * 8 = 48.
      // Adding the magnitude lets strong edges count for more than faint ones.
      bins[((y / cell) * cellsPerSide + x / cell) * directionBins + bin] += magnitude;
    }
  }
  normalise(bins);
  return bins;
}

// Grey levels of one pyramid level, row by row.
struct Level {
  int width = 0;
  int height = 0;
  std::vector<float> pixels;
  float at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Level levelOf(const QImage &grey) {
  Level level{grey.width(), grey.height(), {}};
  level.pixels.reserve(static_cast<size_t>(level.width) * level.height);
  for (int y = 0; y < level.height; ++y) {
    // Copied line by line because QImage pads its lines to a multiple of four bytes.
    const uchar *line = grey.constScanLine(y);
    level.pixels.insert(level.pixels.end(), line, line + level.width);
  }
  return level;
}

// Mean absolute difference of from(p) and to(p + d) over their overlap; infinity when the
// overlap is too small to judge.
double difference(const Level &from, const Level &to, int dx, int dy) {
  // The bounds keep both p and p + d inside their images. With both widths 10, dx = 3 leaves x
  // from 0 to 6 and dx = -3 leaves 3 to 9.
  const int x0 = std::max(0, -dx);
  const int y0 = std::max(0, -dy);
  const int x1 = std::min(from.width, to.width - dx);
  const int y1 = std::min(from.height, to.height - dy);
  const double area = double(x1 - x0) * (y1 - y0);
  // Without a minimum, a sliver of a few matching pixels could beat the true shift. Exactly a
  // quarter still counts: 32 x 32 images shifted by (16, 16) overlap in 256 of 1024 pixels.
  if (x1 <= x0 || y1 <= y0 || area < minimumOverlap * from.width * from.height) {
    return std::numeric_limits<double>::infinity();
  }
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      sum += std::abs(from.at(x, y) - to.at(x + dx, y + dy));
    }
  }
  return sum / area;
}

// The best shift within `radius` of `centre`, preferring the shift closest to no shift on ties.
QPoint bestShift(const Level &from, const Level &to, QPoint centre, QPoint radius) {
  QPoint best = centre;
  double bestDifference = difference(from, to, centre.x(), centre.y());
  int bestLength = std::abs(centre.x()) + std::abs(centre.y());
  for (int dy = centre.y() - radius.y(); dy <= centre.y() + radius.y(); ++dy) {
    for (int dx = centre.x() - radius.x(); dx <= centre.x() + radius.x(); ++dx) {
      const double d = difference(from, to, dx, dy);
      const int length = std::abs(dx) + std::abs(dy);
      // Differences within 1e-9 count as ties, so rounding noise cannot pick a longer shift. When
      // the centre itself is infinite, the first finite candidate replaces it, while infinite ones
      // fail both tests.
      if (d < bestDifference - 1e-9 || (std::abs(d - bestDifference) <= 1e-9 && length < bestLength)) {
        best = QPoint(dx, dy);
        bestDifference = d;
        bestLength = length;
      }
    }
  }
  return best;
}

QImage scaledBy(const QImage &grey, double factor) {
  // At least one pixel each way, since a thin image would otherwise round to nothing: 1000 x 1 at
  // 0.256 gives 256 x 1.
  const QSize size(std::max(1, static_cast<int>(std::lround(grey.width() * factor))),
                   std::max(1, static_cast<int>(std::lround(grey.height() * factor))));
  return grey.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}

QImage greyOnWhite(const QImage &image) {
  if (!image.hasAlphaChannel()) {
    return image.convertToFormat(QImage::Format_Grayscale8);
  }
  QImage paper(image.size(), QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  painter.drawImage(0, 0, image);
  painter.end();
  return paper.convertToFormat(QImage::Format_Grayscale8);
}

std::optional<VelkFeaturePrint> featurePrint(const QImage &image) {
  if (image.isNull() || image.width() < 1 || image.height() < 1) {
    return std::nullopt;
  }
  const QImage grey = greyOnWhite(image).scaled(printSide, printSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (grey.isNull()) {
    return std::nullopt;
  }
  VelkFeaturePrint print;
  for (float v : thumbnail(grey)) {
    print.values.append(v);
  }
  for (float v : edgeDirections(grey)) {
    print.values.append(v);
  }
  return print;
}

QPointF translationalOffset(const QImage &from, const QImage &to) {
  const int largest = std::max({from.width(), from.height(), to.width(), to.height()});
  // One factor for both images keeps the shift in a single unit. With a largest side of 1024 it is
  // 0.25, and a shift of 10 found at that size is returned as 40.
  const double scale = largest > finestSide ? double(finestSide) / largest : 1.0;
  QImage fromGrey = scaledBy(greyOnWhite(from), scale);
  QImage toGrey = scaledBy(greyOnWhite(to), scale);
  std::vector<std::pair<Level, Level>> pyramid{{levelOf(fromGrey), levelOf(toGrey)}};
  // Images of 256 x 144 are halved to 128 x 72, 64 x 36 and 32 x 18, giving four levels. The short
  // side is checked too, so a narrow strip keeps enough pixels to compare.
  while (std::max(fromGrey.width(), fromGrey.height()) > coarsestSide && std::min(fromGrey.width(), fromGrey.height()) > 8) {
    fromGrey = scaledBy(fromGrey, 0.5);
    toGrey = scaledBy(toGrey, 0.5);
    pyramid.emplace_back(levelOf(fromGrey), levelOf(toGrey));
  }
  // The coarsest level is searched whole (up to half the image either way), each finer level
  // only around the doubled estimate.
  const Level &coarseFrom = pyramid.back().first;
  QPoint shift = bestShift(coarseFrom, pyramid.back().second, QPoint(0, 0), QPoint(coarseFrom.width / 2, coarseFrom.height / 2));
  // Starts one above the coarsest level, which is already searched. A shift of 5 there becomes 10
  // here and is searched from 8 to 12, which makes up for the coarser level's rounding.
  for (auto level = std::next(pyramid.rbegin()); level != pyramid.rend(); ++level) {
    shift = bestShift(level->first, level->second, shift * 2, QPoint(refineRadius, refineRadius));
  }
  return QPointF(shift.x() / scale, shift.y() / scale);
}

}
