// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPresentation.h"
#include "core/convert/UDFExportFormat.h"
#include "core/folders/UDFBatchExportResult.h"
#include "core/folders/UDFBatchVerifyItem.h"
#include "core/folders/UDFCaseSearchHit.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <memory>

template <typename T> class QFuture;
#include <optional>
#include <vector>

class UDFBatchExportRun;
class UDFSheetState;
class UDFSignatureSeals;
class UDFStudioTexts;
class UDFStudioViewModel;

// Everything one showing of the case-folder hub shows and edits, and the folder runs it starts
// (search, signature audit, batch export). A run reads the folder on workers; its progress and
// result come back to this object only, and only while its presentation is on screen. When the
// presentation ends (or this object goes) the run stops before its next file; an export stopped
// so, or by its Stop control, says in the window's status strip how far it got.
class CaseFolderHubUIState : public QObject {
  Q_OBJECT
public:
  enum Tab { searchTab = 0, verifyTab = 1, exportTab = 2 };

  // How many documents of an audit fall in each of the three pills.
  struct VerifyCounts {
    int intact = 0;
    int unsignedCount = 0;
    int problems = 0;
  };

  CaseFolderHubUIState(UDFStudioViewModel &viewModel, UDFStudioPresentation presentation, QObject *parent = nullptr);
  ~CaseFolderHubUIState() override;

  // The texts the hub's views show, in the interface's language, and what the checks of the
  // files' signatures found.
  const UDFStudioTexts &texts() const;
  const UDFSignatureSeals &signatureSeals() const;
  const UDFStudioPresentation &presentation() const { return m_presentation; }

  int selectedTab() const { return m_selectedTab; }
  const QString &folderPath() const { return m_folderPath; }
  bool recursive() const { return m_recursive; }
  const QString &query() const { return m_query; }
  bool isRunning() const { return m_isRunning; }
  // A batch export is under way: it can be stopped.
  bool isExporting() const;
  // The export was told to stop and finishes the file under way.
  bool isStopping() const { return m_isStopping; }
  double progressFraction() const { return m_progressFraction; }
  const QString &progressLabel() const { return m_progressLabel; }
  int searchScannedCount() const { return m_searchScannedCount; }
  const std::vector<UDFCaseSearchHit> &searchHits() const { return m_searchHits; }
  bool hasSearched() const { return m_hasSearched; }
  const std::vector<UDFBatchVerifyItem> &verifyItems() const { return m_verifyItems; }
  // The folder the shown audit read (the chosen folder may have changed since).
  const QString &verifiedFolderPath() const { return m_verifiedFolderPath; }
  bool hasVerified() const { return m_hasVerified; }
  UDFExportFormat exportFormat() const { return m_exportFormat; }
  const QString &outputFolderPath() const { return m_outputFolderPath; }
  const std::optional<QString> &batchResultSummary() const { return m_batchResultSummary; }
  // The failed files of the last export ("<name>: <why>"), shown under its summary.
  const QStringList &batchFailures() const { return m_batchFailures; }
  // Fewer files written than the folder held: the summary takes the warning look.
  bool batchFellShort() const { return m_batchFellShort; }
  const QString &batchRevealPath() const { return m_batchRevealPath; }
  const std::optional<QString> &errorMessage() const { return m_errorMessage; }

  void setSelectedTab(int tab);
  void setRecursive(bool recursive);
  void setQuery(const QString &query);
  void setExportFormat(UDFExportFormat format);
  // A folder chosen (or handed over): earlier results stay, a shown error goes.
  void setFolder(const QString &path);
  void setOutputFolder(const QString &path);

  // The whole number nearest to the progress in percent, halves away from zero.
  int progressPercent() const;
  bool canSearch() const;
  bool canVerify() const;
  bool canExport() const;
  // "Scanned n .udf file(s) · Found k matching document(s)" in the view model's language.
  QString searchSummary() const;
  VerifyCounts verifyCounts() const;
  // The format's file extension in capitals ("PDF", "MD").
  static QString formatTag(UDFExportFormat format);

  // Takes over the folder the desktop opened the hub with, once.
  void takeInitialFolder(UDFSheetState &sheetState);
  QCoro::Task<void> chooseFolder();
  QCoro::Task<void> chooseOutputFolder();
  void runCaseSearch();
  void runBatchVerify();
  void runBatchExport();
  // Stops the export under way once the file it is writing is whole.
  void stopBatchExport();
  // The Markdown audit report of the last audit, naming the folder it read, on the clipboard,
  // with a toast.
  void copyAuditReport();
  // Opens a listed document in a tab and closes the hub.
  void openDocument(const QString &path);
  void revealBatchResult() const;
  void close();

Q_SIGNALS:
  void selectedTabChanged();
  void folderChanged();
  void recursiveChanged();
  void queryChanged();
  void runningChanged();
  void progressChanged();
  void searchResultsChanged();
  void verifyResultsChanged();
  void exportFormatChanged();
  void outputFolderChanged();
  void batchResultChanged();
  void errorChanged();

private:
  using StopFlag = std::shared_ptr<std::atomic<bool>>;

  QString t(const QString &en, const QString &tr) const;
  // Sets a field and announces it, only when the value changes.
  template <typename T> void assign(T &field, const T &value, void (CaseFolderHubUIState::*changed)()) {
    if (field != value) {
      field = value;
      Q_EMIT(this->*changed)();
    }
  }
  // Steps shared by the three runs: running, no error, progress at zero with `status`.
  StopFlag beginRun(const QString &status);
  void endRun();
  void failRun(const QString &message);
  template <typename Outcome, typename Apply> void whenRunFinishes(QFuture<Outcome> run, StopFlag stop, Apply apply);
  // Whether a result that arrives now still belongs on screen.
  bool stillShowing() const;
  void applyProgress(const QString &prefix, int position, int total, const QString &fileName);
  // A progress report from any thread, handed to this object on its own thread.
  std::function<void(int, int, const QString &)> progressRelay(const QString &prefix);
  void applyExport(const UDFBatchExportResult &result, UDFExportFormat format, const QString &outputFolder);
  // Has the signatures of the signed hits checked, for their cards' marks.
  void checkSignatures();
  // Ends the run in flight before its next file; its result is dropped.
  void stopRun();

  UDFStudioViewModel &m_viewModel;
  UDFStudioPresentation m_presentation;

  int m_selectedTab = searchTab;
  QString m_folderPath;
  bool m_recursive = true;
  QString m_query;
  bool m_isRunning = false;
  bool m_isStopping = false;
  double m_progressFraction = 0;
  QString m_progressLabel;
  int m_searchScannedCount = 0;
  std::vector<UDFCaseSearchHit> m_searchHits;
  bool m_hasSearched = false;
  std::vector<UDFBatchVerifyItem> m_verifyItems;
  QString m_verifiedFolderPath;
  bool m_hasVerified = false;
  UDFExportFormat m_exportFormat = UDFExportFormat::pdf;
  QString m_outputFolderPath;
  std::optional<QString> m_batchResultSummary;
  QStringList m_batchFailures;
  bool m_batchFellShort = false;
  QString m_batchRevealPath;
  std::optional<QString> m_errorMessage;

  StopFlag m_stop;
  QPointer<UDFBatchExportRun> m_exportRun;
};
