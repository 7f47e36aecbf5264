// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioPanels.h"
#include "core/format/UDFDocumentService.h"
#include "core/model/UDFBlock.h"
#include "core/render/UDFEditorSnapshotPayload.h"
#include "tests/support/ParagraphLineFeeds.h"
#include "tests/support/TestPaths.h"

#include <QFile>

#include <utility>

#include <gtest/gtest.h>

QFuture<std::optional<QString>> FakeEditorBridge::captureSnapshotJSON() {
  ++snapshotRequests;
  auto promise = std::make_shared<QPromise<std::optional<QString>>>();
  promise->start();
  if (deferSnapshots) {
    m_pending.push_back(promise);
  } else {
    promise->addResult(snapshot);
    promise->finish();
  }
  return promise->future();
}

QFuture<std::optional<QString>> FakeEditorBridge::captureChangedBlocksJSON() {
  ++changedBlocksRequests;
  // Without a scripted value this falls back to the full snapshot, so one call raises both
  // counters and obeys deferSnapshots; with one, the answer is ready at once even while snapshots
  // are deferred.
  if (!changedBlocksSnapshot) {
    return captureSnapshotJSON();
  }
  return QtFuture::makeReadyFuture(changedBlocksSnapshot);
}

void FakeEditorBridge::resolveSnapshot(const std::optional<QString> &answer) {
  for (auto &promise : m_pending) {
    promise->addResult(answer);
    promise->finish();
  }
  m_pending.clear();
}

QFuture<std::optional<UDFEditorContentState>> FakeEditorBridge::captureContentState() {
  // Kept from the moment of asking, since frontChanging may have moved on by the time a deferred
  // answer arrives.
  frontChangingWhenAsked = frontChanging;
  ++contentStateRequests;
  auto promise = std::make_shared<QPromise<std::optional<UDFEditorContentState>>>();
  promise->start();
  if (deferContentStates) {
    m_pendingStates.push_back(promise);
  } else {
    promise->addResult(contentState);
    promise->finish();
  }
  return promise->future();
}

void FakeEditorBridge::resolveContentState() {
  // The list is swapped out first, so a request made while an answer is being delivered waits in
  // the emptied member for the next call. The waiting ones get contentState as it is now, not as
  // it was when they asked.
  for (auto &promise : std::exchange(m_pendingStates, {})) {
    promise->addResult(contentState);
    promise->finish();
  }
}

// edited stays true whatever is passed: editedPageState(false) is a page touched since its load
// whose content matches the file.
UDFEditorContentState editedPageState(bool modified) {
  UDFEditorContentState state;
  state.keysSeen = 1;
  state.edited = true;
  state.words = 2;
  state.chars = 13;
  state.modified = modified;
  return state;
}

void FakeEditorBridge::show(const UDFDocumentTab &tab) { page = UDFEditorPageIdentity{tab.id(), tab.loadRevision()}; }

QFuture<int> FakePrompts::askAlert(const Alert &alert) {
  alertsAsked.push_back(alert);
  int answer = kAlertClosed;
  if (!alertAnswers.empty()) {
    answer = alertAnswers.front();
    alertAnswers.pop_front();
  }
  return QtFuture::makeReadyFuture(answer);
}

QFuture<QStringList> FakePrompts::askOpenFiles(const FilePanel &panel) {
  openPanelsAsked.push_back(panel);
  if (deferOpens) {
    auto promise = std::make_shared<QPromise<QStringList>>();
    promise->start();
    m_pendingOpens.push_back(promise);
    return promise->future();
  }
  QStringList answer;
  if (!openAnswers.empty()) {
    answer = openAnswers.front();
    openAnswers.pop_front();
  }
  return QtFuture::makeReadyFuture(answer);
}

namespace {
// An empty queue and a queued nullopt both read as cancelled, so {nullopt, "x"} cancels the first
// prompt and answers x to the second.
std::optional<QString> nextAnswer(std::deque<std::optional<QString>> &answers) {
  if (answers.empty()) {
    return std::nullopt;
  }
  std::optional<QString> answer = answers.front();
  answers.pop_front();
  return answer;
}
}

QFuture<std::optional<QString>> FakePrompts::askFolder(const FolderPanel &panel) {
  folderPanelsAsked.push_back(panel);
  return QtFuture::makeReadyFuture(nextAnswer(folderAnswers));
}

QFuture<std::optional<QString>> FakePrompts::askSecret(const SecretPrompt &prompt) {
  secretPromptsAsked.push_back(prompt);
  return QtFuture::makeReadyFuture(nextAnswer(secretAnswers));
}

QFuture<std::optional<QString>> FakePrompts::askSaveFile(const FilePanel &panel) {
  savePanelsAsked.push_back(panel);
  auto promise = std::make_shared<QPromise<std::optional<QString>>>();
  promise->start();
  if (deferSaves) {
    m_pendingSaves.push_back(promise);
    return promise->future();
  }
  std::optional<QString> answer;
  if (!saveAnswers.empty()) {
    answer = saveAnswers.front();
    saveAnswers.pop_front();
  }
  promise->addResult(answer);
  promise->finish();
  return promise->future();
}

void FakePrompts::resolveSave(const std::optional<QString> &answer) {
  for (auto &promise : m_pendingSaves) {
    promise->addResult(answer);
    promise->finish();
  }
  m_pendingSaves.clear();
}

void FakePrompts::resolveOpen(const QStringList &answer) {
  for (auto &promise : m_pendingOpens) {
    promise->addResult(answer);
    promise->finish();
  }
  m_pendingOpens.clear();
}

// folder is declared first and model last: the path exists when the model is built, and the model
// is destroyed before the fakes it points to and before the folder is deleted.
StudioFixture::StudioFixture() : model(std::make_unique<UDFStudioViewModel>(folder.path() + QStringLiteral("/store"))) {
  model->panels().setPrompts(&prompts);
  model->setActiveEditorBridge(&bridge);
}

QString StudioFixture::path(const QString &name) const { return folder.path() + QLatin1Char('/') + name; }

QString writeBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
  return path;
}

QByteArray lossyRtf() {
  return R"({\rtf1\titlepg{\headerf ilk sayfa\par}{\header \u252?st\par})"
         R"(\trowd\cellx1000\cellx2000 a\cell b\cell\row g\u246?vde{\pict\pngblip 00}\par})";
}

QString StudioFixture::copySample(const QString &sampleName, const QString &asName) const {
  const QString target = path(asName.isEmpty() ? sampleName : asName);
  // QFile::copy refuses to overwrite, so an earlier copy of that name has to go first.
  QFile::remove(target);
  EXPECT_TRUE(QFile::copy(TestPaths::sample(sampleName), target)) << sampleName.toStdString();
  // The copy takes over the sample's permissions, and a read-only one could not be saved over.
  QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return target;
}

UDFBlock modelParagraph(const QString &text) {
  UDFParagraph paragraph;
  UDFTextRun run;
  run.text = text;
  paragraph.inlines.push_back(UDFInlineNode::text(run));
  return UDFBlock::paragraph(paragraph);
}

UDFBridgeBlock paragraphBlock(const QString &text) {
  UDFBridgeInline run;
  run.kind = QStringLiteral("text");
  run.text = text;
  UDFBridgeParagraph paragraph;
  paragraph.inlines.push_back(run);
  UDFBridgeBlock block;
  block.kind = QStringLiteral("paragraph");
  block.paragraph = paragraph;
  return block;
}

QString snapshotWithText(const QString &text) {
  UDFEditorSnapshotPayload payload;
  payload.bodyBlocks.push_back(paragraphBlock(text));
  return QString::fromUtf8(payload.encode());
}

QString snapshotWithFooter(const QString &body, const QString &footer) {
  UDFEditorSnapshotPayload payload;
  payload.bodyBlocks.push_back(paragraphBlock(body));
  // The footer list is present even when it stays empty, unlike in snapshotWithText, which leaves
  // it unset; it must exist before the push_back below dereferences it.
  payload.footerBlocks = std::vector<UDFBridgeBlock>{};
  if (!footer.isEmpty()) {
    payload.footerBlocks->push_back(paragraphBlock(footer));
  }
  return QString::fromUtf8(payload.encode());
}

QString bodyText(const UDFDocument &document) {
  QStringList lines;
  for (const UDFBlock &block : document.blocks) {
    lines << block.plainText();
  }
  return lines.join(QLatin1Char('\n'));
}

QString savedBodyText(const QString &path) {
  EXPECT_EQ(ParagraphLineFeeds::faultsInFile(path), "") << path.toStdString();
  auto opened = UDFDocumentService::openFile(path);
  EXPECT_TRUE(opened.ok()) << path.toStdString();
  // A file that does not open has already failed the test above; the empty text only lets the
  // caller carry on.
  return opened ? bodyText(opened.value()) : QString();
}

UDFDocumentTab *blankTabOnPage(StudioFixture &f, const QString &pageText, bool edited) {
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  f.bridge.show(*tab);
  f.bridge.snapshot = snapshotWithText(pageText);
  if (edited) {
    // The report carries the identity the fake page was just given. The counts are fixed, the same
    // as in editedPageState, and do not follow pageText.
    f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, 2, 13);
  }
  return tab;
}
