// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/scan/UDFTextRecognizer.h"

#include "base/UDFTesseractThreadScope.h"
#include "core/scan/UDFScanImportConstants.h"

#include <QPainter>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <cmath>

namespace {

// Reads text lines from page images with one Tesseract engine. Creation loads the models once;
// each page is then turned to grey, recognised and walked line by line, and the engine's page data
// is cleared before the next. Failures come back as a result with a message, not as exceptions.
UDFScanImportError failure(const char *what) {
  return UDFScanImportError{UDFScanImportErrc::recognitionFailed, QString::fromUtf8(what)};
}

// Grey pixels on white paper: transparency would otherwise read as black.
QImage greyOnWhite(const QImage &page) {
  // An opaque page needs no white sheet beneath it and is converted directly.
  if (!page.hasAlphaChannel())
    return page.convertToFormat(QImage::Format_Grayscale8);
  QImage paper(page.size(), QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  painter.drawImage(0, 0, page);
  painter.end();
  return paper.convertToFormat(QImage::Format_Grayscale8);
}

}

struct UDFTextRecognizer::Engine {
  // First: in place before Init, until after End.
  UDFTesseractThreadScope threadScope;
  tesseract::TessBaseAPI api;
  // A destructor's body runs before the members are destroyed, so End is called while the thread
  // scope still stands.
  ~Engine() { api.End(); }
};

// These members are defined here, not in the header, because a unique_ptr can only destroy Engine
// where that type is complete.
UDFTextRecognizer::UDFTextRecognizer(std::unique_ptr<Engine> engine) : m_engine(std::move(engine)) {}
UDFTextRecognizer::UDFTextRecognizer(UDFTextRecognizer &&) noexcept = default;
UDFTextRecognizer &UDFTextRecognizer::operator=(UDFTextRecognizer &&) noexcept = default;
UDFTextRecognizer::~UDFTextRecognizer() = default;

UDFResult<UDFTextRecognizer, UDFScanImportError> UDFTextRecognizer::create() {
  auto engine = std::make_unique<Engine>();
  // Tesseract's progress chatter goes nowhere; failures are reported through results.
  engine->api.SetVariable("debug_file", "/dev/null");
  // Without a data path Tesseract looks for its models in its own default place. A result other
  // than 0 means failure, and the engine is freed on return.
  if (engine->api.Init(nullptr, UDFScanImportConstants::recognitionLanguages, tesseract::OEM_LSTM_ONLY) != 0)
    return failure("Metin tanıma başlatılamadı: Türkçe ve İngilizce dil verisi yüklenemedi.");
  engine->api.SetPageSegMode(tesseract::PSM_AUTO);
  return UDFTextRecognizer(std::move(engine));
}

UDFResult<QStringList, UDFScanImportError> UDFTextRecognizer::recognizeLines(const QImage &page) {
  const QImage grey = greyOnWhite(page);
  if (grey.isNull())
    return failure("Metin tanıma başarısız oldu: sayfa görüntüsü hazırlanamadı.");
  tesseract::TessBaseAPI &api = m_engine->api;
  // One byte per pixel. The row length is passed separately because Qt pads rows to four bytes: a
  // row 1001 pixels wide takes 1004.
  api.SetImage(grey.constBits(), grey.width(), grey.height(), 1, static_cast<int>(grey.bytesPerLine()));
  // Files without a resolution report Qt's 96 dpi default; below 70 Tesseract guesses.
  const int dpi = static_cast<int>(std::lround(grey.dotsPerMeterX() * 0.0254));
  if (dpi >= 70)
    api.SetSourceResolution(dpi);
  if (api.Recognize(nullptr) != 0) {
    // Drops the failed page's data, so the engine can be given another page.
    api.Clear();
    return failure("Metin tanıma başarısız oldu: sayfa işlenemedi.");
  }
  QStringList lines;
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  // The loop reads before it advances, so an empty result has to be ruled out first.
  if (it && !it->Empty(tesseract::RIL_TEXTLINE)) {
    do {
      // Tesseract hands over an array made with new[], which the caller must delete.
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
      const QString line = text ? QString::fromUtf8(text.get()).trimmed() : QString();
      if (!line.isEmpty())
        lines.append(line);
    } while (it->Next(tesseract::RIL_TEXTLINE));
  }
  // Only now, since the iterator reads the engine's results; the lines are already copied.
  api.Clear();
  return lines;
}
