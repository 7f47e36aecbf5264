// SPDX-License-Identifier: LicenseRef-Proprietary
// The context menu that a right click in the page raises: editing actions only, over text,
// links and images alike (the engine's own menu would offer opening links, saving images and
// opening the developer tools).
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"

#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWebEnginePage>

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;

// The image travels inside the markup as base64 PNG text, so the page needs no file or network
// access to show it.
QString pngDataUrl() {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The middle of the element `id` in the view's coordinates.
QPoint centreOf(const QString &id) {
  // getBoundingClientRect measures from the viewport's corner, not the document's, so no scroll
  // offset has to be added before the point is used for a click.
  const QVariantList box = run(QStringLiteral("(function (r) { return [r.left + r.width / 2, r.top + r.height / 2]; })("
                                              "document.getElementById('%1').getBoundingClientRect())")
                                   .arg(id))
                               .toList();
  // An id that matches nothing makes the script throw, so the list comes back empty and the caller
  // gets a null point, which it can check with isNull(). Fractions are cut off: 52.7 becomes 52.
  return box.size() == 2 ? QPoint(int(box[0].toDouble()), int(box[1].toDouble())) : QPoint();
}

// Right-clicks at `point` and waits for the view's menu.
QMenu *rightClick(const QPoint &point) {
  // Qt WebEngine takes input in a child widget that the view names as its focus proxy; the view
  // itself is only the fallback.
  QWidget *target = view().focusProxy() ? view().focusProxy() : &view();
  QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, point);
  QMenu *menu = nullptr;
  // The click passes through the page before a menu can come up, so the menu is polled for while
  // the event loop runs. After ten seconds the result is null.
  const bool shown = QTest::qWaitFor(
      [&] {
        menu = view().findChild<QMenu *>();
        return menu && menu->isVisible();
      },
      10000);
  return shown ? menu : nullptr;
}

// Waits until the menu object is destroyed, not just hidden, because rightClick looks for any
// QMenu under the view and could otherwise find the previous one. The QPointer turns null on
// destruction.
void closeMenu(QMenu *menu) {
  const QPointer<QMenu> watched(menu);
  menu->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 5000));
}

TEST(EditorWebView_contextMenu, editingActionsOnlyOverTextLinksAndImages) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\"><span id=\"t\">düz metin</span> "
                                            "<a id=\"l\" href=\"https://example.com/\">bağlantı</a></p>"
                                            "<p class=\"udf-p\"><img id=\"i\" src=\"%1\" style=\"width:80px\"></p>")
                                 .arg(pngDataUrl())));
  QWebEnginePage &page = *view().page();
  // The comparison below is by pointer and in order, so the menu must hold the page's own actions
  // in exactly this sequence.
  const QList<QAction *> editing = {page.action(QWebEnginePage::Undo),     page.action(QWebEnginePage::Redo),
                                    page.action(QWebEnginePage::Cut),      page.action(QWebEnginePage::Copy),
                                    page.action(QWebEnginePage::Paste),    page.action(QWebEnginePage::PasteAndMatchStyle),
                                    page.action(QWebEnginePage::SelectAll)};
  for (const char *id : {"t", "l", "i"}) {
    SCOPED_TRACE(id);
    const QPoint point = centreOf(QString::fromLatin1(id));
    ASSERT_FALSE(point.isNull());
    QMenu *menu = rightClick(point);
    ASSERT_NE(menu, nullptr);
    QList<QAction *> offered;
    for (QAction *action : menu->actions()) {
      if (!action->isSeparator()) {
        offered.append(action);
      }
    }
    EXPECT_EQ(offered, editing);
    closeMenu(menu);
  }
  // Had a click followed the link, the scheme would now be https.
  EXPECT_EQ(view().url().scheme(), QStringLiteral("velkudf-editor"));
}

TEST(EditorWebView_contextMenu, itsActionsEditThePage) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\"><span id=\"t\">düz metin</span></p>")));
  // A bare caret selects nothing, so the full text found selected at the end comes from the
  // action.
  select(QStringLiteral("#t"), 2);
  QMenu *menu = rightClick(centreOf(QStringLiteral("t")));
  ASSERT_NE(menu, nullptr);
  QAction *selectAll = view().page()->action(QWebEnginePage::SelectAll);
  ASSERT_TRUE(menu->actions().contains(selectAll));
  selectAll->trigger();
  closeMenu(menu);
  // The action takes effect in the page asynchronously, so the selection is polled.
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return run(QStringLiteral("window.getSelection().toString()")).toString().contains(QStringLiteral("düz metin")); },
      5000));
}

}
