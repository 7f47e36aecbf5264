// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchWebPages.h"

#include "app/editor/UDFEditorPageScheme.h"
#include "app/editor/UDFEditorWebView.h"
#include "core/convert/pdf/UDFPDFSchemeHandler.h"
#include "core/model/UDFDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QMimeData>
#include <QTimer>
#include <QUuid>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace BenchWebPages {

namespace {

constexpr int kLoadTimeoutMs = 120000;

// Both views load from a fresh URL of the editor's scheme, so that neither gains from a cache.
QUrl freshUrl() { return UDFEditorPageScheme::pageUrl(QUuid::createUuid(), 0); }

// Waits for the next loadFinished of `page` after `start` ran.
bool loadAndWait(QWebEnginePage &page, const std::function<void()> &start) {
  bool finished = false;
  bool ok = false;
  const QMetaObject::Connection connection = QObject::connect(&page, &QWebEnginePage::loadFinished, &page, [&](bool success) {
    finished = true;
    ok = success;
  });
  start();
  waitUntil([&] { return finished; }, kLoadTimeoutMs);
  QObject::disconnect(connection);
  return ok;
}

}

bool waitUntil(const std::function<bool()> &done, int timeoutMs) {
  // Not QTest::qWaitFor: it sleeps 10 ms between looks, which a script's answer would wait out
  // on every hop. Here the loop wakes for each event, and the timer only to see the deadline.
  const QDeadlineTimer deadline(timeoutMs);
  QTimer wake;
  wake.start(20);
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void pause(int milliseconds) {
  waitUntil([] { return false; }, milliseconds);
}

bool openInEditor(UDFEditorWebView &editor, const UDFDocument &document) {
  return loadAndWait(*editor.page(),
                     [&] { editor.showTab(QUuid::createUuid(), 0, std::make_shared<const UDFDocument>(document), 100, false); });
}

bool copyWholeBody(UDFEditorWebView &editor) {
  QApplication::clipboard()->clear();
  editor.selectAllText();
  run(*editor.page(), QStringLiteral("1"));
  editor.page()->triggerAction(QWebEnginePage::Copy);
  return waitUntil(
      [] {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        return data != nullptr && data->hasHtml();
      },
      120000);
}

QWebEngineView *newPlainView() {
  auto *view = new QWebEngineView;
  auto *profile = new QWebEngineProfile(view); // no storage name: off the record
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  view->setPage(new QWebEnginePage(profile, view));
  view->resize(1000, 900);
  view->show();
  return view;
}

bool openPlain(QWebEngineView &view, const QString &html) {
  QWebEnginePage &page = *view.page();
  QWebEngineProfile &profile = *page.profile();
  const QUrl url = freshUrl();
  // One handler per load, as the editor does; the previous page's goes.
  const QString handlerName = QStringLiteral("bench-page-handler");
  for (QWebEngineUrlSchemeHandler *old : view.findChildren<QWebEngineUrlSchemeHandler *>(handlerName)) {
    profile.removeUrlSchemeHandler(old);
    old->deleteLater();
  }
  auto *handler = new UDFPDFSchemeHandler(url, html.toUtf8(), &view);
  handler->setObjectName(handlerName);
  profile.installUrlSchemeHandler(QByteArray(UDFEditorPageScheme::kScheme), handler);
  return loadAndWait(page, [&] { page.load(url); });
}

QVariant run(QWebEnginePage &page, const QString &script) {
  bool done = false;
  QVariant value;
  page.runJavaScript(script, [&](const QVariant &result) {
    value = result;
    done = true;
  });
  waitUntil([&] { return done; }, kLoadTimeoutMs);
  return value;
}

namespace {

// Puts the caret into the zone's paragraph that `pickParagraph` (a script expression over the zone's
// paragraphs, `paragraphs`) names, at the character `pickOffset` (over its first or last text,
// `text`) names, and scrolls it into view.
std::optional<CaretLine> putCaret(QWebEnginePage &page, const QString &zoneSelector, const QString &pickParagraph,
                                  const QString &pickText, const QString &pickOffset) {
  const QString script = QStringLiteral(R"(
(function () {
  var zone = document.querySelector('%1');
  zone.contentEditable = 'true';
  var paragraphs = Array.prototype.slice.call(zone.querySelectorAll('p'));
  if (paragraphs.length === 0) { return ''; }
  var paragraph = %2;
  // Focusing scrolls the zone's start into view: it comes first, the paragraph's scroll after.
  zone.focus({ preventScroll: true });
  var walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT, null);
  var text = %3;
  var range = document.createRange();
  range.setStart(text || paragraph, text ? %4 : 0);
  range.collapse(true);
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
  paragraph.scrollIntoView({ block: 'center' });
  var rect = range.getBoundingClientRect();
  return JSON.stringify({ top: rect.top, height: rect.height });
})())")
                             .arg(zoneSelector, pickParagraph, pickText, pickOffset);
  const QJsonObject caret = QJsonDocument::fromJson(run(page, script).toString().toUtf8()).object();
  if (caret.isEmpty()) {
    return std::nullopt;
  }
  return CaretLine{caret[QLatin1String("top")].toDouble(), caret[QLatin1String("height")].toDouble()};
}

}

std::optional<CaretLine> putCaretIntoMiddle(QWebEnginePage &page, const QString &zoneSelector) {
  return putCaret(page, zoneSelector, QStringLiteral("paragraphs[Math.floor(paragraphs.length / 2)]"),
                  QStringLiteral("walker.nextNode()"), QStringLiteral("Math.min(3, text.nodeValue.length)"));
}

std::optional<CaretLine> putCaretAtEnd(QWebEnginePage &page, const QString &zoneSelector) {
  return putCaret(page, zoneSelector,
                  QStringLiteral("paragraphs.filter(function (p) { return !p.closest('td, th'); }).pop() || paragraphs.pop()"),
                  QStringLiteral("(function () { var last = null; while (walker.nextNode()) { last = walker.currentNode; } "
                                 "return last; })()"),
                  QStringLiteral("text.nodeValue.length"));
}
}
