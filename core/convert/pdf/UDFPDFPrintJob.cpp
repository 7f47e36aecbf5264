// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFPrintJob.h"

#include "core/convert/pdf/UDFPDFJoin.h"
#include "core/convert/pdf/UDFPDFMeasurements.h"
#include "core/convert/pdf/UDFPDFPageLayout.h"
#include "core/convert/pdf/UDFPDFPaginator.h"

#include "core/common/UDFFutures.h"
#include "core/common/UDFWorkerRelease.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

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


// Each split paragraph is cut in the page of the chunk that holds it, in that page's flow: per
// chunk, the sheets whose last paragraph it splits and the script that splits them there.
void findCuts(const std::vector<UDFPDFMeasuringChunks::Chunk> &chunks, const std::vector<double> &offsets,
              const std::vector<UDFPrintPage::Sheet> &sheets, std::vector<std::vector<std::size_t>> &chunkCuts,
              std::vector<QString> &splitScripts) {
  chunkCuts.assign(chunks.size(), {});
  std::vector<QJsonArray> cuts(chunks.size());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const UDFPrintPage::Sheet &sheet = sheets[i];
    if (!sheet.lastIsHead) {
      continue;
    }
    const int block = sheet.firstBlock + sheet.blockCount - 1;
    const auto after = std::upper_bound(chunks.begin(), chunks.end(), block,
                                        [](int b, const UDFPDFMeasuringChunks::Chunk &c) { return b < c.firstBlock; });
    const auto chunk = static_cast<std::size_t>(std::distance(chunks.begin(), after) - 1);
    chunkCuts[chunk].push_back(i);
    cuts[chunk].append(QJsonArray{block - chunks[chunk].pageFirstBlock(), sheet.splitAt - offsets[chunk]});
  }
  splitScripts.assign(chunks.size(), {});
  for (std::size_t chunk = 0; chunk < chunks.size(); ++chunk) {
    if (!cuts[chunk].isEmpty()) {
      splitScripts[chunk] =
          UDFPrintPage::splitScript(QString::fromUtf8(QJsonDocument(cuts[chunk]).toJson(QJsonDocument::Compact)));
    }
  }
}

}

struct UDFPDFPrintJob::Opening {
  UDFPrintPage::Content content;
  UDFPrintPage::Frame frame;
  std::vector<UDFPDFMeasuringChunks::Chunk> chunks;
  // The sheets page the printers load while the body is measured; nothing for a short body.
  std::optional<UDFPDFServedPage> printerPage;
};

struct UDFPDFPrintJob::Layout {
  // Nothing when a chunk's answer cannot be read or the chunks do not fit together.
  std::optional<UDFPDFMeasurements> measurements;
  std::vector<double> chunkOffsets;
  std::vector<UDFPrintPage::Sheet> sheets;
  std::vector<std::vector<std::size_t>> chunkCuts;
  // Per chunk: the script that splits its paragraphs between pages ("" when none is split there).
  std::vector<QString> splitScripts;
};

UDFPDFPrintJob::UDFPDFPrintJob(std::shared_ptr<const UDFDocument> document, std::chrono::milliseconds timeout,
                               int blocksPerChunk, QObject *parent)
    : QObject(parent), m_document(std::move(document)), m_timeout(timeout), m_blocksPerChunk(blocksPerChunk) {}

UDFPDFPrintJob::~UDFPDFPrintJob() {
  releaseLayout();
  // The document too, when the job holds it last (its tab was closed while it printed).
  UDFWorkerRelease::release(std::move(m_document));
}

int UDFPDFPrintJob::parallelPages() {
  // Each engine page has a render process of its own; one thread is left to this process's main
  // thread, which serves them all.
  return std::clamp(QThread::idealThreadCount() - 1, 1, 6);
}

int UDFPDFPrintJob::chunkSize() const {
  if (m_blocksPerChunk > 0) {
    return m_blocksPerChunk;
  }
  const auto blocks = static_cast<int>(m_document->blocks.size());
  const int pages = parallelPages();
  return std::max((blocks + pages - 1) / pages, kMinBlocksPerChunk);
}

void UDFPDFPrintJob::start(std::function<void(Result)> completion) {
  m_completion = std::move(completion);
  const bool startsPrinters = m_document->blocks.size() >= static_cast<std::size_t>(kMinBlocksToStartPrinters);
  QFuture<Opening> opening =
      QtConcurrent::run([document = m_document, chunkSize = chunkSize(), startsPrinters]() -> Opening {
        Opening opened{UDFPrintPage::contentOf(*document), frameOf(document->pageFormat),
                       UDFPDFMeasuringChunks::cut(document->blocks, chunkSize), std::nullopt};
        if (startsPrinters) {
          // An empty sheets page: enough for the engine to start the process and read the stylesheet.
          opened.printerPage = UDFPDFServedPage::of(
              UDFPrintPage::sheetsPage(*document, opened.content, opened.frame, {}, 1), UDFPrintPage::tabScript());
        }
        return opened;
      });
  UDFFutures::whenFinished(this, std::move(opening), [this](Opening opened) { onOpened(std::move(opened)); });
}

void UDFPDFPrintJob::onOpened(Opening opening) {
  m_content = std::move(opening.content);
  m_frame = opening.frame;
  m_chunks = std::move(opening.chunks);
  m_chunkAnswers.resize(m_chunks.size());
  m_measurers.resize(m_chunks.size());
  m_pending = m_chunks.size();
  // Each chunk's page is written on a worker of its own and measured as soon as it is written.
  for (std::size_t i = 0; i < m_chunks.size(); ++i) {
    const UDFPDFMeasuringChunks::Chunk chunk = m_chunks[i];
    QFuture<UDFPDFServedPage> writing = QtConcurrent::run(
        [document = m_document, content = m_content, chunk, textWidth = m_frame.textWidth] {
          return UDFPDFServedPage::of(UDFPrintPage::measuringPage(*document, content, chunk.pageFirstBlock(),
                                                                  chunk.endBlock, textWidth, kSamplePageNumber),
                                      UDFPrintPage::tabScript());
        });
    UDFFutures::whenFinished(this, std::move(writing), [this, i](const UDFPDFServedPage &page) {
      if (m_completion) {
        measureChunk(i, page);
      }
    });
  }
  if (opening.printerPage) {
    startPrinters(*opening.printerPage);
  }
}

void UDFPDFPrintJob::measureChunk(std::size_t chunk, const UDFPDFServedPage &page) {
  auto measurer = std::make_unique<OffscreenPDFRenderer>();
  measurer->allowPageScript(UDFPrintPage::tabScript());
  // The engine reports no progress while it lays the whole chunk out at the end of the load, so
  // its page is also allowed a millisecond for every block past the first thousand.
  const long long extraBlocks = m_chunks[chunk].endBlock - m_chunks[chunk].pageFirstBlock() - kBlocksWithinTimeout;
  const auto measuringTimeout = m_timeout + std::chrono::milliseconds(std::max(extraBlocks, 0LL));
  measurer->measure(page, UDFPrintPage::measureScript(), measuringTimeout, measuringTimeout,
                    [this, chunk](Result measured) { onChunkMeasured(chunk, std::move(measured)); });
  m_measurers[chunk] = std::move(measurer);
}

void UDFPDFPrintJob::startPrinters(const UDFPDFServedPage &page) {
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
  m_chunkAnswers[chunk] = std::move(*measured);
  if (--m_pending == 0) {
    paginate();
  }
}

void UDFPDFPrintJob::paginate() {
  QFuture<Layout> layingOut = QtConcurrent::run([answers = std::exchange(m_chunkAnswers, {}), chunks = m_chunks,
                                                 frame = m_frame, hasHeaderText = !m_content.header.isEmpty(),
                                                 headerFrom = headerStartPage(*m_document)]() -> Layout {
    std::vector<UDFPDFMeasurements> measured;
    measured.reserve(answers.size());
    for (const QByteArray &answer : answers) {
      std::optional<UDFPDFMeasurements> measurements = UDFPDFMeasurements::fromJson(answer);
      if (!measurements) {
        return {};
      }
      measured.push_back(std::move(*measurements));
    }
    std::optional<UDFPDFMeasuringChunks::Merged> merged = UDFPDFMeasuringChunks::merge(chunks, measured);
    if (!merged) {
      return {};
    }
    Layout layout;
    layout.chunkOffsets = std::move(merged->offsets);
    const UDFPDFMeasurements &whole = merged->measurements;
    const bool hasHeader = hasHeaderText && whole.headerHeight > 0.0;
    layout.sheets = UDFPDFPaginator::paginate(whole, geometryOf(frame, whole, hasHeader, headerFrom));
    findCuts(chunks, layout.chunkOffsets, layout.sheets, layout.chunkCuts, layout.splitScripts);
    layout.measurements = std::move(merged->measurements);
    return layout;
  });
  UDFFutures::whenFinished(this, std::move(layingOut), [this](Layout layout) {
    if (m_completion) {
      onPaginated(std::move(layout));
    }
  });
}

void UDFPDFPrintJob::onPaginated(Layout layout) {
  if (!layout.measurements) {
    complete(UDFConversionError::pdfRenderFailed(QStringLiteral("Sayfa ölçüleri okunamadı.")));
    return;
  }
  m_measurements = std::make_shared<const UDFPDFMeasurements>(std::move(*layout.measurements));
  m_chunkOffsets = std::move(layout.chunkOffsets);
  m_sheets = std::move(layout.sheets);
  m_chunkCuts = std::move(layout.chunkCuts);
  m_chunkHalves.assign(m_chunks.size(), {});
  m_pending = 0;
  for (std::size_t chunk = 0; chunk < m_chunks.size(); ++chunk) {
    if (layout.splitScripts[chunk].isEmpty()) {
      continue;
    }
    ++m_pending;
    const auto timeout = m_timeout + std::chrono::milliseconds(m_chunkCuts[chunk].size());
    m_measurers[chunk]->runScript(layout.splitScripts[chunk], timeout,
                                  [this, chunk](Result split) { onChunkSplit(chunk, std::move(split)); });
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
  m_chunkHalves[chunk] = std::move(*split);
  if (--m_pending == 0) {
    applySplits();
  }
}

void UDFPDFPrintJob::applySplits() {
  using Printable = std::pair<UDFPrintPage::Content, std::vector<UDFPrintPage::Sheet>>;
  QFuture<Printable> splitting = QtConcurrent::run(
      [content = std::move(m_content), sheets = std::move(m_sheets), halvesOfChunks = std::exchange(m_chunkHalves, {}),
       cutsOfChunks = m_chunkCuts, offsets = m_chunkOffsets, measurements = m_measurements]() mutable -> Printable {
        for (std::size_t chunk = 0; chunk < cutsOfChunks.size(); ++chunk) {
          const QJsonArray halves = QJsonDocument::fromJson(halvesOfChunks[chunk]).array();
          for (std::size_t n = 0; n < cutsOfChunks[chunk].size(); ++n) {
            const std::size_t i = cutsOfChunks[chunk][n];
            UDFPrintPage::Sheet &sheet = sheets[i];
            const int block = sheet.firstBlock + sheet.blockCount - 1;
            const QJsonArray parts = halves.at(static_cast<qsizetype>(n)).toArray();
            UDFPrintPage::Sheet *following = i + 1 < sheets.size() ? &sheets[i + 1] : nullptr;
            if (parts.size() == 3 && following) {
              content.heads.insert(block, parts[0].toString());
              content.tails.insert(block, parts[1].toString());
              following->flowTop = parts[2].toDouble() + offsets[chunk] - following->flowStart;
              continue;
            }
            // Not split after all: both pages show the whole paragraph, each through its own window.
            const UDFPDFMeasurements::Block &whole = measurements->blocks[static_cast<std::size_t>(block)];
            sheet.bodyHeight = std::min(sheet.bodyHeight, sheet.splitAt - sheet.flowStart);
            if (following) {
              following->flowTop = whole.top - whole.marginTop - following->flowStart;
            }
          }
        }
        return {std::move(content), std::move(sheets)};
      });
  UDFFutures::whenFinished(this, std::move(splitting), [this](Printable printable) {
    if (!m_completion) {
      return;
    }
    m_content = std::move(printable.first);
    m_sheets = std::move(printable.second);
    UDFWorkerRelease::release(std::move(m_measurements));
    launchParts();
  });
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
  QFuture<UDFPDFServedPage> writing =
      QtConcurrent::run([document = m_document, content = m_content, frame = m_frame,
                         sheets = std::vector<UDFPrintPage::Sheet>(first, last), pageCount = static_cast<int>(m_sheets.size())] {
        return UDFPDFServedPage::of(UDFPrintPage::sheetsPage(*document, content, frame, sheets, pageCount),
                                    UDFPrintPage::tabScript());
      });
  UDFFutures::whenFinished(this, std::move(writing), [this, worker, part](const UDFPDFServedPage &page) {
    if (!m_completion) {
      return;
    }
    m_printers[worker]->print(page, UDFPDFPageLayout::sheetLayout(m_document->pageFormat), m_timeout,
                              [this, worker, part](Result printed) { onPartPrinted(worker, part, std::move(printed)); });
  });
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
    joinParts();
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

void UDFPDFPrintJob::joinParts() {
  releaseAll();
  QFuture<Result> joining = QtConcurrent::run([parts = std::exchange(m_parts, {})] { return UDFPDFJoin::join(parts); });
  UDFFutures::whenFinished(this, std::move(joining), [this](Result joined) { complete(std::move(joined)); });
}

void UDFPDFPrintJob::complete(Result result) {
  // The first failure ends the job; pages still at work are dropped unheard.
  releaseAll();
  m_parts.clear();
  releaseLayout();
  std::function<void(Result)> completion = std::exchange(m_completion, nullptr);
  if (completion) {
    completion(std::move(result));
  }
}

void UDFPDFPrintJob::releaseLayout() {
  // A long document's texts, sheets and measurements are freed on a worker: freed here, they held
  // the window for tens of milliseconds (the allocator tidies up the workers' memory they were made
  // in as they go).
  QThreadPool::globalInstance()->start([content = std::exchange(m_content, {}), sheets = std::exchange(m_sheets, {}),
                                        cuts = std::exchange(m_chunkCuts, {}),
                                        measurements = std::exchange(m_measurements, {})]() mutable {
    content = {};
    std::vector<UDFPrintPage::Sheet>().swap(sheets);
    std::vector<std::vector<std::size_t>>().swap(cuts);
    measurements.reset();
  });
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
  UDFPDFPrintJob job(std::make_shared<const UDFDocument>(std::move(document)), timeout, blocksPerChunk);
  job.start([&](Result result) {
    outcome.emplace(std::move(result));
    loop.quit();
  });
  if (!outcome) {
    loop.exec();
  }
  return std::move(*outcome);
}
