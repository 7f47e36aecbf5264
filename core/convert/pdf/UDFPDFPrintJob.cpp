// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFPrintJob.h"

#include "core/convert/pdf/UDFPDFJoin.h"
#include "core/convert/pdf/UDFPDFMeasuredFlow.h"
#include "core/convert/pdf/UDFPDFPageLayout.h"

#include "base/UDFFutures.h"
#include "base/UDFWorkerRelease.h"

#include <QEventLoop>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <future>

#include <malloc.h>
#include <utility>

namespace {

// A measuring page of up to this many blocks gets by on the caller's bound alone.
constexpr long long kBlocksWithinTimeout = 1000;
// The page number that the measuring page sets in the footer: as wide as any real one.
constexpr int kSamplePageNumber = 8888;

int headerStartPage(const UDFDocument &document) {
  bool ok = false;
  const int page = document.header && document.header->startPage ? document.header->startPage->trimmed().toInt(&ok) : 1;
  return ok && page >= 1 ? page : 1;
}

// Retired, not deleted: this may run inside the renderer's own call, and its page may still be at
// work (a part printing when another failed, or when the job goes), which the engine must be left
// to finish. Nothing it still delivers reaches the job, which may be gone by then.
void release(std::unique_ptr<OffscreenPDFRenderer> &renderer) {
  if (renderer) {
    renderer.release()->retire();
  }
}
}

struct UDFPDFPrintJob::Opening {
  UDFPrintPage::Content content;
  UDFPrintPage::Frame frame;
  std::vector<UDFPDFMeasuringChunks::Chunk> chunks;
  // The empty sheets page that the engine pages without a chunk load while the body is measured;
  // nothing for a short body.
  std::optional<UDFPDFServedPage> printerPage;
};

struct UDFPDFPrintJob::Printable {
  UDFPrintPage::Content content;
  std::vector<UDFPrintPage::Sheet> sheets;
};

UDFPDFPrintJob::UDFPDFPrintJob(std::shared_ptr<const UDFDocument> document, std::chrono::milliseconds timeout, int blocksPerChunk,
                               QObject *parent)
    : QObject(parent), m_document(std::move(document)), m_timeout(timeout), m_blocksPerChunk(blocksPerChunk) {}

UDFPDFPrintJob::~UDFPDFPrintJob() {
  // A job dropped midway (its owner went) leaves its engine pages to finish what they are doing.
  releaseAll();
  releaseLayout();
  // The document too, when the job holds it last (its tab was closed while it printed).
  UDFWorkerRelease::release(std::move(m_document));
}

int UDFPDFPrintJob::parallelPages() {
  // Each engine page has a render process of its own, one per processor thread: this process's
  // main thread only hands pages and parts on (a few per cent of the export's processor time), so a
  // thread kept for it stood idle. A render process costs about 75 MB of resident memory before it
  // lays anything out (most of it the engine's code, counted in every process), so a few of them
  // keep a long export within a gigabyte.
  return std::clamp(QThread::idealThreadCount(), 1, kMaxParallelPages);
}

int UDFPDFPrintJob::chunkSize() const { return m_blocksPerChunk > 0 ? m_blocksPerChunk : kBlocksPerChunk; }

void UDFPDFPrintJob::start(std::function<void(Result)> completion) {
  m_completion = std::move(completion);
  const bool startsPrinters = m_document->blocks.size() >= static_cast<std::size_t>(kMinBlocksToStartPrinters);
  QFuture<Opening> opening = QtConcurrent::run([document = m_document, chunkSize = chunkSize(), startsPrinters]() -> Opening {
    Opening opened{UDFPrintPage::contentOf(*document), UDFPDFPageLayout::frame(document->pageFormat),
                   UDFPDFMeasuringChunks::cut(document->blocks, chunkSize), std::nullopt};
    if (startsPrinters) {
      // Enough for the engine to start the process and read the stylesheet.
      opened.printerPage = UDFPDFServedPage::of(UDFPrintPage::sheetsPage(*document, opened.content, opened.frame, {}, 1),
                                                UDFPrintPage::pageScript());
    }
    return opened;
  });
  UDFFutures::whenFinished(this, std::move(opening), [this](Opening opened) { onOpened(std::move(opened)); });
}

void UDFPDFPrintJob::onOpened(Opening opening) {
  m_content = std::move(opening.content);
  m_frame = opening.frame;
  m_chunks = std::move(opening.chunks);
  m_answers.assign(m_chunks.size(), std::nullopt);
  m_chunkPage.assign(m_chunks.size(), 0);
  m_halves.assign(m_chunks.size(), QByteArray());
  m_flow = std::make_shared<UDFPDFMeasuredFlow>(m_chunks, m_frame, !m_content.header.isEmpty(), headerStartPage(*m_document));
  const auto pages = static_cast<std::size_t>(parallelPages());
  const std::size_t measuring = std::min(pages, m_chunks.size());
  while (m_pages.size() < measuring) {
    measureNextChunk(addEnginePage());
  }
  if (!opening.printerPage) {
    return;
  }
  while (m_pages.size() < pages) {
    const std::size_t page = addEnginePage();
    m_pages[page]->preload(*opening.printerPage, m_timeout, [this, page](Result started) {
      if (!started) {
        complete(std::move(started));
        return;
      }
      m_ready[page] = true;
      if (m_printing) {
        printNextPart(page);
      }
    });
  }
}

std::size_t UDFPDFPrintJob::addEnginePage() {
  auto renderer = std::make_unique<OffscreenPDFRenderer>();
  renderer->allowPageScript(UDFPrintPage::pageScript());
  m_pages.push_back(std::move(renderer));
  m_ready.push_back(false);
  return m_pages.size() - 1;
}

void UDFPDFPrintJob::measureNextChunk(std::size_t page) {
  if (m_nextChunk >= m_chunks.size()) {
    m_ready[page] = true;
    if (m_printing) {
      printNextPart(page);
    }
    return;
  }
  const std::size_t chunk = m_nextChunk++;
  const UDFPDFMeasuringChunks::Chunk range = m_chunks[chunk];
  QFuture<UDFPDFServedPage> writing = QtConcurrent::run([document = m_document, content = m_content, range, frame = m_frame] {
    return UDFPDFServedPage::of(
        UDFPrintPage::measuringPage(*document, content, range.pageFirstBlock(), range.endBlock, frame, kSamplePageNumber),
        UDFPrintPage::pageScript());
  });
  UDFFutures::whenFinished(this, std::move(writing), [this, page, chunk, range](UDFPDFServedPage served) {
    if (!m_completion) {
      return;
    }
    // The engine reports no progress while it lays the whole chunk out at the end of the load, so
    // its page is also allowed a millisecond for every block past the first thousand.
    const long long extraBlocks = range.endBlock - range.pageFirstBlock() - kBlocksWithinTimeout;
    const auto timeout = m_timeout + std::chrono::milliseconds(std::max(extraBlocks, 0LL));
    m_pages[page]->measure(std::move(served), UDFPrintPage::measureScript(), timeout, timeout,
                           [this, page, chunk](Result measured) { onChunkMeasured(page, chunk, std::move(measured)); });
  });
}

void UDFPDFPrintJob::onChunkMeasured(std::size_t page, std::size_t chunk, Result measured) {
  if (!measured) {
    complete(std::move(measured));
    return;
  }
  m_answers[chunk] = std::move(*measured);
  m_chunkPage[chunk] = page;
  joinNextChunk();
}

void UDFPDFPrintJob::joinNextChunk() {
  // Chunks are joined, and their paragraphs split, one after the other in order.
  const std::size_t chunk = m_chunksDone;
  if (m_joining || chunk >= m_chunks.size() || !m_answers[chunk]) {
    return;
  }
  m_joining = true;
  QFuture<UDFPDFMeasuredFlow::Joined> joining = QtConcurrent::run(
      [flow = m_flow, answer = *std::exchange(m_answers[chunk], std::nullopt)] { return flow->join(answer); });
  UDFFutures::whenFinished(this, std::move(joining), [this, chunk](UDFPDFMeasuredFlow::Joined joined) {
    if (!m_completion) {
      return;
    }
    if (!joined.ok) {
      complete(UDFConversionError::pdfRenderFailed(QStringLiteral("Sayfa ölçüleri okunamadı.")));
      return;
    }
    onChunkJoined(chunk, std::move(joined.splitScript));
  });
}

void UDFPDFPrintJob::onChunkJoined(std::size_t chunk, QString splitScript) {
  if (splitScript.isEmpty()) {
    chunkDone(chunk);
    return;
  }
  m_pages[m_chunkPage[chunk]]->runScript(splitScript, m_timeout,
                                         [this, chunk](Result split) { onChunkSplit(chunk, std::move(split)); });
}

void UDFPDFPrintJob::onChunkSplit(std::size_t chunk, Result split) {
  if (!split) {
    complete(std::move(split));
    return;
  }
  m_halves[chunk] = std::move(*split);
  chunkDone(chunk);
}

void UDFPDFPrintJob::chunkDone(std::size_t chunk) {
  m_joining = false;
  ++m_chunksDone;
  measureNextChunk(m_chunkPage[chunk]);
  if (m_chunksDone == m_chunks.size()) {
    cutSheets();
    return;
  }
  joinNextChunk();
}

void UDFPDFPrintJob::cutSheets() {
  QFuture<Printable> cutting = QtConcurrent::run([flow = std::exchange(m_flow, nullptr), content = std::move(m_content),
                                                  halves = std::exchange(m_halves, {})]() mutable -> Printable {
    std::vector<UDFPrintPage::Sheet> sheets = flow->sheets(content, halves);
    return {std::move(content), std::move(sheets)};
  });
  UDFFutures::whenFinished(this, std::move(cutting), [this](Printable printable) {
    if (!m_completion) {
      return;
    }
    m_content = std::move(printable.content);
    m_sheets = std::move(printable.sheets);
    launchParts();
  });
}

void UDFPDFPrintJob::launchParts() {
  // As many parts as engine pages, unless parts would grow past their bound.
  const auto pages = static_cast<std::size_t>(parallelPages());
  m_sheetsPerPart = std::clamp<std::size_t>((m_sheets.size() + pages - 1) / pages, 1, kMaxSheetsPerPart);
  m_partCount = (m_sheets.size() + m_sheetsPerPart - 1) / m_sheetsPerPart;
  m_parts = QList<QByteArray>(static_cast<qsizetype>(m_partCount));
  const std::size_t printers = std::min(pages, m_partCount);
  while (m_pages.size() > printers) {
    release(m_pages.back());
    m_pages.pop_back();
    m_ready.pop_back();
  }
  while (m_pages.size() < printers) {
    m_ready[addEnginePage()] = true;
  }
  m_printing = true;
  for (std::size_t page = 0; page < printers; ++page) {
    if (m_ready[page]) {
      printNextPart(page);
    }
  }
}

void UDFPDFPrintJob::printNextPart(std::size_t page) {
  if (m_nextPart >= m_partCount) {
    return;
  }
  const std::size_t part = m_nextPart++;
  const auto first = m_sheets.begin() + static_cast<std::ptrdiff_t>(part * m_sheetsPerPart);
  const auto last = m_sheets.begin() + static_cast<std::ptrdiff_t>(std::min(m_sheets.size(), (part + 1) * m_sheetsPerPart));
  QFuture<UDFPDFServedPage> writing = QtConcurrent::run([document = m_document, content = m_content, frame = m_frame,
                                                         sheets = std::vector<UDFPrintPage::Sheet>(first, last),
                                                         pageCount = static_cast<int>(m_sheets.size())] {
    return UDFPDFServedPage::of(UDFPrintPage::sheetsPage(*document, content, frame, sheets, pageCount),
                                UDFPrintPage::pageScript());
  });
  if (m_nextPart == m_partCount) {
    // The last part's page holds what it needs: the body's texts go while the last parts print,
    // rather than staying beside the parts as they are joined.
    releaseLayout();
  }
  UDFFutures::whenFinished(this, std::move(writing), [this, page, part](UDFPDFServedPage served) {
    if (!m_completion) {
      return;
    }
    m_pages[page]->print(std::move(served), UDFPDFPageLayout::engineSheetLayout(m_document->pageFormat), m_timeout,
                         [this, page, part](Result printed) { onPartPrinted(page, part, std::move(printed)); });
  });
}

void UDFPDFPrintJob::onPartPrinted(std::size_t page, std::size_t part, Result printed) {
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
  printNextPart(page);
}

void UDFPDFPrintJob::joinParts() {
  releaseAll();
  const QSizeF paper(m_document->pageFormat.pageWidthPt(), m_document->pageFormat.pageHeightPt());
  QFuture<Result> joining = QtConcurrent::run(
      [parts = std::exchange(m_parts, {}), paper] { return UDFPDFJoin::join(parts, paper); });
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
  // in as they go). The flow may still be at work on a worker; its last holder frees it.
  QThreadPool::globalInstance()->start([content = std::exchange(m_content, {}), sheets = std::exchange(m_sheets, {}),
                                        flow = std::exchange(m_flow, nullptr), answers = std::exchange(m_answers, {}),
                                        halves = std::exchange(m_halves, {}), trims = m_returnsFreeMemory]() mutable {
    content = {};
    std::vector<UDFPrintPage::Sheet>().swap(sheets);
    flow.reset();
    answers.clear();
    halves.clear();
    // Tens of thousands of small texts leave their pages scattered among the allocator's free
    // memory, which it would keep: they go back to the system before the parts are joined. The
    // trim holds each of the allocator's arenas locked while it walks it, 70-370 ms for a long
    // document, and any thread that allocates meanwhile waits: a window's thread would stand
    // still. So only a caller that waits for the job anyway (the command line) trims; in the
    // editor the memory stays with the allocator for its next use.
    if (trims) {
      malloc_trim(0);
    }
  });
}

void UDFPDFPrintJob::releaseAll() {
  for (auto &renderer : m_pages) {
    release(renderer);
  }
  m_pages.clear();
  m_ready.clear();
}

UDFPDFPrintJob::Result UDFPDFPrintJob::runAndWait(const UDFDocument &document, std::chrono::milliseconds timeout,
                                                  int blocksPerChunk) {
  // The caller's document is lent to the job, not copied (a long document's model is tens of
  // megabytes): the job and its workers hold it through this pointer, and the wait returns only once
  // the last of them has let it go.
  std::promise<void> returned;
  std::future<void> allReturned = returned.get_future();
  std::optional<Result> outcome;
  {
    QEventLoop loop;
    UDFPDFPrintJob job(std::shared_ptr<const UDFDocument>(&document, [&returned](const UDFDocument *) { returned.set_value(); }),
                       timeout, blocksPerChunk);
    job.m_returnsFreeMemory = true;
    job.start([&](Result result) {
      outcome.emplace(std::move(result));
      loop.quit();
    });
    if (!outcome) {
      loop.exec();
    }
  }
  allReturned.wait();
  return std::move(*outcome);
}
