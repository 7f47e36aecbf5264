// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"
#include "core/model/UDFPageFormat.h"

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QWebEngineLoadingInfo;
class UDFPDFWebPage;
struct UDFPDFServedPage;

// Turns one HTML page into PDF in an off-screen web engine page of the process's page pool
// (UDFPDFPagePool), at an address of its own and so in a render process of its own. Once a print,
// a measurement (with the scripts run after it) or a preload has completed, the same instance may
// print, measure or preload another page in the same render process (the page's script allowance
// stays as it was). Its page goes back to the pool when it is destroyed. Main thread only; the
// process must have run UDFWebEngineSetup::prepareProcess before its QGuiApplication existed.
class OffscreenPDFRenderer : public QObject {
  Q_OBJECT

public:
  using Result = UDFResult<QByteArray, UDFConversionError>;
  using Completion = std::function<void(Result)>;

  explicit OffscreenPDFRenderer(QObject *parent = nullptr);
  ~OffscreenPDFRenderer() override;

  // Starts loading `html`. `completion` is called exactly once, from the event loop, with the
  // PDF or pdfRenderFailed: when the load fails, when it makes no progress for `timeout`,
  // when the PDF is not produced within a further `timeout`, or when the PDF is empty. A
  // renderer destroyed before that calls nothing.
  void render(const QString &html, const UDFPageFormat &pageFormat, std::chrono::milliseconds timeout, Completion completion);

  // render on a page layout of the caller's.
  void print(const QString &html, const QPageLayout &layout, std::chrono::milliseconds timeout, Completion completion);

  // Loads `html` as render does, then runs `script` in it and completes with the text it returns
  // (UTF-8), or pdfRenderFailed when it returns no text or not within `scriptTimeout`.
  void measure(const QString &html, const QString &script, std::chrono::milliseconds timeout,
               std::chrono::milliseconds scriptTimeout, Completion completion);

  // Loads `html` as render does and completes with no bytes once it has loaded: the render process
  // starts while the caller still prepares the page that it will print.
  void preload(const QString &html, std::chrono::milliseconds timeout, Completion completion);

  // print, measure and preload of a page written beforehand, on any thread, for a renderer
  // allowed the page's script (allowPageScript must name the script the page was made with).
  void print(UDFPDFServedPage page, const QPageLayout &layout, std::chrono::milliseconds timeout, Completion completion);
  void measure(UDFPDFServedPage page, const QString &script, std::chrono::milliseconds timeout,
               std::chrono::milliseconds scriptTimeout, Completion completion);
  void preload(UDFPDFServedPage page, std::chrono::milliseconds timeout, Completion completion);

  // After a successful measure: runs one more script in the same page and completes as measure does.
  void runScript(const QString &script, std::chrono::milliseconds timeout, Completion completion);

  // Drops the pending completion: whatever the page still reports, nothing is called any more.
  void abandon();

  // Abandons the work and lets the renderer go, once its page has answered what it was asked (the
  // end of a load, a PDF, a script's result), or once that has taken the work's time bound. Told
  // to stop, or taken away, in the middle of printing, the engine's page brought the whole
  // process down. Until then the page pool holds it, and the process's end waits for it too.
  void retire();

  // Lets the page run one inline script whose text is exactly `script`, and no other. Call it
  // before render, print or measure; without it the page runs no script at all.
  void allowPageScript(const QString &script);

  // render, waiting for the result in a local event loop.
  static Result renderAndWait(const QString &html, const UDFPageFormat &pageFormat, std::chrono::milliseconds timeout);

private:
  enum class Stage { created, loading, producing, done };
  enum class Task { print, measure, preload };

  void start(UDFPDFServedPage page, std::chrono::milliseconds timeout, Completion completion);
  void onPageHanded(std::unique_ptr<UDFPDFWebPage> page);
  void onLoadProgress();
  void onScriptResult(const QVariant &value);

  void onLoadingChanged(const QWebEngineLoadingInfo &info);
  void onDeadline();
  void onPDF(const QByteArray &pdf);
  void onRenderProcessGone();
  void finish(Result result);
  // The engine has answered one of the requests made of the page.
  void answered();

  std::unique_ptr<UDFPDFWebPage> m_page;
  // Where the page loads what this renderer serves it.
  QUrl m_address;
  // Whether the page's last load and work completed, so that another renderer may use it.
  bool m_pageReusable = false;
  QPageLayout m_layout;
  Task m_task = Task::print;
  QString m_measureScript;
  QString m_pageScript;
  std::chrono::milliseconds m_timeout{0};
  std::chrono::milliseconds m_scriptTimeout{0};
  QTimer m_deadline;
  Completion m_completion;
  Stage m_stage = Stage::created;
  // The answers the page still owes: a load's end, a PDF, a script's result.
  int m_owed = 0;
  bool m_retiring = false;
};
