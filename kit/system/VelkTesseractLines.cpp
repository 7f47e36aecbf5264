// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkTesseractLines.h"

#include "base/UDFTesseractThreadScope.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>

namespace {

// Runs Tesseract once over a grey image and collects its text lines with boxes and confidences.
// Each call creates its own Engine, so no recogniser state passes from one call to the next. The
// order of a run is fixed: Init loads the models, the image is set, Recognize runs, and only then
// can the lines be read through the iterator.
struct Engine {
  // First: in place before Init, until after End.
  UDFTesseractThreadScope threadScope;
  tesseract::TessBaseAPI api;
  ~Engine() { api.End(); }
};

// Below this height an image is enlarged for the accurate level.
constexpr int smallImageHeight = 1200;

VelkVisionError failed(VelkVisionError::Code code, const QString &message) { return {code, message}; }

// Tesseract's pixel box (origin top left) in normalised coordinates with the origin at the
// lower left.
QRectF normalisedBox(int left, int top, int right, int bottom, const QSize &size) {
  // The y axis is flipped, so y is the line's lower edge. In a 200 x 100 image the box 20, 10,
  // 120, 30 becomes x 0.1, y 1 - 0.3 = 0.7, width 0.5, height 0.2.
  const double w = size.width();
  const double h = size.height();
  return {left / w, 1.0 - bottom / h, (right - left) / w, (bottom - top) / h};
}

}

namespace VelkTesseractLines {

std::variant<VelkOCRResult, VelkVisionError> recognize(const QImage &grey, const QByteArray &models, bool enlarge) {
  // 800 x 600 becomes 1600 x 1200, while a height of 1200 stays as it is.
  const QImage image = enlarge && grey.height() < smallImageHeight
                           ? grey.scaled(grey.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           : grey;
  auto engine = std::make_unique<Engine>();
  engine->api.SetVariable("debug_file", "/dev/null");
  if (engine->api.Init(nullptr, models.constData(), tesseract::OEM_LSTM_ONLY) != 0) {
    return failed(VelkVisionError::noLanguageModel,
                  QStringLiteral("Could not load the text recognition models ") + QString::fromLatin1(models) + QLatin1Char('.'));
  }
  engine->api.SetPageSegMode(tesseract::PSM_AUTO);
  // One byte per pixel, so the image must be 8-bit. The row length is passed separately because
  // QImage pads its rows.
  engine->api.SetImage(image.constBits(), image.width(), image.height(), 1, static_cast<int>(image.bytesPerLine()));
  if (engine->api.Recognize(nullptr) != 0) {
    return failed(VelkVisionError::recognitionFailed, QStringLiteral("Text recognition failed."));
  }
  VelkOCRResult result;
  // The caller owns the iterator. Declared after the engine, it is destroyed before it.
  std::unique_ptr<tesseract::ResultIterator> it(engine->api.GetIterator());
  // A picture without text is a success with no lines, not an error.
  if (!it || it->Empty(tesseract::RIL_TEXTLINE)) {
    return result;
  }
  do {
    std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
    const QString line = text ? QString::fromUtf8(text.get()).trimmed() : QString();
    int left = 0, top = 0, right = 0, bottom = 0;
    // In a do-while loop, continue still evaluates the condition, so Next moves on past a skipped
    // line.
    if (line.isEmpty() || !it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) {
      continue;
    }
    // Tesseract reports percent: 87 becomes 0.87.
    const float confidence = std::clamp(it->Confidence(tesseract::RIL_TEXTLINE) / 100.0F, 0.0F, 1.0F);
    // The box is divided by the size of the image that was recognised, enlarged or not, so the
    // fractions also fit the caller's image.
    result.lines.append({line, normalisedBox(left, top, right, bottom, image.size()), confidence});
  } while (it->Next(tesseract::RIL_TEXTLINE));
  return result;
}

}
