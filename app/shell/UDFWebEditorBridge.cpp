// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFWebEditorBridge.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"

#include <QWebEnginePage>

// Two kinds of connection are made here: the load signals keep m_ready up to date, and the
// controller's reports are passed on with the tab and revision they belong to. Having `this` as
// context ends them with the bridge.
UDFWebEditorBridge::UDFWebEditorBridge(UDFEditorWebView *webView, QObject *parent) : UDFEditorBridge(parent), m_webView(webView) {
  connect(webView->page(), &QWebEnginePage::loadStarted, this, [this] { m_ready.reset(); });
  // The identity is taken when the load ends, so m_ready names what the controller holds at that
  // moment. A failed load leaves no page ready.
  connect(webView, &UDFEditorWebView::pageLoaded, this, [this](bool ok) { m_ready = ok ? shownPage() : std::nullopt; });
  UDFEditorWebViewController *controller = webView->controller();
  // The controller's signals do not say which page they speak of, so shownPage() is read as each
  // arrives. A report that comes while no tab is loaded is dropped, having no page to be credited
  // to. The handlers below work the same way.
  connect(controller, &UDFEditorWebViewController::contentChanged, this, [this](qint64 words, qint64 chars, bool modified) {
    if (const auto page = shownPage()) {
      Q_EMIT contentChanged(*page, words, chars, modified);
    }
  });
  connect(controller, &UDFEditorWebViewController::contentHeard, this, [this](const UDFEditorContentState &state) {
    if (const auto page = shownPage()) {
      Q_EMIT contentHeard(*page, state);
    }
  });
  connect(controller, &UDFEditorWebViewController::selectionChanged, this, [this](const UDFEditorSelectionState &state) {
    if (const auto page = shownPage()) {
      Q_EMIT selectionChanged(*page, state);
    }
  });
  connect(controller, &UDFEditorWebViewController::replacedAll, this, [this](qint64 count) {
    if (const auto page = shownPage()) {
      Q_EMIT replacedAll(*page, count);
    }
  });
  connect(controller, &UDFEditorWebViewController::picturesLeftOut, this, [this](qint64 count) {
    if (const auto page = shownPage()) {
      Q_EMIT picturesLeftOut(*page, count);
    }
  });
  connect(controller, &UDFEditorWebViewController::sheetFitted, this, [this](double scale) {
    if (const auto page = shownPage()) {
      Q_EMIT sheetFitted(*page, scale);
    }
  });
}

// Tells which page the controller holds, whether or not its load has ended; readyPage() adds that
// condition. The QPointer turns null once the view is destroyed, which also counts as no page.
std::optional<UDFEditorPageIdentity> UDFWebEditorBridge::shownPage() const {
  if (m_webView == nullptr || !m_webView->controller()->loadedTabID) {
    return std::nullopt;
  }
  const UDFEditorWebViewController &controller = *m_webView->controller();
  return UDFEditorPageIdentity{*controller.loadedTabID, controller.loadedRevision};
}

void UDFWebEditorBridge::pageRequested(const UDFEditorPageIdentity &page) {
  // Call this before the controller takes on the new page, or the two compare equal and the old
  // readiness survives. With A ready, a request for B clears m_ready; going back to A then finds
  // it empty until a load ends well.
  if (shownPage() != page) {
    m_ready.reset();
  }
}

std::optional<UDFEditorPageIdentity> UDFWebEditorBridge::readyPage() const {
  // Asking the view for another page changes what it is loading at once, before the load
  // itself reports that it started.
  return m_ready == shownPage() ? m_ready : std::nullopt;
}

QFuture<std::optional<QString>> UDFWebEditorBridge::captureSnapshotJSON() {
  if (m_webView == nullptr) {
    // A finished future holding nothing lets a waiting caller go on when the view is gone. The
    // other captures do the same.
    return QtFuture::makeReadyFuture(std::optional<QString>());
  }
  return m_webView->controller()->captureSnapshotJSON();
}

QFuture<std::optional<QString>> UDFWebEditorBridge::captureChangedBlocksJSON() {
  if (m_webView == nullptr) {
    return QtFuture::makeReadyFuture(std::optional<QString>());
  }
  return m_webView->controller()->captureChangedBlocksJSON();
}

QFuture<std::optional<UDFEditorContentState>> UDFWebEditorBridge::captureContentState() {
  if (m_webView == nullptr) {
    return QtFuture::makeReadyFuture(std::optional<UDFEditorContentState>());
  }
  return m_webView->controller()->captureContentState();
}

bool UDFWebEditorBridge::holdsUnheardKeys() const { return m_webView != nullptr && m_webView->controller()->holdsUnheardKeys(); }

void UDFWebEditorBridge::setFrontChanging(bool changing) {
  if (m_webView == nullptr) {
    return;
  }
  // No count of holds is kept here: each call goes straight to the controller, and both directions
  // name the same reason so that the release matches the hold.
  UDFEditorWebViewController &controller = *m_webView->controller();
  if (changing) {
    controller.holdInput(UDFEditorInputHold::Reason::frontChanging);
  } else {
    controller.releaseInput(UDFEditorInputHold::Reason::frontChanging);
  }
}

std::optional<UDFEditorLoadedPage> UDFWebEditorBridge::loadedPage() const {
  if (m_webView == nullptr) {
    return std::nullopt;
  }
  return m_webView->controller()->loadedPage();
}

void UDFWebEditorBridge::execute(const UDFEditorCommand &command) {
  // Without a view the command is dropped silently, and readiness is not checked here.
  if (m_webView != nullptr) {
    m_webView->controller()->execute(command);
  }
}
