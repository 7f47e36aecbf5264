// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/editor/UDFEditorGround.h"

#include <QUrl>
#include <QUuid>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

class QWebChannel;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class UDFEditorMessageBridge;
class UDFEditorWebPage;
class UDFEditorWebViewController;
class UDFPDFSchemeHandler;
struct UDFDocument;

// The web view that hosts the editor page of the active tab. It owns its bridge controller,
// an off-the-record profile and the page. The page is rebuilt only for another tab or
// another load revision; zoom and night paper reach the live page by script.
class UDFEditorWebView : public QWebEngineView {
  Q_OBJECT
public:
  // Before the application object exists: when the web engine draws its pages without the
  // GPU, the Qt Quick scene that shows them in the window draws in software as well.
  static void prepareProcess();

  explicit UDFEditorWebView(QWidget *parent = nullptr);
  ~UDFEditorWebView() override;

  UDFEditorWebViewController *controller() const { return m_controller; }

  // Shows `document` as tab `tabId` at `loadRevision`: reloads the page when the tab or the
  // revision differs from the loaded one, otherwise sends changed zoom and night paper to
  // the live page, each once. The page is written from `document` itself, not a copy.
  // `showsSavedContent`: the document is what its file holds (the page then tells when an undo
  // brings it back to that).
  void showTab(const QUuid &tabId, int loadRevision, const std::shared_ptr<const UDFDocument> &document, int zoomPercent,
               bool darkPaperMode, bool showsSavedContent = true);

  // The page paints `ground` around the sheet. The page itself is opaque: Qt WebEngine composes a
  // see-through page above every widget of the window on the graphics path, so that what the
  // window lays over the page (a toast, the drop overlay, the loading sign) would never be seen.
  void setGround(const UDFEditorGround &ground);
  const UDFEditorGround &ground() const { return m_ground; }

  // Selects the text of the zone being edited, the body when the focus is outside every zone;
  // in its turn with the keys held for the page (UDFEditorWebViewController::runAsInput), as
  // triggerEditAction runs an action of the page's own (Paste from the Edit menu).
  void selectAllText();
  void triggerEditAction(QWebEnginePage::WebAction action);

  // The view's top edge moved down by `shift` in the window (a bar above it came or went): the
  // page scrolls along, so that what lies under the pointer stays where it was on the screen.
  void keepContentInPlace(int shift);

Q_SIGNALS:
  // The page of the last showTab reload finished loading (its script has run when ok).
  void pageLoaded(bool ok);

protected:
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  void loadTab(const QUuid &tabId, int loadRevision, const std::shared_ptr<const UDFDocument> &document, int zoomPercent,
               bool darkPaperMode, bool showsSavedContent);
  void buildAndLoad(const QUrl &url, const std::shared_ptr<const UDFDocument> &document, const QString &stamp,
                    bool showsSavedContent);
  void loadPage(const QUrl &url, const QByteArray &html);
  void followLoading(const QWebEngineLoadingInfo &loading);
  void installMessageShim();
  // A page that has loaded takes the keyboard (so that its caret shows and typing goes there)
  // unless the user is typing into a field of the window or another window is in front.
  void takeKeyboardIfFree();
  void installGroundScript();

  UDFEditorWebViewController *m_controller;
  QWebEngineProfile *m_profile;
  UDFEditorWebPage *m_page;
  QWebChannel *m_channel;
  UDFEditorMessageBridge *m_bridge;
  UDFPDFSchemeHandler *m_schemeHandler = nullptr;
  // Counts the pages written; a page written for an earlier showTab is not loaded.
  quint64 m_builds = 0;
  UDFEditorGround m_ground;
};
