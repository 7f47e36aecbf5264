// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFEditorBridge.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioPrompts.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFTargetDocument.h"
#include "tests/support/HeldWorkers.h"

#include <QPromise>
#include <QStringList>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

// The editor page as the view model sees it: which page is loaded and what its snapshot
// answers.
class FakeEditorBridge : public UDFEditorBridge {
public:
  std::optional<UDFEditorPageIdentity> page;
  // Each snapshot answers this (nothing: the page did not answer).
  std::optional<QString> snapshot;
  // When set, snapshots wait until resolveSnapshot().
  bool deferSnapshots = false;
  int snapshotRequests = 0;
  std::vector<UDFEditorCommand::Kind> executed;
  // The script of each command, with its payload.
  std::vector<QString> scripts;

  // When set, the snapshot of changed blocks answers this instead of the full snapshot.
  std::optional<QString> changedBlocksSnapshot;
  int changedBlocksRequests = 0;
  // The load the page reports.
  std::optional<UDFEditorLoadedPage> loaded;
  // What the page answers when asked about its content (nothing: it did not answer); with
  // deferContentStates the answers wait until resolveContentState().
  std::optional<UDFEditorContentState> contentState = UDFEditorContentState{};
  bool deferContentStates = false;
  int contentStateRequests = 0;
  // Keys handed to the page that no answer has covered yet.
  bool unheardKeys = false;
  // Whether the view model says which document is in front is changing, what it said in turn,
  // and what it said when the page was last asked about its content.
  bool frontChanging = false;
  std::vector<bool> frontChanges;
  std::optional<bool> frontChangingWhenAsked;

  std::optional<UDFEditorPageIdentity> readyPage() const override { return page; }
  QFuture<std::optional<QString>> captureSnapshotJSON() override;
  QFuture<std::optional<QString>> captureChangedBlocksJSON() override;
  std::optional<UDFEditorLoadedPage> loadedPage() const override { return loaded; }
  QFuture<std::optional<UDFEditorContentState>> captureContentState() override;
  bool holdsUnheardKeys() const override { return unheardKeys; }
  void setFrontChanging(bool changing) override {
    frontChanging = changing;
    frontChanges.push_back(changing);
  }
  void resolveContentState();
  void execute(const UDFEditorCommand &command) override {
    executed.push_back(command.kind());
    scripts.push_back(command.script());
  }

  void resolveSnapshot(const std::optional<QString> &answer);
  // Shows `tab` as loaded.
  void show(const class UDFDocumentTab &tab);

private:
  std::vector<std::shared_ptr<QPromise<std::optional<QString>>>> m_pending;
  std::vector<std::shared_ptr<QPromise<std::optional<UDFEditorContentState>>>> m_pendingStates;
};

// The page's answer for content changed since its load: `modified` against the file.
UDFEditorContentState editedPageState(bool modified = true);

// Scripted answers to alerts and panels, with a record of what was asked.
class FakePrompts : public UDFStudioPrompts {
public:
  std::deque<int> alertAnswers;
  std::deque<QStringList> openAnswers;
  std::deque<std::optional<QString>> saveAnswers;
  // When set, save panels wait until resolveSave().
  bool deferSaves = false;
  // When set, open panels wait until resolveOpen().
  bool deferOpens = false;
  std::vector<Alert> alertsAsked;
  std::vector<FilePanel> savePanelsAsked;
  std::vector<FilePanel> openPanelsAsked;

  QFuture<int> askAlert(const Alert &alert) override;
  QFuture<QStringList> askOpenFiles(const FilePanel &panel) override;
  QFuture<std::optional<QString>> askSaveFile(const FilePanel &panel) override;
  // Folder panels and secret prompts answer from these (nothing: cancelled).
  std::deque<std::optional<QString>> folderAnswers;
  std::deque<std::optional<QString>> secretAnswers;
  std::vector<FolderPanel> folderPanelsAsked;
  std::vector<SecretPrompt> secretPromptsAsked;
  QFuture<std::optional<QString>> askFolder(const FolderPanel &panel) override;
  QFuture<std::optional<QString>> askSecret(const SecretPrompt &prompt) override;
  void resolveSave(const std::optional<QString> &answer);
  void resolveOpen(const QStringList &answer);

private:
  std::vector<std::shared_ptr<QPromise<QStringList>>> m_pendingOpens;
  std::vector<std::shared_ptr<QPromise<std::optional<QString>>>> m_pendingSaves;
};

// A view model on a store in a temporary folder, wired to the fakes.
struct StudioFixture {
  QTemporaryDir folder;
  FakeEditorBridge bridge;
  FakePrompts prompts;
  std::unique_ptr<UDFStudioViewModel> model;

  StudioFixture();
  // A path inside the temporary folder.
  QString path(const QString &name) const;
  // A copy of a real sample in the temporary folder.
  QString copySample(const QString &sampleName, const QString &asName = {}) const;
};

// A new blank document shown on the fake page, whose snapshot holds one paragraph with
// `pageText`; with `edited`, the page has reported an edit in it.
UDFDocumentTab *blankTabOnPage(StudioFixture &f, const QString &pageText, bool edited);

// The document shown now, as the operations are asked to act on it.
inline UDFTargetDocument shownDocument(const UDFStudioViewModel &model) {
  return UDFTargetDocument(model, model.texts(), model.activeTabID());
}

// A paragraph of the model holding `text` in one run.
struct UDFBlock modelParagraph(const QString &text);
// A paragraph of the page's snapshot holding `text`.
struct UDFBridgeBlock paragraphBlock(const QString &text);
// The snapshot JSON of a page holding one paragraph with `text`.
QString snapshotWithText(const QString &text);
// The snapshot of a page whose body holds one paragraph and whose footer holds `footer` (none
// when empty).
QString snapshotWithFooter(const QString &body, const QString &footer);
// Writes `bytes` as the file at `path`; returns the path.
QString writeBytes(const QString &path, const QByteArray &bytes);
// An RTF file that an import cannot carry over whole: a table, a picture, and a title page with
// a header of its own, in that order.
QByteArray lossyRtf();

// The body's plain text of a document.
QString bodyText(const UDFDocument &document);
// The body's plain text of the document saved at `path`, whose every paragraph but the last of
// each zone ends in a line feed (ParagraphLineFeeds).
QString savedBodyText(const QString &path);

// Runs a task to its end, turning the event loop meanwhile.
template <typename T> T finish(QCoro::Task<T> &&task) { return QCoro::waitFor(std::move(task)); }
inline void finish(QCoro::Task<void> &&task) { QCoro::waitFor(std::move(task)); }
