// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/pdf/OffscreenPDFRenderer.h"
#include "core/convert/pdf/UDFPDFMeasurements.h"
#include "core/convert/pdf/UDFPDFMeasuringChunks.h"
#include "core/convert/pdf/UDFPDFServedPage.h"
#include "core/model/UDFDocument.h"
#include "core/render/UDFPrintPage.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// One PDF export in the print form: the document's body is measured in chunks of blocks, one engine
// page each, all at once; the chunks' measurements are joined into one flow and cut into pages
// (UDFPDFPaginator); the pages are printed in parts by up to parallelPages() engine pages at once,
// each printing part after part in one render process (started while the body is measured); the
// parts are then joined.
// Chunks and parts keep every engine page small, so the cost stays in proportion to the page count.
// Main thread only, in a process prepared by UDFWebEngineSetup. Only the engine pages work on the
// main thread: the pages' HTML, the measurements, the pagination and the joining run on workers of
// the global thread pool, so the window stays responsive while a long document prints.
class UDFPDFPrintJob : public QObject {
  Q_OBJECT

public:
  using Result = OffscreenPDFRenderer::Result;

  // A part holds at most this many sheets; fewer where that keeps every engine page busy.
  static constexpr std::size_t kMaxSheetsPerPart = 50;
  // A body of fewer blocks than this is measured in one page: another render process would cost
  // more than it saves.
  static constexpr int kMinBlocksPerChunk = 2000;
  // A render process prints at most about this many sheets, then a fresh one takes its place: the
  // engine slows down with every page a process has printed (the load of a fourth part of 50
  // sheets took seconds where the first took a fraction of one), far more than a new process costs.
  static constexpr std::size_t kSheetsPerProcess = 150;
  // A body of at least this many blocks starts the render processes of all its printing engine
  // pages while it is measured, sure to have parts for them.
  static constexpr int kMinBlocksToStartPrinters = 300;

  // `timeout` bounds every wait on the engine while it makes no progress: each measuring page's
  // load and its measurement (each allowed a further millisecond per block past a thousand) and
  // each part. `blocksPerChunk` sets the size of the measuring chunks; 0 spreads the body over
  // parallelPages() chunks of at least kMinBlocksPerChunk blocks.
  // The document is shared, not copied: the workers read it while the job runs.
  UDFPDFPrintJob(std::shared_ptr<const UDFDocument> document, std::chrono::milliseconds timeout,
                 int blocksPerChunk = 0, QObject *parent = nullptr);
  ~UDFPDFPrintJob() override;

  // `completion` is called once, from the event loop, with the PDF or pdfRenderFailed.
  void start(std::function<void(Result)> completion);

  // start, waiting for the result in a local event loop.
  static Result runAndWait(UDFDocument document, std::chrono::milliseconds timeout, int blocksPerChunk = 0);

  // How many engine pages work at once on this machine.
  static int parallelPages();

private:
  // What the workers hand back: the start's pages, and the sheets cut from the measurements.
  struct Opening;
  struct Layout;

  int chunkSize() const;
  void onOpened(Opening opening);
  void measureChunk(std::size_t chunk, const UDFPDFServedPage &page);
  void startPrinters(const UDFPDFServedPage &page);
  void onPrinterStarted(std::size_t printer, Result started);
  void onChunkMeasured(std::size_t chunk, Result measured);
  void paginate();
  void onPaginated(Layout layout);
  void onChunkSplit(std::size_t chunk, Result split);
  void applySplits();
  void launchParts();
  void printNextPart(std::size_t worker);
  void onPartPrinted(std::size_t worker, std::size_t part, Result printed);
  void joinParts();
  void complete(Result result);
  void releaseAll();
  void releaseLayout();

  std::shared_ptr<const UDFDocument> m_document;
  std::chrono::milliseconds m_timeout;
  int m_blocksPerChunk;
  UDFPrintPage::Content m_content;
  UDFPrintPage::Frame m_frame;
  std::vector<UDFPDFMeasuringChunks::Chunk> m_chunks;
  // What each chunk's page answered, read on a worker once all have.
  std::vector<QByteArray> m_chunkAnswers;
  std::vector<double> m_chunkOffsets;
  std::shared_ptr<const UDFPDFMeasurements> m_measurements;
  std::vector<UDFPrintPage::Sheet> m_sheets;
  // Per chunk: the sheets whose last paragraph it splits, and what its page answered.
  std::vector<std::vector<std::size_t>> m_chunkCuts;
  std::vector<QByteArray> m_chunkHalves;
  std::size_t m_pending = 0;
  // One engine page per chunk; they go once the paragraphs are split.
  std::vector<std::unique_ptr<OffscreenPDFRenderer>> m_measurers;
  // The engine pages that print the parts, each part after part.
  std::vector<std::unique_ptr<OffscreenPDFRenderer>> m_printers;
  // Per printer: whether it may take a part (a printer started ahead may still be loading).
  std::vector<bool> m_ready;
  bool m_printing = false;
  // Per printer: the sheets its render process has printed.
  std::vector<std::size_t> m_printedSheets;
  std::size_t m_sheetsPerPart = 1;
  std::size_t m_partCount = 0;
  QList<QByteArray> m_parts;
  std::size_t m_nextPart = 0;
  std::size_t m_printedParts = 0;
  std::function<void(Result)> m_completion;
};
