// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/scan/UDFScanPageReader.h"

#include "base/UDFFileAccess.h"
#include "core/scan/UDFScanImportConstants.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>

#include <algorithm>
#include <cmath>

namespace {

// Pixels per metre of a page rendered at the PDF scale, so that the recognizer knows the
// resolution it works at.
constexpr double kPdfDotsPerMetre = 72.0 * UDFScanImportConstants::pdfRenderScale / 0.0254;

// Sides beyond this are treated as this, which the pixel cap always refuses.
constexpr int kHugeSide = 1'000'000'000;

// PDF readers find a PDF's header anywhere in its first kilobyte, after whatever a program put
// ahead of it.
constexpr qint64 kPdfHeaderReach = 1024;

// Whether the file holds a PDF, whatever its name says: pictures are told by their bytes, and so
// is a PDF.
bool holdsPdf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(kPdfHeaderReach).contains("%PDF-");
}

bool exceeds(QSize size, qint64 maxPixels) {
  return static_cast<double>(size.width()) * static_cast<double>(size.height()) > static_cast<double>(maxPixels);
}

// A rendered page is transparent where the page draws nothing; scans are read as paper.
QImage onWhite(const QImage &page) {
  QImage paper(page.size(), QImage::Format_ARGB32_Premultiplied);
  if (paper.isNull())
    return paper;
  paper.fill(Qt::white);
  QPainter painter(&paper);
  painter.drawImage(0, 0, page);
  painter.end();
  return paper;
}

}

struct UDFScanPageReader::State {
  qint64 maxPixels = 0;
  int count = 0; // pages or frames
  int index = 0; // the next one to visit
  std::unique_ptr<QPdfDocument> pdf;
  std::unique_ptr<QImageReader> image;

  std::optional<QImage> nextPdfPage() {
    while (index < count) {
      const int page = index++;
      const QSize size = pdfPixelSize(pdf->pagePointSize(page));
      if (exceeds(size, maxPixels))
        continue;
      const QImage rendered = pdf->render(page, size);
      if (rendered.isNull())
        continue;
      QImage paper = onWhite(rendered);
      if (paper.isNull())
        continue;
      paper.setDotsPerMeterX(qRound(kPdfDotsPerMetre));
      paper.setDotsPerMeterY(qRound(kPdfDotsPerMetre));
      return paper;
    }
    return std::nullopt;
  }

  std::optional<QImage> nextFrame() {
    while (index < count) {
      const int frame = index++;
      // Multi-page formats jump to a frame; animations move on by themselves after a read.
      if (frame > 0 && !image->jumpToImage(frame) && !image->supportsAnimation())
        continue;
      // The declared size is checked before decoding; a frame that declares none is still
      // bounded by the reader's allocation limit and checked once decoded.
      const QSize declared = image->size();
      if (declared.isValid() && exceeds(declared, maxPixels))
        continue;
      QImage decoded = image->read();
      if (decoded.isNull() || exceeds(decoded.size(), maxPixels))
        continue;
      return decoded;
    }
    return std::nullopt;
  }
};

UDFScanPageReader::UDFScanPageReader(std::unique_ptr<State> state) : m_state(std::move(state)) {}
UDFScanPageReader::UDFScanPageReader(UDFScanPageReader &&) noexcept = default;
UDFScanPageReader &UDFScanPageReader::operator=(UDFScanPageReader &&) noexcept = default;
UDFScanPageReader::~UDFScanPageReader() = default;

UDFResult<UDFScanPageReader, UDFScanImportError> UDFScanPageReader::open(const QString &path, qint64 maxPixels) {
  // The decoders say only that they could not decode; a file that cannot be read at all is
  // told apart, with the system's reason, before they try.
  if (const std::optional<QString> unreadable = UDFFileAccess::whyUnreadable(path)) {
    return UDFScanImportError{UDFScanImportErrc::sourceUnreadable, *unreadable};
  }
  auto state = std::make_unique<State>();
  state->maxPixels = maxPixels;
  if (holdsPdf(path)) {
    state->pdf = std::make_unique<QPdfDocument>();
    if (state->pdf->load(path) != QPdfDocument::Error::None || state->pdf->pageCount() <= 0)
      return UDFScanImportError{UDFScanImportErrc::pdfUnreadable, {}};
    state->count = state->pdf->pageCount();
  } else {
    state->image = std::make_unique<QImageReader>(path);
    if (!state->image->canRead())
      return UDFScanImportError{UDFScanImportErrc::imageSourceUnreadable, {}};
    // Formats that cannot count their frames hold a single image.
    state->count = std::max(1, state->image->imageCount());
  }
  return UDFScanPageReader(std::move(state));
}

std::optional<QImage> UDFScanPageReader::next() { return m_state->pdf ? m_state->nextPdfPage() : m_state->nextFrame(); }

int UDFScanPageReader::remaining() const { return m_state->count - m_state->index; }

QSize UDFScanPageReader::pdfPixelSize(QSizeF points) {
  const auto side = [](double pt) {
    const double px = std::round(pt * UDFScanImportConstants::pdfRenderScale);
    if (!std::isfinite(px) || px > kHugeSide)
      return kHugeSide;
    return std::max(1, static_cast<int>(px));
  };
  return QSize(side(points.width()), side(points.height()));
}
