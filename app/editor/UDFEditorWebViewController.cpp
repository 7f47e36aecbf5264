// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorWebViewController.h"

#include "app/editor/UDFEditorMessages.h"
#include "app/editor/UDFEditorPrinting.h"

#include <QPromise>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

struct UDFEditorWebViewController::PendingSnapshot {
  QPromise<std::optional<QString>> promise;
  bool resolved = false;

  void resolve(std::optional<QString> value) {
    if (resolved) {
      return;
    }
    resolved = true;
    promise.addResult(std::move(value));
    promise.finish();
  }
};

UDFEditorWebViewController::UDFEditorWebViewController(QObject *parent) : QObject(parent) {}

UDFEditorWebViewController::~UDFEditorWebViewController() { resolvePendingSnapshots(); }

void UDFEditorWebViewController::setWebView(QWebEngineView *webView) {
  disconnect(m_loadStarted);
  disconnect(m_rendererGone);
  resolvePendingSnapshots();
  m_webView = webView;
  if (!webView) {
    return;
  }
  // A snapshot asked of a page that is being replaced or has lost its renderer never comes.
  m_loadStarted = connect(webView->page(), &QWebEnginePage::loadStarted, this,
                          &UDFEditorWebViewController::resolvePendingSnapshots);
  m_rendererGone = connect(webView->page(), &QWebEnginePage::renderProcessTerminated, this,
                           &UDFEditorWebViewController::resolvePendingSnapshots);
}

void UDFEditorWebViewController::execute(const UDFEditorCommand &command) {
  if (!m_webView || !command.isSendable()) {
    return;
  }
  m_webView->page()->runJavaScript(command.script());
}

QFuture<std::optional<QString>> UDFEditorWebViewController::captureSnapshotJSON() {
  return captureJSON(QStringLiteral("window.VelkUDF ? window.VelkUDF.serializeSnapshot() : ''"));
}

QFuture<std::optional<QString>> UDFEditorWebViewController::captureChangedBlocksJSON() {
  return captureJSON(QStringLiteral("window.VelkUDF ? window.VelkUDF.serializeChangedBlocks() : ''"));
}

QFuture<std::optional<QString>> UDFEditorWebViewController::captureJSON(const QString &script) {
  auto pending = std::make_shared<PendingSnapshot>();
  pending->promise.start();
  QFuture<std::optional<QString>> future = pending->promise.future();
  if (!m_webView) {
    pending->resolve(std::nullopt);
    return future;
  }
  m_pendingSnapshots.push_back(pending);
  m_webView->page()->runJavaScript(
      script, [pending](const QVariant &result) {
        const bool isText = result.typeId() == QMetaType::QString && !result.toString().isEmpty();
        pending->resolve(isText ? std::optional<QString>(result.toString()) : std::nullopt);
      });
  QTimer::singleShot(kSnapshotTimeout, this, [pending] { pending->resolve(std::nullopt); });
  return future;
}

void UDFEditorWebViewController::resolvePendingSnapshots() {
  for (const std::shared_ptr<PendingSnapshot> &pending : std::exchange(m_pendingSnapshots, {})) {
    pending->resolve(std::nullopt);
  }
}

void UDFEditorWebViewController::printDocument(const UDFPageFormat &pageFormat, const QString &jobTitle) {
  if (!m_webView) {
    return;
  }
  UDFEditorPrinting::print(m_webView, pageFormat, jobTitle);
}

void UDFEditorWebViewController::receiveMessage(const QString &name, const QJsonValue &body) {
  if (name == QLatin1String("contentChanged")) {
    if (const std::optional<UDFEditorContentCounts> counts = UDFEditorMessages::contentChanged(body)) {
      Q_EMIT contentChanged(counts->words, counts->chars);
    }
  } else if (name == QLatin1String("selectionChanged")) {
    if (const std::optional<UDFEditorSelectionState> state = UDFEditorMessages::selectionChanged(body)) {
      Q_EMIT selectionChanged(*state);
    }
  }
}
