// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchStudio.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioExports.h"
#include "app/studio/UDFStudioPanels.h"
#include "bench/BenchWebPages.h"
#include "core/format/UDFXMLSerializer.h"

#include <QFile>
#include <QTest>

// Runs a studio window for benchmarks with nobody there to answer it. Prompts replies to each
// question at once with a ready future: alerts are closed and panels cancelled, except that a save
// panel gets the path set by answerSavePanelsWith(). The finish functions take over a task and
// wait until it is done or the time is up; finishWithPageLoaded() also waits for the active tab's
// page.
class BenchStudio::Prompts : public UDFStudioPrompts {
public:
  QString savePath;

  QFuture<int> askAlert(const Alert &) override { return QtFuture::makeReadyFuture(kAlertClosed); }
  QFuture<QStringList> askOpenFiles(const FilePanel &) override { return QtFuture::makeReadyFuture(QStringList{}); }
  QFuture<std::optional<QString>> askSaveFile(const FilePanel &) override {
    // No path set means the panel is cancelled.
    return QtFuture::makeReadyFuture(savePath.isEmpty() ? std::optional<QString>() : std::optional<QString>(savePath));
  }
  QFuture<std::optional<QString>> askFolder(const FolderPanel &) override {
    return QtFuture::makeReadyFuture(std::optional<QString>());
  }
  QFuture<std::optional<QString>> askSecret(const SecretPrompt &) override {
    return QtFuture::makeReadyFuture(std::optional<QString>());
  }
};

BenchStudio::BenchStudio()
    : m_prompts(std::make_unique<Prompts>()),
      m_model(std::make_unique<UDFStudioViewModel>(m_folder.filePath(QStringLiteral("store")))) {
  // The panels get a plain pointer while m_prompts keeps ownership, so the prompts have to outlive
  // the model.
  m_model->panels().setPrompts(m_prompts.get());
  m_window = std::make_unique<UDFStudioWindow>(*m_model);
  m_window->resize(UDFStudioWindow::kInitialWidth, UDFStudioWindow::kInitialHeight);
  m_window->show();
  (void)QTest::qWaitForWindowExposed(m_window.get());
  // Keeps the event loop running for another half second, so that work queued by showing the
  // window can proceed before a benchmark begins.
  QTest::qWait(500);
}

BenchStudio::~BenchStudio() {
  // The window was built on a reference to the model, so it goes first.
  m_window.reset();
  m_model.reset();
}

void BenchStudio::answerSavePanelsWith(const QString &path) { m_prompts->savePath = path; }

bool BenchStudio::writeDocument(const UDFDocument &document, const QString &path) const {
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
  QFile file(path);
  // False also when serializing gave nothing or when only part of the archive was written.
  return archive && file.open(QIODevice::WriteOnly) && file.write(*archive) == archive->size();
}

bool BenchStudio::activePageReady() const {
  const UDFDocumentTab *tab = m_model->activeTab();
  const UDFEditorBridge *bridge = m_model->activeEditorBridge();
  if (tab == nullptr || bridge == nullptr) {
    return false;
  }
  const std::optional<UDFEditorPageIdentity> page = bridge->readyPage();
  // Both must match: a ready page of another tab does not count, nor does one from an earlier
  // load, such as revision 2 when the tab is at 3.
  return page && page->tabID == tab->id() && page->loadRevision == tab->loadRevision();
}

bool BenchStudio::finishWithPageLoaded(QCoro::Task<void> &&task, int timeoutMs) {
  // Moved into a local so that the task lives for as long as the wait.
  QCoro::Task<void> running = std::move(task);
  return BenchWebPages::waitUntil([&] { return running.isReady() && activePageReady(); }, timeoutMs);
}

bool BenchStudio::finish(QCoro::Task<void> &&task, int timeoutMs) {
  QCoro::Task<void> running = std::move(task);
  return BenchWebPages::waitUntil([&] { return running.isReady(); }, timeoutMs);
}

bool BenchStudio::finish(QCoro::Task<bool> &&task, int timeoutMs) {
  QCoro::Task<bool> running = std::move(task);
  // Says whether the task ended in time, not which bool it produced.
  return BenchWebPages::waitUntil([&] { return running.isReady(); }, timeoutMs);
}
