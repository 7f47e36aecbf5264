// SPDX-License-Identifier: LicenseRef-Proprietary
// The web view and its controller: loads, navigation, snapshots, zoom and the context menu.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorPageScheme.h"
#include "app/editor/UDFEditorWebPage.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;

TEST(EditorWebView_navigation, onlyThePendingPageAndBlank) {
  const QUrl pending = UDFEditorPageScheme::pageUrl(QUuid::createUuid(), 3);
  EXPECT_TRUE(UDFEditorWebPage::allowsNavigation(pending, pending));
  EXPECT_TRUE(UDFEditorWebPage::allowsNavigation(QUrl(QStringLiteral("about:blank")), pending));
  for (const char *url : {"https://example.com/", "file:///etc/passwd", "velkudf-editor:other/1", "javascript:1", ""}) {
    EXPECT_FALSE(UDFEditorWebPage::allowsNavigation(QUrl(QString::fromLatin1(url)), pending)) << url;
  }
  EXPECT_EQ(pending.toString(), QStringLiteral("velkudf-editor:") + pending.path());

  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\"><a id=\"l\" href=\"https://example.com/\">bağ</a></p>")));
  const QUrl loaded = view().url();
  run(QStringLiteral("document.getElementById('l').click(); window.open('https://example.com/')"));
  wait(300);
  EXPECT_EQ(view().url(), loaded);
  EXPECT_TRUE(run(QStringLiteral("!!window.VelkUDF")).toBool());
}

TEST(EditorWebView_snapshot, oneShotAnswers) {
  ASSERT_TRUE(load(UDFDocument{}));
  UDFEditorWebViewController &controller = *view().controller();

  // A new load answers a pending snapshot with nothing, once.
  QFuture<std::optional<QString>> pending = controller.captureSnapshotJSON();
  QSignalSpy loaded(&view(), &UDFEditorWebView::pageLoaded);
  view().showTab(QUuid::createUuid(), 0, UDFDocument{}, 100, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 10000));
  EXPECT_EQ(pending.resultCount(), 1);
  ASSERT_TRUE(loaded.wait(20000));

  // A page without the script object gives nothing.
  QSignalSpy blank(view().page(), &QWebEnginePage::loadFinished);
  view().page()->load(QUrl(QStringLiteral("about:blank")));
  ASSERT_TRUE(blank.wait(10000));
  EXPECT_EQ(view().url(), QUrl(QStringLiteral("about:blank")));
  EXPECT_EQ(snapshot(), std::nullopt);

  // Without a web view there is no script to run.
  UDFEditorWebViewController detached;
  QFuture<std::optional<QString>> none = detached.captureSnapshotJSON();
  EXPECT_TRUE(none.isFinished());
  EXPECT_EQ(none.result(), std::nullopt);
}

TEST(EditorWebView_showTab, reloadOnlyForAnotherTabOrRevision) {
  const QUuid tab = QUuid::createUuid();
  QSignalSpy loaded(&view(), &UDFEditorWebView::pageLoaded);
  view().showTab(tab, 1, UDFDocument{}, 100, false);
  ASSERT_TRUE(loaded.wait(20000));
  const QString transform = QStringLiteral("document.getElementById('zoom-stage').style.transform");
  run(QStringLiteral("window.marker = 1"));

  view().showTab(tab, 1, UDFDocument{}, 150, true);
  EXPECT_EQ(run(transform).toString(), QStringLiteral("scale(1.5)"));
  EXPECT_TRUE(run(QStringLiteral("document.body.classList.contains('dark-paper')")).toBool());
  EXPECT_EQ(view().controller()->appliedZoom, 150);
  run(QStringLiteral("document.getElementById('zoom-stage').style.transform = 'none'"));
  view().showTab(tab, 1, UDFDocument{}, 150, true); // unchanged: no script
  EXPECT_EQ(run(transform).toString(), QStringLiteral("none"));
  EXPECT_EQ(run(QStringLiteral("window.marker")).toInt(), 1);

  // A new revision reloads and carries the zoom in the page itself.
  loaded.clear();
  view().showTab(tab, 2, UDFDocument{}, 75, false);
  ASSERT_TRUE(loaded.wait(20000));
  EXPECT_FALSE(run(QStringLiteral("'marker' in window")).toBool());
  EXPECT_EQ(run(QStringLiteral("getComputedStyle(document.getElementById('zoom-stage')).transform")).toString(),
            QStringLiteral("matrix(0.75, 0, 0, 0.75, 0, 0)"));
  EXPECT_EQ(view().url(), UDFEditorPageScheme::pageUrl(tab, 2));
}

}
