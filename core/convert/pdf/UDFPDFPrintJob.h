// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/pdf/OffscreenPDFRenderer.h"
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
#include <optional>
#include <vector>

class UDFPDFMeasuredFlow;

// One PDF export in the print form, by at most parallelPages() engine pages, each in a render process
// of its own that it keeps from the first page it loads to the last. The document's body is cut into
// chunks of blocks, which the engine pages measure one after the other; the chunks' measurements are
// joined in order into one flow and cut into pages (UDFPDFMeasuredFlow) as they come, and the
// paragraphs that two pages share are split in their chunk's page before that engine page moves on.
// The same engine pages then print the pages in parts, part after part, and the parts are joined.
// Small chunks and parts keep every render process small, and a long document is printed by as many
// render processes as a short one: the cost stays in proportion to the page count, in time and memory.
// Main thread only, in a process prepared by UDFWebEngineSetup. Only the engine pages work on the
// main thread: the pages' HTML, the measurements, the pagination and the joining run on workers of
// the global thread pool, so the window stays responsive while a long document prints.
class UDFPDFPrintJob : public QObject {
  Q_OBJECT

public:
  using Result = OffscreenPDFRenderer::Result;

  // At most this many engine pages work at once, whatever the processor count.
  static constexpr int kMaxParallelPages = 4;
  // A part holds at most this many sheets; fewer where that keeps every engine page busy. A render
  // process needs memory in proportion to the part it prints (twice the sheets took about 35 MB more
  // in each at the end of a long export).
  static constexpr std::size_t kMaxSheetsPerPart = 25;
  // A body is measured in chunks of this many blocks: a body no longer than that in one page
  // (another render process would cost more than it saves), a longer one in chunks that keep every
  // render process small however long the document is.
  static constexpr int kBlocksPerChunk = 2000;
  // A body of at least this many blocks starts the render processes of all its engine pages at
  // once, the pages without a chunk to measure loading an empty sheet, sure to have parts to print.
  static constexpr int kMinBlocksToStartPrinters = 300;

  // `timeout` bounds every wait on the engine while it makes no progress: each measuring page's
  // load and its measurement (each allowed a further millisecond per block past a thousand) and
  // each part. `blocksPerChunk` sets the size of the measuring chunks; 0 takes kBlocksPerChunk.
  // The document is shared, not copied: the workers read it while the job runs.
  UDFPDFPrintJob(std::shared_ptr<const UDFDocument> document, std::chrono::milliseconds timeout, int blocksPerChunk = 0,
                 QObject *parent = nullptr);
  ~UDFPDFPrintJob() override;

  // `completion` is called once, from the event loop, with the PDF or pdfRenderFailed.
  void start(std::function<void(Result)> completion);

  // start, waiting for the result in a local event loop; the document is read in place, and the
  // call returns once nothing of the job reads it any more.
  static Result runAndWait(const UDFDocument &document, std::chrono::milliseconds timeout, int blocksPerChunk = 0);

  // How many engine pages work at once on this machine.
  static int parallelPages();

private:
  // What the workers hand back: the start's pages, and the pages of the whole body.
  struct Opening;
  struct Printable;

  int chunkSize() const;
  void onOpened(Opening opening);
  std::size_t addEnginePage();
  void measureNextChunk(std::size_t page);
  void onChunkMeasured(std::size_t page, std::size_t chunk, Result measured);
  void joinNextChunk();
  void onChunkJoined(std::size_t chunk, QString splitScript);
  void onChunkSplit(std::size_t chunk, Result split);
  void chunkDone(std::size_t chunk);
  void cutSheets();
  void launchParts();
  void printNextPart(std::size_t page);
  void onPartPrinted(std::size_t page, std::size_t part, Result printed);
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
  // The flow the chunks are joined into, on one worker at a time.
  std::shared_ptr<UDFPDFMeasuredFlow> m_flow;
  std::size_t m_nextChunk = 0;
  bool m_joining = false;
  std::size_t m_chunksDone = 0;
  // Per chunk: what its page answered until it is joined, the engine page that holds it until its
  // paragraphs are split, and what its split script answered.
  std::vector<std::optional<QByteArray>> m_answers;
  std::vector<std::size_t> m_chunkPage;
  std::vector<QByteArray> m_halves;
  // The engine pages, each with its render process, measuring and then printing; per page whether
  // it is free to take a part (one started with an empty sheet may still be loading it).
  std::vector<std::unique_ptr<OffscreenPDFRenderer>> m_pages;
  std::vector<bool> m_ready;
  bool m_printing = false;
  std::vector<UDFPrintPage::Sheet> m_sheets;
  std::size_t m_sheetsPerPart = 1;
  std::size_t m_partCount = 0;
  QList<QByteArray> m_parts;
  std::size_t m_nextPart = 0;
  std::size_t m_printedParts = 0;
  std::function<void(Result)> m_completion;
  // Whether freeing the layout also gives the allocator's free memory back to the system; only
  // where the caller waits for the job (see releaseLayout).
  bool m_returnsFreeMemory = false;
};
