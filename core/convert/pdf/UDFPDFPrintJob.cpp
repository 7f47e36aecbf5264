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
#include <iterator>
#include <optional>
#include <utility>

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

// Deleted later, not here: this may run inside the renderer's own call. Abandoned first, so that a
// result it still delivers before then cannot reach the job, which may be gone by then.
void release(std::unique_ptr<OffscreenPDFRenderer> &renderer) {
  if (renderer) {
    renderer->abandon();
    renderer.release()->deleteLater();
  }
}

}

UDFPDFPrintJob::UDFPDFPrintJob(UDFDocument document, std::chrono::milliseconds timeout, int blocksPerChunk,
                               QObject *parent)
    : QObject(parent), m_document(std::move(document)), m_timeout(timeout), m_blocksPerChunk(blocksPerChunk) {}

UDFPDFPrintJob::~UDFPDFPrintJob() = default;

int UDFPDFPrintJob::parallelPages() {
  // Each engine page has a render process of its own; one thread is left to this process's main
  // thread, which serves them all.
  return std::clamp(QThread::idealThreadCount() - 1, 1, 6);
}

int UDFPDFPrintJob::chunkSize() const {
  if (m_blocksPerChunk > 0) {
    return m_blocksPerChunk;
  }
  const auto blocks = static_cast<int>(m_document.blocks.size());
  const int pages = parallelPages();
  return std::max((blocks + pages - 1) / pages, kMinBlocksPerChunk);
}

void UDFPDFPrintJob::start(std::function<void(Result)> completion) {
  m_completion = std::move(completion);
  m_content = UDFPrintPage::contentOf(m_document);
  m_frame = frameOf(m_document.pageFormat);
  m_chunks = UDFPDFMeasuringChunks::cut(m_document.blocks, chunkSize());
  m_chunkMeasurements.resize(m_chunks.size());
  m_pending = m_chunks.size();
  for (std::size_t i = 0; i < m_chunks.size(); ++i) {
    const UDFPDFMeasuringChunks::Chunk &chunk = m_chunks[i];
    auto measurer = std::make_unique<OffscreenPDFRenderer>();
    measurer->allowPageScript(UDFPrintPage::tabScript());
    // The engine reports no progress while it lays the whole chunk out at the end of the load, so
    // its page is also allowed a millisecond for every block past the first thousand.
    const long long extraBlocks = chunk.endBlock - chunk.pageFirstBlock() - kBlocksWithinTimeout;
    const auto measuringTimeout = m_timeout + std::chrono::milliseconds(std::max(extraBlocks, 0LL));
    measurer->measure(UDFPrintPage::measuringPage(m_document, m_content, chunk.pageFirstBlock(), chunk.endBlock,
                                                  m_frame.textWidth, kSamplePageNumber),
                      UDFPrintPage::measureScript(), measuringTimeout, measuringTimeout,
                      [this, i](Result measured) { onChunkMeasured(i, std::move(measured)); });
    m_measurers.push_back(std::move(measurer));
  }
  startPrinters();
}

void UDFPDFPrintJob::startPrinters() {
  if (m_document.blocks.size() < static_cast<std::size_t>(kMinBlocksToStartPrinters)) {
    return;
  }
  // An empty sheets page: enough for the engine to start the process and read the stylesheet.
  const QString page = UDFPrintPage::sheetsPage(m_document, m_content, m_frame, {}, 1);
  while (m_printers.size() < static_cast<std::size_t>(parallelPages())) {
    const std::size_t printer = m_printers.size();
    auto renderer = std::make_unique<OffscreenPDFRenderer>();
    renderer->allowPageScript(UDFPrintPage::tabScript());
    renderer->preload(page, m_timeout,
                      [this, printer](Result started) { onPrinterStarted(printer, std::move(started)); });
    m_printers.push_back(std::move(renderer));
    m_ready.push_back(false);
  }
}

void UDFPDFPrintJob::onPrinterStarted(std::size_t printer, Result started) {
  if (!started) {
    complete(std::move(started));
    return;
  }
  m_ready[printer] = true;
  if (m_printing) {
    printNextPart(printer);
  }
}

void UDFPDFPrintJob::onChunkMeasured(std::size_t chunk, Result measured) {
  if (!measured) {
    complete(std::move(measured));
    return;
  }
  std::optional<UDFPDFMeasurements> measurements = UDFPDFMeasurements::fromJson(*measured);
  if (!measurements) {
    complete(UDFConversionError::pdfRenderFailed(QStringLiteral("Sayfa ölçüleri okunamadı.")));
    return;
  }
  m_chunkMeasurements[chunk] = std::move(*measurements);
  if (--m_pending == 0) {
    paginate();
  }
}

void UDFPDFPrintJob::paginate() {
  std::optional<UDFPDFMeasuringChunks::Merged> merged = UDFPDFMeasuringChunks::merge(m_chunks, m_chunkMeasurements);
  m_chunkMeasurements.clear();
  if (!merged) {
    complete(UDFConversionError::pdfRenderFailed(QStringLiteral("Sayfa ölçüleri okunamadı.")));
    return;
  }
  m_measurements = std::move(merged->measurements);
  m_chunkOffsets = std::move(merged->offsets);
  const bool hasHeader = !m_content.header.isEmpty() && m_measurements.headerHeight > 0.0;
  m_sheets = UDFPDFPaginator::paginate(
      m_measurements, geometryOf(m_frame, m_measurements, hasHeader, headerStartPage(m_document)));

  // Each split paragraph is cut in the page of the chunk that holds it, in that page's flow.
  m_chunkCuts.assign(m_chunks.size(), {});
  std::vector<QJsonArray> cuts(m_chunks.size());
  for (std::size_t i = 0; i < m_sheets.size(); ++i) {
    const UDFPrintPage::Sheet &sheet = m_sheets[i];
    if (!sheet.lastIsHead) {
      continue;
    }
    const int block = sheet.firstBlock + sheet.blockCount - 1;
    const auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), block,
                                        [](int b, const UDFPDFMeasuringChunks::Chunk &c) { return b < c.firstBlock; });
    const auto chunk = static_cast<std::size_t>(std::distance(m_chunks.begin(), after) - 1);
    m_chunkCuts[chunk].push_back(i);
    cuts[chunk].append(QJsonArray{block - m_chunks[chunk].pageFirstBlock(), sheet.splitAt - m_chunkOffsets[chunk]});
  }
  m_chunkHalves.assign(m_chunks.size(), {});
  m_pending = 0;
  for (std::size_t chunk = 0; chunk < m_chunks.size(); ++chunk) {
    if (cuts[chunk].isEmpty()) {
      continue;
    }
    ++m_pending;
    const auto timeout = m_timeout + std::chrono::milliseconds(cuts[chunk].size());
    m_measurers[chunk]->runScript(
        UDFPrintPage::splitScript(QString::fromUtf8(QJsonDocument(cuts[chunk]).toJson(QJsonDocument::Compact))),
        timeout, [this, chunk](Result split) { onChunkSplit(chunk, std::move(split)); });
  }
  if (m_pending == 0) {
    applySplits();
  }
}

void UDFPDFPrintJob::onChunkSplit(std::size_t chunk, Result split) {
  if (!split) {
    complete(std::move(split));
    return;
  }
  m_chunkHalves[chunk] = QJsonDocument::fromJson(*split).array();
  if (--m_pending == 0) {
    applySplits();
  }
}

void UDFPDFPrintJob::applySplits() {
  for (std::size_t chunk = 0; chunk < m_chunks.size(); ++chunk) {
    const QJsonArray &halves = m_chunkHalves[chunk];
    for (std::size_t n = 0; n < m_chunkCuts[chunk].size(); ++n) {
      const std::size_t i = m_chunkCuts[chunk][n];
      UDFPrintPage::Sheet &sheet = m_sheets[i];
      const int block = sheet.firstBlock + sheet.blockCount - 1;
      const QJsonArray parts = halves.at(static_cast<qsizetype>(n)).toArray();
      UDFPrintPage::Sheet *following = i + 1 < m_sheets.size() ? &m_sheets[i + 1] : nullptr;
      if (parts.size() == 3 && following) {
        m_content.heads.insert(block, parts[0].toString());
        m_content.tails.insert(block, parts[1].toString());
        following->flowTop = parts[2].toDouble() + m_chunkOffsets[chunk] - following->flowStart;
        continue;
      }
      // Not split after all: both pages show the whole paragraph, each through its own window.
      const UDFPDFMeasurements::Block &whole = m_measurements.blocks[static_cast<std::size_t>(block)];
      sheet.bodyHeight = std::min(sheet.bodyHeight, sheet.splitAt - sheet.flowStart);
      if (following) {
        following->flowTop = whole.top - whole.marginTop - following->flowStart;
      }
    }
  }
  launchParts();
}

void UDFPDFPrintJob::launchParts() {
  // As many parts as engine pages, unless parts would grow past their bound.
  const auto pages = static_cast<std::size_t>(parallelPages());
  m_sheetsPerPart = std::clamp<std::size_t>((m_sheets.size() + pages - 1) / pages, 1, kMaxSheetsPerPart);
  m_partCount = (m_sheets.size() + m_sheetsPerPart - 1) / m_sheetsPerPart;
  m_parts = QList<QByteArray>(static_cast<qsizetype>(m_partCount));
  const std::size_t workers = std::min(pages, m_partCount);
  // A measuring page is not reused for printing once it held a long body: the engine takes seconds
  // to let go of that page at the second load after it. A short one prints in its render process.
  if (m_printers.empty()) {
    m_printers.push_back(std::move(m_measurers.front()));
    m_ready.push_back(true);
  }
  for (auto &measurer : m_measurers) {
    release(measurer);
  }
  m_measurers.clear();
  while (m_printers.size() > workers) {
    release(m_printers.back());
    m_printers.pop_back();
    m_ready.pop_back();
  }
  while (m_printers.size() < workers) {
    auto printer = std::make_unique<OffscreenPDFRenderer>();
    printer->allowPageScript(UDFPrintPage::tabScript());
    m_printers.push_back(std::move(printer));
    m_ready.push_back(true);
  }
  m_printedSheets.assign(workers, 0);
  m_printing = true;
  for (std::size_t worker = 0; worker < workers; ++worker) {
    if (m_ready[worker]) {
      printNextPart(worker);
    }
  }
}

void UDFPDFPrintJob::printNextPart(std::size_t worker) {
  if (m_nextPart >= m_partCount) {
    return;
  }
  const std::size_t part = m_nextPart++;
  const auto first = m_sheets.begin() + static_cast<std::ptrdiff_t>(part * m_sheetsPerPart);
  const auto last =
      m_sheets.begin() + static_cast<std::ptrdiff_t>(std::min(m_sheets.size(), (part + 1) * m_sheetsPerPart));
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
  m_printedSheets[worker] += std::min(m_sheetsPerPart, m_sheets.size() - part * m_sheetsPerPart);
  if (m_printedSheets[worker] >= kSheetsPerProcess && m_nextPart < m_partCount) {
    release(m_printers[worker]);
    m_printers[worker] = std::make_unique<OffscreenPDFRenderer>();
    m_printers[worker]->allowPageScript(UDFPrintPage::tabScript());
    m_printedSheets[worker] = 0;
  }
  printNextPart(worker);
}

void UDFPDFPrintJob::complete(Result result) {
  // The first failure ends the job; pages still at work are dropped unheard.
  releaseAll();
  m_parts.clear();
  std::function<void(Result)> completion = std::exchange(m_completion, nullptr);
  if (completion) {
    completion(std::move(result));
  }
}

void UDFPDFPrintJob::releaseAll() {
  for (auto &renderer : m_measurers) {
    release(renderer);
  }
  for (auto &renderer : m_printers) {
    release(renderer);
  }
  m_measurers.clear();
  m_printers.clear();
  m_ready.clear();
}

UDFPDFPrintJob::Result UDFPDFPrintJob::runAndWait(UDFDocument document, std::chrono::milliseconds timeout,
                                                  int blocksPerChunk) {
  std::optional<Result> outcome;
  QEventLoop loop;
  UDFPDFPrintJob job(std::move(document), timeout, blocksPerChunk);
  job.start([&](Result result) {
    outcome.emplace(std::move(result));
    loop.quit();
  });
  if (!outcome) {
    loop.exec();
  }
  return std::move(*outcome);
}
