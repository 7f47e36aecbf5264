// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFEditorBridge.h"

#include <QPointer>

class UDFEditorWebView;

// The real editor page behind the view model's bridge: the web view's controller, with the
// page counted as ready only from the end of its load until the next load starts.
class UDFWebEditorBridge final : public UDFEditorBridge {
  Q_OBJECT
public:
  explicit UDFWebEditorBridge(UDFEditorWebView *webView, QObject *parent = nullptr);

  std::optional<UDFEditorPageIdentity> readyPage() const override;
  QFuture<std::optional<QString>> captureSnapshotJSON() override;
  QFuture<std::optional<QString>> captureChangedBlocksJSON() override;
  std::optional<UDFEditorLoadedPage> loadedPage() const override;
  void execute(const UDFEditorCommand &command) override;
  QFuture<std::optional<UDFEditorContentState>> captureContentState() override;
  bool holdsUnheardKeys() const override;
  void setFrontChanging(bool changing) override;
  // The view is about to load `page`: until that load ends no page is ready, even one that
  // had the same tab and revision before (switching away and back reloads it).
  void pageRequested(const UDFEditorPageIdentity &page);

private:
  std::optional<UDFEditorPageIdentity> shownPage() const;

  QPointer<UDFEditorWebView> m_webView;
  std::optional<UDFEditorPageIdentity> m_ready;
};
