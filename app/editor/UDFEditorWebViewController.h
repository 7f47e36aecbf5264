// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorSelectionState.h"
#include "core/render/UDFEditorLoadedPage.h"

#include <QFuture>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWebEngineView>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// The bridge between the editor page and the application: it runs each command as one script
// call, pulls the page's snapshot, prints the page and turns the page's messages into signals.
// It owns no document and never reads the page's markup itself; another program's markup the
// page pastes ("pasteHTML", UDFEditorPasteRequest) it has the core read on a worker, and hands
// the blocks back to the page in one script call.
class UDFEditorWebViewController : public QObject {
  Q_OBJECT
public:
  // A snapshot not answered within this time counts as none.
  static constexpr std::chrono::milliseconds kSnapshotTimeout{10000};

  explicit UDFEditorWebViewController(QObject *parent = nullptr);
  ~UDFEditorWebViewController() override;

  // The web view whose page the controller drives; the controller follows its page's loads
  // and renderer. Without a web view commands, snapshots and printing do nothing.
  void setWebView(QWebEngineView *webView);
  QWebEngineView *webView() const { return m_webView; }

  // Runs the command's script without waiting; its errors are ignored, and its result too but
  // for Replace All's count, which comes as replacedAll.
  void execute(const UDFEditorCommand &command);

  // The page's snapshot JSON, or nothing: resolved exactly once, with the script's answer
  // when it is a non-empty string, else with nothing; also with nothing when a new load
  // starts, the renderer dies or kSnapshotTimeout passes first.
  QFuture<std::optional<QString>> captureSnapshotJSON();
  // The same, except that blocks unchanged since the load may be named instead of stated;
  // such a snapshot is applied together with loadedPage(). Resolved like captureSnapshotJSON.
  QFuture<std::optional<QString>> captureChangedBlocksJSON();

  // A message the page posted. Bodies of another shape are ignored.
  void receiveMessage(const QString &name, const QJsonValue &body);

  // The document the live page was built from, with the stamp written into that page;
  // set by the web view with every load.
  const std::optional<UDFEditorLoadedPage> &loadedPage() const { return m_loadedPage; }
  void setLoadedPage(std::optional<UDFEditorLoadedPage> page);

  // What the live page shows.
  std::optional<QUuid> loadedTabID;
  int loadedRevision = -1;
  int appliedZoom = 100;
  bool appliedDarkPaper = false;

Q_SIGNALS:
  // `modified`: false when the content is again what the file holds.
  void contentChanged(qint64 wordCount, qint64 charCount, bool modified);
  void selectionChanged(const UDFEditorSelectionState &state);
  // How many places a Replace All command replaced.
  void replacedAll(qint64 count);
  // How many pictures a paste left out: the clipboard held only their addresses, or they were no
  // picture the document shows.
  void picturesLeftOut(qint64 count);
  // The share of the chosen zoom that the page draws its sheet at: below 1 while the page is
  // narrower than the sheet, which it then fits to its width.
  void sheetFitted(double scale);

private:
  struct PendingSnapshot;

  void resolvePendingSnapshots();
  void readPastedHTML(const QJsonValue &body);
  QFuture<std::optional<QString>> captureJSON(const QString &script);
  // Appends the next piece of a snapshot the page keeps under `pull`, until `length`.
  void pullSnapshotPiece(const std::shared_ptr<PendingSnapshot> &pending, quint64 pull, qsizetype length,
                         const std::shared_ptr<QString> &text);

  QPointer<QWebEngineView> m_webView;
  std::vector<std::shared_ptr<PendingSnapshot>> m_pendingSnapshots;
  quint64 m_snapshotPulls = 0;
  std::optional<UDFEditorLoadedPage> m_loadedPage;
  // Counts the page's loads and renderer losses: a paste read for a page that has gone since is
  // not handed to the next.
  quint64 m_pageGeneration = 0;
  QMetaObject::Connection m_loadStarted;
  QMetaObject::Connection m_rendererGone;
};
