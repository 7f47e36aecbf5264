// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFExportFormat.h"
#include "core/folders/UDFBatchExportResult.h"
#include "core/folders/UDFBatchExportSteps.h"
#include "core/folders/UDFCaseFolderService.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// A batch export of a case folder that never blocks the thread it runs on: the files are
// collected, read, opened, converted and written on a worker, one after another, except the
// conversions that need the main thread (PDF, printed by the web engine's pages through the
// back-end table and awaited). Lives on the GUI thread; stop() ends it between two files.
class UDFBatchExportRun : public QObject {
  Q_OBJECT
public:
  using Result = UDFResult<UDFBatchExportResult, UDFBatchExportError>;

  UDFBatchExportRun(QString folder, UDFExportFormat format, QString outputFolder, bool recursive, QObject *parent = nullptr);
  ~UDFBatchExportRun() override;

  // Starts once; finished() follows from the event loop, never from within start().
  void start();
  // No further file is started; the file under way is still written and counted, then
  // finished() reports the files done so far with `stopped` set.
  void stop();
  bool isRunning() const { return m_running; }
  UDFExportFormat format() const { return m_format; }
  // The folder the files are written to.
  const QString &outputFolder() const { return m_outputFolder; }

Q_SIGNALS:
  // Before each file: its 1-based position, the number of collected files and its name.
  void progress(int position, int total, const QString &fileName);
  void finished(const UDFBatchExportRun::Result &result);

private:
  struct Shared;

  void exportNext();
  void convertHere(UDFDocument document, const QString &baseName);
  void writeOnWorker(QByteArray bytes, const QString &baseName);
  void record(const QString &fileName, const UDFResult<QString, UDFBatchExportSteps::FileFailure> &written);
  void finish(Result result);

  QString m_folder;
  UDFExportFormat m_format;
  QString m_outputFolder;
  bool m_recursive;
  bool m_running = false;
  bool m_stopRequested = false;
  // The collected files, in order, and the ones among them that are not read.
  UDFCaseFolderSupport::Collection m_collection;
  int m_next = 0;
  UDFBatchExportResult m_result;
  // The names claimed so far; only one step of the run touches it at a time.
  std::shared_ptr<Shared> m_shared;
};
