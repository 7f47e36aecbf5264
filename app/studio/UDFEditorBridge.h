// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorContentState.h"
#include "app/editor/UDFEditorSelectionState.h"
#include "core/render/UDFEditorLoadedPage.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

// Which page the editor shows: the tab and the load revision it was built from.
struct UDFEditorPageIdentity {
  QUuid tabID;
  int loadRevision = 0;
  bool operator==(const UDFEditorPageIdentity &) const = default;
};

// What the view model needs of the editor page on screen. The window adapts the real web
// view's controller to it; tests give a fake.
class UDFEditorBridge : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // The page that has finished loading and can answer for its content; nothing while no
  // page is loaded (a page being loaded still shows exactly its tab's model).
  virtual std::optional<UDFEditorPageIdentity> readyPage() const = 0;
  // The page's snapshot JSON, or nothing when the page did not answer.
  virtual QFuture<std::optional<QString>> captureSnapshotJSON() = 0;
  // A snapshot that may name blocks unchanged since the load instead of stating them, to be
  // applied with loadedPage(); a page that cannot do that gives the full snapshot.
  virtual QFuture<std::optional<QString>> captureChangedBlocksJSON() { return captureSnapshotJSON(); }
  // The document the ready page was built from, with that load's stamp; nothing when unknown.
  virtual std::optional<UDFEditorLoadedPage> loadedPage() const { return std::nullopt; }
  virtual void execute(const UDFEditorCommand &command) = 0;
  // The page's own account of its content, given once it has seen every key handed to it
  // before; nothing when it did not answer.
  virtual QFuture<std::optional<UDFEditorContentState>> captureContentState() {
    return QtFuture::makeReadyFuture(std::optional<UDFEditorContentState>());
  }
  // Whether the page was handed keys that none of its answers has covered yet.
  virtual bool holdsUnheardKeys() const { return false; }
  // Which document is in front is changing (a tab opened, shown or closed) while `changing`:
  // keys, pastes and commands meanwhile wait for the page of the document that ends up in front,
  // and none goes to the page on screen, which is on its way out.
  virtual void setFrontChanging(bool changing) { Q_UNUSED(changing); }

Q_SIGNALS:
  // The page's messages, with the page that posted them. `modified`: false when the content is
  // again what the file holds.
  void contentChanged(const UDFEditorPageIdentity &page, qint64 wordCount, qint64 charCount, bool modified);
  // The page's account of its edited content, given when it was asked after a pause in the typing.
  void contentHeard(const UDFEditorPageIdentity &page, const UDFEditorContentState &state);
  void selectionChanged(const UDFEditorPageIdentity &page, const UDFEditorSelectionState &state);
  // How many places a Replace All command replaced in the page.
  void replacedAll(const UDFEditorPageIdentity &page, qint64 count);
  // How many pictures a paste into the page left out for want of their data.
  void picturesLeftOut(const UDFEditorPageIdentity &page, qint64 count);
  // The share of the chosen zoom that the page draws its sheet at (below 1 while fitted to the
  // page's width).
  void sheetFitted(const UDFEditorPageIdentity &page, double scale);
};
