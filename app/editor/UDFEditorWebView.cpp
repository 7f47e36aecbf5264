// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorWebView.h"

#include "app/editor/UDFEditorHTMLShell.h"
#include "app/editor/UDFEditorMessageBridge.h"
#include "app/editor/UDFEditorPageScheme.h"
#include "app/editor/UDFEditorScriptText.h"
#include "app/editor/UDFEditorWebPage.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "base/UDFFutures.h"
#include "core/convert/pdf/UDFPDFSchemeHandler.h"
#include "core/model/UDFDocument.h"
#include "core/render/UDFEditorLoadedPage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUuid>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

constexpr char kBridgeName[] = "velkudfBridge";
constexpr char kGroundScriptName[] = "velkudf-ground";

QString resourceText(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Puts `styleSheet` in the document's own sheet for the ground (the function of
// UDFEditorGround.js).
QString groundScript(const QString &styleSheet) {
  const QString function = resourceText(QStringLiteral(":/velkudf/editor/UDFEditorGround.js"));
  return function + QStringLiteral("(%1);").arg(UDFEditorScriptText::jsString(styleSheet));
}

}

void UDFEditorWebView::prepareProcess() {
  // Through OpenGL on a machine without a GPU (Mesa's llvmpipe under a virtual X server) every
  // frame of the page cost five times the processor time it costs drawn in software, and key
  // presses waited behind those frames.
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") &&
      qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains(QByteArrayLiteral("--disable-gpu"))) {
    qputenv("QT_QUICK_BACKEND", "software");
  }
}

UDFEditorWebView::UDFEditorWebView(QWidget *parent)
    : QWebEngineView(parent), m_controller(new UDFEditorWebViewController(this)),
      m_profile(new QWebEngineProfile(this)), // no storage name: off the record
      m_page(nullptr), m_channel(new QWebChannel(this)), m_bridge(new UDFEditorMessageBridge(m_controller, this)) {
  m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  m_page = new UDFEditorWebPage(m_profile, this);
  m_channel->registerObject(QLatin1String(kBridgeName), m_bridge);
  m_page->setWebChannel(m_channel);
  installMessageShim();
  setPage(m_page);
  connect(m_page, &QWebEnginePage::loadFinished, this, &UDFEditorWebView::pageLoaded);
  connect(m_page, &QWebEnginePage::loadingChanged, this, &UDFEditorWebView::followLoading);
  m_controller->setWebView(this);
}

namespace {

// A field the user types into (the find bar's, the inspector's header text), which a page
// that loads meanwhile must not take the keyboard from.
bool isTextEntry(const QWidget *widget) {
  const auto *combo = qobject_cast<const QComboBox *>(widget);
  return qobject_cast<const QLineEdit *>(widget) != nullptr || qobject_cast<const QTextEdit *>(widget) != nullptr ||
         qobject_cast<const QPlainTextEdit *>(widget) != nullptr || qobject_cast<const QAbstractSpinBox *>(widget) != nullptr ||
         (combo != nullptr && combo->isEditable());
}

}

// The keys typed while the page of the document in front was written and loaded go to it once it
// has loaded, after it has taken the keyboard.
void UDFEditorWebView::followLoading(const QWebEngineLoadingInfo &loading) {
  if (loading.status() == QWebEngineLoadingInfo::LoadStartedStatus || loading.url() != m_page->pendingUrl()) {
    return;
  }
  if (loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
    takeKeyboardIfFree();
  }
  m_controller->releaseInput(UDFEditorInputHold::Reason::pageLoading);
}

void UDFEditorWebView::takeKeyboardIfFree() {
  if (!isVisible() || !window()->isActiveWindow() || isTextEntry(QApplication::focusWidget())) {
    return;
  }
  m_controller->giveKeyboardToPage();
}

UDFEditorWebView::~UDFEditorWebView() {
  m_controller->setWebView(nullptr);
  // The page must go before its profile.
  setPage(nullptr);
  delete m_page;
}

void UDFEditorWebView::installMessageShim() {
  QWebEngineScript script;
  script.setName(QStringLiteral("velkudf-message-shim"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n') +
                       resourceText(QStringLiteral(":/velkudf/editor/UDFEditorMessageShim.js")));
  m_page->scripts().insert(script);
}

void UDFEditorWebView::setGround(const UDFEditorGround &ground) {
  if (ground == m_ground) {
    return;
  }
  const bool colourChanged = ground.middle != m_ground.middle;
  m_ground = ground;
  if (colourChanged) {
    // What shows before the page's first frame, and never see-through.
    QColor clear = ground.middle;
    clear.setAlpha(255);
    m_page->setBackgroundColor(clear);
  }
  installGroundScript();
  m_page->runJavaScript(groundScript(m_ground.styleSheet()));
}

void UDFEditorWebView::installGroundScript() {
  QWebEngineScriptCollection &scripts = m_page->scripts();
  for (const QWebEngineScript &old : scripts.find(QLatin1String(kGroundScriptName))) {
    scripts.remove(old);
  }
  QWebEngineScript script;
  script.setName(QLatin1String(kGroundScriptName));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(groundScript(m_ground.styleSheet()));
  scripts.insert(script);
}

void UDFEditorWebView::showTab(const QUuid &tabId, int loadRevision, const std::shared_ptr<const UDFDocument> &document,
                               int zoomPercent, bool darkPaperMode, bool showsSavedContent) {
  UDFEditorWebViewController &c = *m_controller;
  if (c.loadedTabID != tabId || c.loadedRevision != loadRevision) {
    loadTab(tabId, loadRevision, document, zoomPercent, darkPaperMode, showsSavedContent);
    return;
  }
  if (c.appliedZoom != zoomPercent) {
    c.appliedZoom = zoomPercent;
    m_page->runJavaScript(QStringLiteral("window.VelkUDF && VelkUDF.setZoom(%1)").arg(zoomPercent));
  }
  if (c.appliedDarkPaper != darkPaperMode) {
    c.appliedDarkPaper = darkPaperMode;
    m_page->runJavaScript(QStringLiteral("window.VelkUDF && VelkUDF.setDarkPaper(%1)")
                              .arg(darkPaperMode ? QLatin1String("true") : QLatin1String("false")));
  }
}

void UDFEditorWebView::loadTab(const QUuid &tabId, int loadRevision, const std::shared_ptr<const UDFDocument> &document,
                               int zoomPercent, bool darkPaperMode, bool showsSavedContent) {
  UDFEditorWebViewController &c = *m_controller;
  c.loadedTabID = tabId;
  c.loadedRevision = loadRevision;
  c.appliedZoom = zoomPercent;
  c.appliedDarkPaper = darkPaperMode;

  // A stamp of its own for every load: a snapshot naming loaded blocks can only ever be read
  // against the document of the very load that wrote it.
  const QString stamp = QUuid::createUuid().toString(QUuid::WithoutBraces);
  c.setLoadedPage(UDFEditorLoadedPage{stamp, document});
  // From now on the page shown is on its way out: what is typed is the new page's.
  c.holdInput(UDFEditorInputHold::Reason::pageLoading);
  buildAndLoad(UDFEditorPageScheme::pageUrl(tabId, loadRevision), document, stamp, showsSavedContent);
}

void UDFEditorWebView::buildAndLoad(const QUrl &url, const std::shared_ptr<const UDFDocument> &document, const QString &stamp,
                                    bool showsSavedContent) {
  const int zoomPercent = m_controller->appliedZoom;
  const bool darkPaperMode = m_controller->appliedDarkPaper;
  const quint64 build = ++m_builds;
  // The page of a long document takes a while to write: the window goes on answering meanwhile,
  // and only the latest page asked for is loaded.
  QFuture<QByteArray> written = QtConcurrent::run([document, zoomPercent, darkPaperMode, stamp, showsSavedContent] {
    return UDFEditorHTMLShell::buildHTML(*document, zoomPercent, darkPaperMode, stamp, showsSavedContent).toUtf8();
  });
  UDFFutures::whenFinished(
      this, written, [this, build, url, document, stamp, zoomPercent, darkPaperMode, showsSavedContent](const QByteArray &html) {
        if (build != m_builds) {
          return;
        }
        // Zoom or night paper changed while the page was written: write it again as it is now.
        if (m_controller->appliedZoom != zoomPercent || m_controller->appliedDarkPaper != darkPaperMode) {
          buildAndLoad(url, document, stamp, showsSavedContent);
          return;
        }
        loadPage(url, html);
      });
}

void UDFEditorWebView::loadPage(const QUrl &url, const QByteArray &html) {
  // One handler serves the one current page; the previous page's handler goes with it.
  auto *handler = new UDFPDFSchemeHandler(url, html, this);
  if (m_schemeHandler) {
    m_profile->removeUrlSchemeHandler(m_schemeHandler);
    m_schemeHandler->deleteLater();
  }
  m_schemeHandler = handler;
  m_profile->installUrlSchemeHandler(QByteArray(UDFEditorPageScheme::kScheme), handler);
  m_page->setPendingUrl(url);
  m_page->load(url);
}

void UDFEditorWebView::selectAllText() {
  m_controller->runAsInput([this] { m_page->runJavaScript(QStringLiteral("window.VelkUDF && VelkUDF.selectAll()")); });
}

void UDFEditorWebView::triggerEditAction(QWebEnginePage::WebAction action) {
  m_controller->runAsInput([this, action] { m_page->triggerAction(action); });
}

void UDFEditorWebView::keepContentInPlace(int shift) {
  // A page still loading starts at its top whatever its place.
  if (shift != 0 && !m_page->isLoading()) {
    m_page->runJavaScript(QStringLiteral("window.scrollBy(0, %1)").arg(shift));
  }
}

void UDFEditorWebView::contextMenuEvent(QContextMenuEvent *event) {
  // Editing actions only: no navigation, no source view, no inspector.
  auto *menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QWebEnginePage::WebAction groups[][3] = {
      {QWebEnginePage::Undo, QWebEnginePage::Redo, QWebEnginePage::NoWebAction},
      {QWebEnginePage::Cut, QWebEnginePage::Copy, QWebEnginePage::Paste},
      {QWebEnginePage::PasteAndMatchStyle, QWebEnginePage::SelectAll, QWebEnginePage::NoWebAction},
  };
  for (const auto &group : groups) {
    if (!menu->isEmpty()) {
      menu->addSeparator();
    }
    for (const QWebEnginePage::WebAction action : group) {
      if (action != QWebEnginePage::NoWebAction) {
        menu->addAction(m_page->action(action));
      }
    }
  }
  menu->popup(event->globalPos());
}
