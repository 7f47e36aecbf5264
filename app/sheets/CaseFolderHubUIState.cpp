// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderHubUIState.h"

#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFSignatureSeals.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioDesktop.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"
#include "base/UDFFutures.h"
#include "core/folders/UDFBatchExportRun.h"
#include "core/folders/UDFCaseFolderService.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <cmath>
#include <utility>
#include <variant>

namespace {

using SearchOutcome = UDFResult<UDFCaseSearchResult, UDFFolderAccessError>;
using VerifyOutcome = UDFResult<std::vector<UDFBatchVerifyItem>, UDFFolderAccessError>;

QString number(qsizetype value) { return QString::number(value); }

// A folder as the state keeps it: without the trailing "/" that shell completion writes
// ("…/Tebligatlar/"), whose file name would be empty in the audit report and on the buttons.
QString cleanedFolder(const QString &path) { return path.isEmpty() ? path : QDir::cleanPath(path); }

QString describeExportError(const UDFBatchExportError &error) {
  return std::visit([](const auto &failure) { return failure.describe(); }, error);
}

bool fellShort(const UDFBatchExportResult &result) { return result.succeededURLs.size() < result.totalFiles; }

// How many of the files found an export wrote, and in which format; a stopped one says so first.
QString exportSummary(const UDFStudioTexts &texts, const UDFBatchExportResult &result, UDFExportFormat format) {
  const QString written = number(result.succeededURLs.size());
  const QString total = number(result.totalFiles);
  const QString tag = CaseFolderHubUIState::formatTag(format);
  // The check mark is for an export that wrote every file.
  const QString mark = fellShort(result) ? QString() : QStringLiteral("✓ ");
  const QString en = QStringLiteral("Converted ") + written + QStringLiteral("/") + total + QStringLiteral(" .udf files to ") +
                     tag;
  const QString tr = written + QStringLiteral("/") + total + QStringLiteral(" .udf dosyası ") + tag +
                     QStringLiteral(" biçimine dönüştürüldü");
  if (result.stopped) {
    return texts.t(QStringLiteral("Stopped: ") + en, QStringLiteral("Durduruldu: ") + tr);
  }
  return texts.t(mark + en, mark + tr);
}

// The window's status strip on an export that was stopped, or that ended after its hub closed:
// how many files it wrote and where. A stop comes between two files and every file is written
// whole or not at all, which the strip says (before the folder, which may be cut off), so that
// no one goes looking for a half-written one.
void reportExport(UDFStudioActivity &activity, const UDFStudioTexts &texts, const UDFBatchExportRun::Result &result,
                  UDFExportFormat format, const QString &outputFolder) {
  using Outcome = UDFStudioActivity::Outcome;
  if (!result) {
    activity.setLastCompleted(texts.t(QStringLiteral("Batch export failed: "), QStringLiteral("Toplu dönüştürme yapılamadı: ")) +
                                  texts.failureText(describeExportError(result.error())),
                              {}, Outcome::partial);
    return;
  }
  if (!result->stopped) {
    activity.setLastCompleted(exportSummary(texts, *result, format), outputFolder,
                              fellShort(*result) ? Outcome::partial : Outcome::done);
    return;
  }
  const QString written = number(result->succeededURLs.size());
  const QString total = number(result->totalFiles);
  const QString tag = CaseFolderHubUIState::formatTag(format);
  const QString folder = QDir::toNativeSeparators(outputFolder);
  activity.setLastCompleted(
      texts.t(QStringLiteral("Batch export to ") + tag + QStringLiteral(" stopped: ") + written + QStringLiteral(" of ") + total +
                  QStringLiteral(" files written, each one complete, to ") + folder,
              QStringLiteral("Toplu ") + tag + QStringLiteral(" dönüştürmesi durduruldu: ") + written + QStringLiteral("/") +
                  total + QStringLiteral(" dosya eksiksiz yazıldı, klasör: ") + folder),
      outputFolder, Outcome::partial);
}

}

CaseFolderHubUIState::CaseFolderHubUIState(UDFStudioViewModel &viewModel, UDFStudioPresentation presentation, QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_presentation(presentation) {
  // A presentation that ends while its sheet still stands (another sheet took its place) stops
  // reading the folder all the same.
  connect(&viewModel.presenter(), &UDFStudioPresenter::presentationChanged, this, [this] {
    if (!stillShowing()) {
      stopRun();
    }
  });
}

const UDFStudioTexts &CaseFolderHubUIState::texts() const { return m_viewModel.texts(); }

const UDFSignatureSeals &CaseFolderHubUIState::signatureSeals() const { return m_viewModel.signatureSeals(); }

CaseFolderHubUIState::~CaseFolderHubUIState() { stopRun(); }

QString CaseFolderHubUIState::t(const QString &en, const QString &tr) const { return m_viewModel.t(en, tr); }

void CaseFolderHubUIState::setSelectedTab(int tab) { assign(m_selectedTab, tab, &CaseFolderHubUIState::selectedTabChanged); }

void CaseFolderHubUIState::setRecursive(bool recursive) {
  assign(m_recursive, recursive, &CaseFolderHubUIState::recursiveChanged);
}

void CaseFolderHubUIState::setQuery(const QString &query) { assign(m_query, query, &CaseFolderHubUIState::queryChanged); }

void CaseFolderHubUIState::setExportFormat(UDFExportFormat format) {
  assign(m_exportFormat, format, &CaseFolderHubUIState::exportFormatChanged);
}

void CaseFolderHubUIState::setFolder(const QString &path) {
  m_folderPath = cleanedFolder(path);
  Q_EMIT folderChanged();
  if (m_errorMessage) {
    m_errorMessage.reset();
    Q_EMIT errorChanged();
  }
}

void CaseFolderHubUIState::setOutputFolder(const QString &path) {
  m_outputFolderPath = cleanedFolder(path);
  Q_EMIT outputFolderChanged();
}

bool CaseFolderHubUIState::isExporting() const { return m_exportRun != nullptr; }

int CaseFolderHubUIState::progressPercent() const { return static_cast<int>(std::lround(m_progressFraction * 100.0)); }

bool CaseFolderHubUIState::canSearch() const {
  // Line breaks count as text here: only blanks and tabs make a query empty.
  qsizetype first = 0;
  qsizetype last = m_query.size();
  const auto isBlank = [](QChar c) { return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r'); };
  while (first < last && isBlank(m_query[first])) {
    ++first;
  }
  while (last > first && isBlank(m_query[last - 1])) {
    --last;
  }
  return !m_isRunning && !m_folderPath.isEmpty() && last > first;
}

bool CaseFolderHubUIState::canVerify() const { return !m_isRunning && !m_folderPath.isEmpty(); }

bool CaseFolderHubUIState::canExport() const { return !m_isRunning && !m_folderPath.isEmpty() && !m_outputFolderPath.isEmpty(); }

QString CaseFolderHubUIState::searchSummary() const {
  const QString scanned = number(m_searchScannedCount);
  const QString found = number(static_cast<qsizetype>(m_searchHits.size()));
  return t(QStringLiteral("Scanned ") + scanned + QStringLiteral(" .udf file(s) · Found ") + found +
               QStringLiteral(" matching document(s)"),
           scanned + QStringLiteral(" .udf dosyası tarandı · ") + found + QStringLiteral(" belgede eşleşme bulundu"));
}

CaseFolderHubUIState::VerifyCounts CaseFolderHubUIState::verifyCounts() const {
  VerifyCounts counts;
  for (const UDFBatchVerifyItem &item : m_verifyItems) {
    if (item.isIntegrityIntact) {
      ++counts.intact;
    } else if (item.status == UDFSignatureStatus::unsigned_) {
      ++counts.unsignedCount;
    }
  }
  counts.problems = static_cast<int>(m_verifyItems.size()) - counts.intact - counts.unsignedCount;
  return counts;
}

QString CaseFolderHubUIState::formatTag(UDFExportFormat format) { return format.fileExtension().toUpper(); }

void CaseFolderHubUIState::takeInitialFolder(UDFSheetState &sheetState) {
  const QString folder = sheetState.takeInitialFolder();
  if (!folder.isEmpty()) {
    m_folderPath = cleanedFolder(folder);
    Q_EMIT folderChanged();
  }
}

QCoro::Task<void> CaseFolderHubUIState::chooseFolder() {
  QPointer<CaseFolderHubUIState> self(this);
  // Made before the wait: GCC 12 destroys the members of a panel made braced inside a co_await
  // twice, its title's text with them.
  const UDFStudioPrompts::FolderPanel panel{
      t(QStringLiteral("Choose Case Folder…"), QStringLiteral("Dava Klasörü Seç…")), {}, false};
  const std::optional<QString> chosen = co_await m_viewModel.panels().askFolder(panel);
  if (self != nullptr && chosen && !chosen->isEmpty()) {
    setFolder(*chosen);
  }
}

QCoro::Task<void> CaseFolderHubUIState::chooseOutputFolder() {
  QPointer<CaseFolderHubUIState> self(this);
  // The files written are the case folder's: the panel starts there, not beside whatever document
  // is on screen, which may be another case's. Made before the wait, as the case folder's panel:
  // destroyed twice, the copy of the folder corrupted the heap.
  const UDFStudioPrompts::FolderPanel panel{t(QStringLiteral("Choose Output Folder…"), QStringLiteral("Çıktı Klasörü Seç…")),
                                            m_folderPath, true};
  const std::optional<QString> chosen = co_await m_viewModel.panels().askFolder(panel);
  if (self != nullptr && chosen && !chosen->isEmpty()) {
    setOutputFolder(*chosen);
  }
}

CaseFolderHubUIState::StopFlag CaseFolderHubUIState::beginRun(const QString &status) {
  m_stop = std::make_shared<std::atomic<bool>>(false);
  m_isRunning = true;
  m_errorMessage.reset();
  m_progressFraction = 0;
  m_progressLabel = status;
  Q_EMIT runningChanged();
  Q_EMIT errorChanged();
  Q_EMIT progressChanged();
  return m_stop;
}

void CaseFolderHubUIState::endRun() {
  m_isRunning = false;
  m_isStopping = false;
  m_stop.reset();
  Q_EMIT runningChanged();
}

void CaseFolderHubUIState::failRun(const QString &message) {
  endRun();
  m_errorMessage = m_viewModel.texts().failureText(message);
  Q_EMIT errorChanged();
}

bool CaseFolderHubUIState::stillShowing() const { return m_viewModel.presenter().isPresenting(m_presentation); }

void CaseFolderHubUIState::applyProgress(const QString &prefix, int position, int total, const QString &fileName) {
  m_progressFraction = double(position) / double(std::max(total, 1));
  m_progressLabel = prefix + QStringLiteral("(") + QString::number(position) + QStringLiteral("/") + QString::number(total) +
                    QStringLiteral(") ") + fileName;
  Q_EMIT progressChanged();
}

std::function<void(int, int, const QString &)> CaseFolderHubUIState::progressRelay(const QString &prefix) {
  QPointer<CaseFolderHubUIState> self(this);
  return [self, prefix](int position, int total, const QString &fileName) {
    // Handed to the application object, which outlives every sheet; the state is looked at only
    // on the GUI thread, where it may be gone by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, prefix, position, total, fileName] {
          if (self != nullptr && self->m_isRunning) {
            self->applyProgress(prefix, position, total, fileName);
          }
        },
        Qt::QueuedConnection);
  };
}

// Hands a finished run's result to `apply`, unless the run was stopped or another showing of the
// hub has taken its place; a failed run ends with its message instead.
template <typename Outcome, typename Apply>
void CaseFolderHubUIState::whenRunFinishes(QFuture<Outcome> run, StopFlag stop, Apply apply) {
  UDFFutures::whenFinished(this, run, [this, stop, apply](const Outcome &outcome) {
    if (stop->load() || !stillShowing()) {
      return;
    }
    if (!outcome) {
      failRun(outcome.error().describe());
      return;
    }
    endRun();
    apply(*outcome);
  });
}

void CaseFolderHubUIState::runCaseSearch() {
  if (!canSearch()) {
    return;
  }
  const QString folder = m_folderPath;
  const QString query = m_query;
  const bool recursive = m_recursive;
  const StopFlag stop = beginRun(t(QStringLiteral("Searching .udf archives…"), QStringLiteral(".udf arşivleri taranıyor…")));
  auto progress = progressRelay({});
  QFuture<SearchOutcome> search = QtConcurrent::run([folder, query, recursive, progress, stop] {
    return UDFCaseFolderService::searchFolder(folder, query, false, recursive, progress, [stop] { return stop->load(); });
  });
  whenRunFinishes(search, stop, [this](const auto &found) {
    m_searchScannedCount = found.scannedCount;
    m_searchHits = found.hits;
    m_hasSearched = true;
    Q_EMIT searchResultsChanged();
    checkSignatures();
  });
}

void CaseFolderHubUIState::checkSignatures() {
  // The search only saw that a file carries a signature, not whether it verifies: each card's
  // mark waits for its own check, made on workers, in the order of the cards.
  QStringList signedFiles;
  for (const UDFCaseSearchHit &hit : m_searchHits) {
    if (hit.isSigned) {
      signedFiles.append(hit.filePath);
    }
  }
  m_viewModel.signatureSeals().check(signedFiles, this);
}

void CaseFolderHubUIState::runBatchVerify() {
  if (!canVerify()) {
    return;
  }
  const QString folder = m_folderPath;
  const bool recursive = m_recursive;
  const StopFlag stop = beginRun(
      t(QStringLiteral("Auditing sign.sgn signatures…"), QStringLiteral("sign.sgn e-imzaları denetleniyor…")));
  auto progress = progressRelay({});
  QFuture<VerifyOutcome> audit = QtConcurrent::run([folder, recursive, progress, stop] {
    return UDFCaseFolderService::batchVerifyFolder(folder, recursive, progress, [stop] { return stop->load(); });
  });
  whenRunFinishes(audit, stop, [this, folder](const auto &items) {
    m_verifyItems = items;
    m_verifiedFolderPath = folder;
    m_hasVerified = true;
    Q_EMIT verifyResultsChanged();
  });
}

void CaseFolderHubUIState::runBatchExport() {
  if (!canExport()) {
    return;
  }
  const UDFExportFormat format = m_exportFormat;
  const QString outputFolder = m_outputFolderPath;
  // The run reads, converts and writes each file on workers (PDF pages are printed by the web
  // engine and awaited), so the window answers throughout; it ends between two files when told.
  // It is there before the run is announced, so that its Stop control shows from the start.
  auto *run = new UDFBatchExportRun(m_folderPath, format, outputFolder, m_recursive, this);
  m_exportRun = run;
  const StopFlag stop = beginRun(
      t(QStringLiteral("Batch exporting .udf files…"), QStringLiteral(".udf dosyaları dönüştürülüyor…")));
  m_batchResultSummary.reset();
  m_batchFailures.clear();
  m_batchFellShort = false;
  Q_EMIT batchResultChanged();
  const QString prefix = formatTag(format) + QLatin1Char(' ');
  connect(run, &UDFBatchExportRun::progress, this, [this, prefix](int position, int total, const QString &fileName) {
    if (m_isRunning) {
      applyProgress(prefix, position, total, fileName);
    }
  });
  connect(run, &UDFBatchExportRun::finished, this,
          [this, run, stop, format, outputFolder](const UDFBatchExportRun::Result &result) {
            run->deleteLater();
            m_exportRun.clear();
            if (stop->load() || !stillShowing()) {
              return;
            }
            if (!result) {
              failRun(describeExportError(result.error()));
              return;
            }
            applyExport(*result, format, outputFolder);
          });
  run->start();
}

void CaseFolderHubUIState::applyExport(const UDFBatchExportResult &result, UDFExportFormat format, const QString &outputFolder) {
  endRun();
  m_batchFellShort = fellShort(result);
  m_batchResultSummary = exportSummary(m_viewModel.texts(), result, format);
  m_batchFailures.clear();
  for (const QString &failure : result.failures) {
    m_batchFailures.append(m_viewModel.texts().failureText(failure));
  }
  m_batchRevealPath = result.succeededURLs.isEmpty() ? outputFolder : result.succeededURLs.first();
  Q_EMIT batchResultChanged();
  if (result.stopped) {
    reportExport(m_viewModel.activity(), m_viewModel.texts(), result, format, outputFolder);
  }
}

void CaseFolderHubUIState::stopBatchExport() {
  UDFBatchExportRun *run = m_exportRun.data();
  if (run == nullptr || m_isStopping) {
    return;
  }
  m_isStopping = true;
  run->stop();
  m_progressLabel = t(QStringLiteral("Stopping once the file under way is written…"),
                      QStringLiteral("Yazılmakta olan dosya bitince durduruluyor…"));
  Q_EMIT runningChanged();
  Q_EMIT progressChanged();
}

void CaseFolderHubUIState::stopRun() {
  if (m_stop) {
    m_stop->store(true);
  }
  if (UDFBatchExportRun *run = m_exportRun.data()) {
    // The file under way is finished and written; the run then ends on its own, tells the window
    // how far it got, and goes (with the view model at the latest).
    run->disconnect(this);
    run->setParent(&m_viewModel);
    connect(run, &UDFBatchExportRun::finished, &m_viewModel,
            [&viewModel = m_viewModel, run](const UDFBatchExportRun::Result &result) {
              reportExport(viewModel.activity(), viewModel.texts(), result, run->format(), run->outputFolder());
              run->deleteLater();
            });
    run->stop();
    m_exportRun.clear();
  }
}

void CaseFolderHubUIState::copyAuditReport() {
  // The report speaks of the folder that was audited, whatever folder is chosen now.
  const QString folderName = m_verifiedFolderPath.isEmpty() ? QString() : QFileInfo(m_verifiedFolderPath).fileName();
  QGuiApplication::clipboard()->setText(UDFCaseFolderService::markdownAuditReport(m_verifyItems, folderName));
  m_viewModel.toast().showToast(
      t(QStringLiteral("Audit report copied as Markdown"), QStringLiteral("İmza denetim raporu Markdown olarak kopyalandı")),
      false);
}

void CaseFolderHubUIState::openDocument(const QString &path) {
  const quint64 generation = m_presentation.generation;
  UDFStudioViewModel &viewModel = m_viewModel;
  viewModel.openSingleFile(path);
  viewModel.presenter().dismissPresentation(generation);
}

void CaseFolderHubUIState::revealBatchResult() const { m_viewModel.desktop().revealInFileManager(m_batchRevealPath); }

void CaseFolderHubUIState::close() { m_viewModel.presenter().dismissPresentation(m_presentation.generation); }
