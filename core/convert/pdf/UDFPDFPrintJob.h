// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/pdf/OffscreenPDFRenderer.h"
#include "core/convert/pdf/UDFPDFMeasurements.h"
#include "core/model/UDFDocument.h"
#include "core/render/UDFPrintPage.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// One PDF export in the print form: the document's body is measured in one page, cut into pages
// (UDFPDFPaginator), and the pages are printed in parts of at most kSheetsPerPart sheets by up to
// a few engine pages at once, each in a render process of its own that prints part after part;
// the parts are then joined.
// Parts keep every engine page small, so the cost stays in proportion to the page count. Main
// thread only, in a process prepared by UDFWebEngineSetup.
class UDFPDFPrintJob : public QObject {
  Q_OBJECT

public:
  using Result = OffscreenPDFRenderer::Result;

  static constexpr int kSheetsPerPart = 40;

  // `timeout` bounds every wait on the engine while it makes no progress: the measuring page's
  // load and its measurement (each allowed a further millisecond per block past a thousand) and
  // each part.
  UDFPDFPrintJob(UDFDocument document, std::chrono::milliseconds timeout, QObject *parent = nullptr);
  ~UDFPDFPrintJob() override;

  // `completion` is called once, from the event loop, with the PDF or pdfRenderFailed.
  void start(std::function<void(Result)> completion);

  // start, waiting for the result in a local event loop.
  static Result runAndWait(UDFDocument document, std::chrono::milliseconds timeout);

  // How many engine pages print at once on this machine.
  static int parallelPages();

private:
  void onMeasured(Result measured);
  void onSplit(Result split);
  void launchParts();
  void printNextPart(std::size_t worker);
  void onPartPrinted(std::size_t worker, std::size_t part, Result printed);
  void complete(Result result);
  void release(std::unique_ptr<OffscreenPDFRenderer> &renderer);

  UDFDocument m_document;
  std::chrono::milliseconds m_timeout;
  UDFPrintPage::Content m_content;
  UDFPrintPage::Frame m_frame;
  UDFPDFMeasurements m_measurements;
  std::vector<UDFPrintPage::Sheet> m_sheets;
  std::unique_ptr<OffscreenPDFRenderer> m_measurer;
  // The engine pages that print the parts.
  std::vector<std::unique_ptr<OffscreenPDFRenderer>> m_printers;
  std::size_t m_partCount = 0;
  QList<QByteArray> m_parts;
  std::size_t m_nextPart = 0;
  std::size_t m_printedParts = 0;
  std::function<void(Result)> m_completion;
};
