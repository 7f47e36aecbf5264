// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFPrintJob.h"

#include "core/convert/pdf/UDFPDFJoin.h"
#include "core/convert/pdf/UDFPDFMeasurements.h"
#include "core/convert/pdf/UDFPDFPageLayout.h"
#include "core/convert/pdf/UDFPDFPaginator.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <algorithm>
#include <optional>

namespace {

// White space between the header and the body, and between the body and the footer.
constexpr double kZoneGapPt = 12.0;
// The body keeps at least this much of a page, however tall header and footer are.
constexpr double kMinimumBodyPt = 36.0;
// A measuring page of up to this many blocks gets by on the caller's bound alone.
constexpr long long kBlocksWithinTimeout = 1000;
// The page number that the measuring page sets in the footer: as wide as any real one.
constexpr int kSamplePageNumber = 8888;

int headerStartPage(const UDFDocument &document) {
  bool ok = false;
  const int page = document.header && document.header->startPage ? document.header->startPage->trimmed().toInt(&ok) : 1;
  return ok && page >= 1 ? page : 1;
}

UDFPrintPage::Frame frameOf(const UDFPageFormat &format) {
  const QMarginsF margins = UDFPDFPageLayout::margins(format);
  UDFPrintPage::Frame frame;
  frame.pageWidth = format.pageWidthPt();
  frame.pageHeight = format.pageHeightPt();
  frame.textLeft = margins.left();
  frame.textWidth = frame.pageWidth - margins.left() - margins.right();
  frame.headerTop = margins.top();
  frame.footerBottom = margins.bottom();
  return frame;
}

UDFPDFPaginator::Geometry geometryOf(const UDFPrintPage::Frame &frame, const UDFPDFMeasurements &measured,
                                     bool hasHeader, int headerFrom) {
  const double footer = measured.footerHeight > 0.0 ? measured.footerHeight + kZoneGapPt : 0.0;
  const double bottom = frame.pageHeight - frame.footerBottom - footer;
  UDFPDFPaginator::Geometry geometry;
  geometry.topWithoutHeader = frame.headerTop;
  geometry.heightWithoutHeader = std::max(bottom - geometry.topWithoutHeader, kMinimumBodyPt);
  geometry.topWithHeader = frame.headerTop + (hasHeader ? measured.headerHeight + kZoneGapPt : 0.0);
  geometry.heightWithHeader = std::max(bottom - geometry.topWithHeader, kMinimumBodyPt);
  geometry.headerFromPage = hasHeader ? headerFrom : 0;
  return geometry;
}

}

UDFPDFPrintJob::UDFPDFPrintJob(UDFDocument document, std::chrono::milliseconds timeout, QObject *parent)
    : QObject(parent), m_document(std::move(document)), m_timeout(timeout) {}

UDFPDFPrintJob::~UDFPDFPrintJob() = default;

int UDFPDFPrintJob::parallelPages() { return std::clamp(QThread::idealThreadCount() / 2, 1, 4); }

void UDFPDFPrintJob::start(std::function<void(Result)> completion) {
  m_completion = std::move(completion);
  m_content = UDFPrintPage::contentOf(m_document);
  m_frame = frameOf(m_document.pageFormat);
  m_measurer = std::make_unique<OffscreenPDFRenderer>();
  m_measurer->allowPageScript(UDFPrintPage::tabScript());
  // The engine reports no progress while it lays the whole body out at the end of the load, so
  // this one page is also allowed a millisecond for every block past the first thousand.
  const auto extraBlocks = static_cast<long long>(m_document.blocks.size()) - kBlocksWithinTimeout;
  const auto measuringTimeout = m_timeout + std::chrono::milliseconds(std::max(extraBlocks, 0LL));
  m_measurer->measure(UDFPrintPage::measuringPage(m_document, m_content, m_frame.textWidth, kSamplePageNumber),
                      UDFPrintPage::measureScript(), measuringTimeout, measuringTimeout,
                      [this](Result measured) { onMeasured(std::move(measured)); });
}

void UDFPDFPrintJob::onMeasured(Result measured) {
  if (!measured) {
    release(m_measurer);
    complete(std::move(measured));
    return;
  }
  std::optional<UDFPDFMeasurements> measurements = UDFPDFMeasurements::fromJson(*measured);
  if (!measurements) {
    release(m_measurer);
    complete(UDFConversionError::pdfRenderFailed(QStringLiteral("Sayfa ölçüleri okunamadı.")));
    return;
  }
  m_measurements = std::move(*measurements);
  const bool hasHeader = !m_content.header.isEmpty() && m_measurements.headerHeight > 0.0;
  m_sheets = UDFPDFPaginator::paginate(
      m_measurements, geometryOf(m_frame, m_measurements, hasHeader, headerStartPage(m_document)));
  QJsonArray cuts;
  for (const UDFPrintPage::Sheet &sheet : m_sheets) {
    if (sheet.lastIsHead) {
      cuts.append(QJsonArray{sheet.firstBlock + sheet.blockCount - 1, sheet.splitAt});
    }
  }
  if (cuts.isEmpty()) {
    release(m_measurer);
    onSplit(QByteArray("[]"));
    return;
  }
  const auto timeout = m_timeout + std::chrono::milliseconds(cuts.size());
  m_measurer->runScript(
      UDFPrintPage::splitScript(QString::fromUtf8(QJsonDocument(cuts).toJson(QJsonDocument::Compact))), timeout,
      [this](Result split) { onSplit(std::move(split)); });
}

void UDFPDFPrintJob::onSplit(Result split) {
  release(m_measurer);
  if (!split) {
    complete(std::move(split));
    return;
  }
  const QJsonArray halves = QJsonDocument::fromJson(*split).array();
  qsizetype next = 0;
  for (std::size_t i = 0; i < m_sheets.size(); ++i) {
    UDFPrintPage::Sheet &sheet = m_sheets[i];
    if (!sheet.lastIsHead) {
      continue;
    }
    const int block = sheet.firstBlock + sheet.blockCount - 1;
    const QJsonArray parts = halves.at(next++).toArray();
    UDFPrintPage::Sheet *following = i + 1 < m_sheets.size() ? &m_sheets[i + 1] : nullptr;
    if (parts.size() == 3 && following) {
      m_content.heads.insert(block, parts[0].toString());
      m_content.tails.insert(block, parts[1].toString());
      following->flowTop = parts[2].toDouble() - following->flowStart;
      continue;
    }
    // Not split after all: both pages show the whole paragraph, each through its own window.
    const UDFPDFMeasurements::Block &whole = m_measurements.blocks[static_cast<std::size_t>(block)];
    sheet.bodyHeight = std::min(sheet.bodyHeight, sheet.splitAt - sheet.flowStart);
    if (following) {
      following->flowTop = whole.top - whole.marginTop - following->flowStart;
    }
  }
  m_partCount = (m_sheets.size() + kSheetsPerPart - 1) / kSheetsPerPart;
  m_parts = QList<QByteArray>(static_cast<qsizetype>(m_partCount));
  launchParts();
}

void UDFPDFPrintJob::launchParts() {
  const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(parallelPages()), m_partCount);
  for (std::size_t worker = 0; worker < workers; ++worker) {
    auto printer = std::make_unique<OffscreenPDFRenderer>();
    printer->allowPageScript(UDFPrintPage::tabScript());
    m_printers.push_back(std::move(printer));
  }
  for (std::size_t worker = 0; worker < workers; ++worker) {
    printNextPart(worker);
  }
}

void UDFPDFPrintJob::printNextPart(std::size_t worker) {
  if (m_nextPart >= m_partCount) {
    return;
  }
  const std::size_t part = m_nextPart++;
  const auto first = m_sheets.begin() + static_cast<std::ptrdiff_t>(part * kSheetsPerPart);
  const auto last =
      m_sheets.begin() + static_cast<std::ptrdiff_t>(std::min(m_sheets.size(), (part + 1) * kSheetsPerPart));
  const std::vector<UDFPrintPage::Sheet> sheets(first, last);
  m_printers[worker]->print(
      UDFPrintPage::sheetsPage(m_document, m_content, m_frame, sheets, static_cast<int>(m_sheets.size())),
      UDFPDFPageLayout::sheetLayout(m_document.pageFormat), m_timeout,
      [this, worker, part](Result printed) { onPartPrinted(worker, part, std::move(printed)); });
}

void UDFPDFPrintJob::onPartPrinted(std::size_t worker, std::size_t part, Result printed) {
  if (!m_completion) {
    return;
  }
  if (!printed) {
    complete(std::move(printed));
    return;
  }
  m_parts[static_cast<qsizetype>(part)] = std::move(*printed);
  if (++m_printedParts == m_partCount) {
    complete(UDFPDFJoin::join(m_parts));
    return;
  }
  printNextPart(worker);
}

void UDFPDFPrintJob::complete(Result result) {
  // The first failure ends the job; parts still printing are dropped unheard.
  for (auto &printer : m_printers) {
    release(printer);
  }
  m_parts.clear();
  std::function<void(Result)> completion = std::exchange(m_completion, nullptr);
  if (completion) {
    completion(std::move(result));
  }
}

void UDFPDFPrintJob::release(std::unique_ptr<OffscreenPDFRenderer> &renderer) {
  // Deleted later, not here: this may run inside the renderer's own call. Abandoned first, so that
  // a result it still delivers before then cannot reach this job, which may be gone by then.
  if (renderer) {
    renderer->abandon();
    renderer.release()->deleteLater();
  }
}

UDFPDFPrintJob::Result UDFPDFPrintJob::runAndWait(UDFDocument document, std::chrono::milliseconds timeout) {
  std::optional<Result> outcome;
  QEventLoop loop;
  UDFPDFPrintJob job(std::move(document), timeout);
  job.start([&](Result result) {
    outcome.emplace(std::move(result));
    loop.quit();
  });
  if (!outcome) {
    loop.exec();
  }
  return std::move(*outcome);
}
