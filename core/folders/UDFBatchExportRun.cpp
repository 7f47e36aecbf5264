// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFBatchExportRun.h"

#include "base/UDFFutures.h"
#include "core/backends/UDFBackEnds.h"
#include "core/convert/UDFFormatTable.h"
#include "core/folders/UDFBatchExportSteps.h"
#include "core/folders/UDFCaseFolderSupport.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

using namespace UDFBatchExportSteps;

// Exports the collected files one after another through a chain of callbacks: start() prepares on
// a worker, exportNext() takes one file, and each way of handling it ends in record() and a new
// exportNext(), until finish() closes the run. m_next is advanced when a file is taken, so later
// steps find the file under way at m_next - 1. The claimed names sit behind a shared pointer that
// the worker jobs copy, so they outlast a run destroyed during a write. They need no lock, as the
// next file starts only once the previous one has reported.
struct UDFBatchExportRun::Shared {
  ClaimedNames claimed;
};

namespace {

using Preparation = UDFResult<Batch, UDFFolderAccessError>;
using Written = UDFResult<QString, FileFailure>;

}

UDFBatchExportRun::UDFBatchExportRun(QString folder, UDFExportFormat format, QString outputFolder, bool recursive,
                                     QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_format(format), m_outputFolder(std::move(outputFolder)),
      m_recursive(recursive), m_shared(std::make_shared<Shared>()) {}

UDFBatchExportRun::~UDFBatchExportRun() = default;

void UDFBatchExportRun::start() {
  if (m_running) {
    return;
  }
  m_running = true;
  UDFFutures::whenFinished(this, QtConcurrent::run(UDFBatchExportSteps::prepare, m_folder, m_recursive, m_outputFolder),
                           [this](const Preparation &prepared) {
                             // A folder that cannot be collected or an output folder that cannot
                             // be created ends the whole run with an error; the failures list is
                             // only for single files.
                             if (!prepared) {
                               finish(UDFBatchExportError(prepared.error()));
                               return;
                             }
                             m_collection = prepared->collection;
                             // Replaces the path given by the caller with the absolute, clean one,
                             // so outputFolder() may answer differently from here on.
                             m_outputFolder = prepared->outputFolder;
                             m_result.totalFiles = static_cast<int>(m_collection.files.size());
                             exportNext();
                           });
}

// Only sets a flag, which exportNext() reads before it takes a file. A stop during the preparation
// thus still lets the collecting end, and totalFiles is set although nothing is written.
void UDFBatchExportRun::stop() { m_stopRequested = true; }

void UDFBatchExportRun::exportNext() {
  // Counts as stopped only while files remain: with three files and a stop during the third,
  // m_next is already 3, so the run ends as a complete one.
  if (m_stopRequested && m_next < m_collection.files.size()) {
    m_result.stopped = true;
    finish(m_result);
    return;
  }
  if (m_next >= m_collection.files.size()) {
    finish(m_result);
    return;
  }
  const QString source = m_collection.files[m_next++];
  const QString fileName = UDFCaseFolderSupport::fileName(source);
  const QString baseName = baseNameOf(source);
  Q_EMIT progress(m_next, m_result.totalFiles, fileName);
  if (!UDFFormatTable::row(m_format).exportNeeds.mainThread) {
    // The job captures copies and not `this`, so it reads no member of a run that may be destroyed
    // while it works.
    QFuture<Written> exported = QtConcurrent::run(
        [collection = m_collection, source, format = m_format, output = m_outputFolder, shared = m_shared]() -> Written {
          return exportFile(collection, source, format, output, shared->claimed);
        });
    UDFFutures::whenFinished(this, exported, [this, fileName](const Written &written) {
      record(fileName, written);
      exportNext();
    });
    return;
  }
  // For a format that needs the main thread only the opening goes to a worker; convertHere() then
  // continues on the run's own thread.
  UDFFutures::whenFinished(this, QtConcurrent::run(UDFBatchExportSteps::open, m_collection, source),
                           [this, fileName, baseName](UDFResult<UDFDocument, FileFailure> opened) {
                             if (!opened) {
                               record(fileName, opened.error());
                               exportNext();
                               return;
                             }
                             convertHere(std::move(opened).value(), baseName);
                           });
}

void UDFBatchExportRun::convertHere(UDFDocument document, const QString &baseName) {
  // Formats other than PDF are converted before this call returns, while PDF comes back later
  // through a future; both hand their bytes to writeOnWorker().
  if (m_format != UDFExportFormat::pdf) {
    auto bytes = convert(document, m_format, baseName);
    if (!bytes) {
      record(UDFCaseFolderSupport::fileName(m_collection.files[m_next - 1]), bytes.error());
      exportNext();
      return;
    }
    writeOnWorker(std::move(bytes).value(), baseName);
    return;
  }
  // The print job goes with this run when the run goes first.
  QFuture<UDFBackEnds::PDFResult> printing = UDFBackEnds::installed().pdfPrint(
      std::make_shared<const UDFDocument>(std::move(document)), this);
  UDFFutures::whenFinished(this, printing, [this, baseName](UDFBackEnds::PDFResult printed) {
    if (!printed) {
      record(UDFCaseFolderSupport::fileName(m_collection.files[m_next - 1]), FileFailure{printed.error().describe()});
      exportNext();
      return;
    }
    writeOnWorker(std::move(printed).value(), baseName);
  });
}

void UDFBatchExportRun::writeOnWorker(QByteArray bytes, const QString &baseName) {
  QFuture<Written> writing = QtConcurrent::run(
      [bytes = std::move(bytes), baseName, format = m_format, output = m_outputFolder, shared = m_shared]() -> Written {
        return write(bytes, baseName, format, output, shared->claimed);
      });
  UDFFutures::whenFinished(this, writing, [this](const Written &written) {
    record(UDFCaseFolderSupport::fileName(m_collection.files[m_next - 1]), written);
    exportNext();
  });
}

void UDFBatchExportRun::record(const QString &fileName, const Written &written) {
  if (written) {
    m_result.succeededURLs.append(*written);
  } else {
    m_result.failures.append(fileName + QStringLiteral(": ") + written.error().description);
  }
}

void UDFBatchExportRun::finish(Result result) {
  // Cleared before the signal is queued, so a slot of finished() already sees isRunning() as
  // false.
  m_running = false;
  // Never from within start(): the caller connects to finished() after starting, too.
  QTimer::singleShot(0, this, [this, result = std::move(result)] { Q_EMIT finished(result); });
}
