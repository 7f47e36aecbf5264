// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/OffscreenPDFRenderer.h"

#include "base/UDFFutures.h"
#include "core/convert/pdf/UDFPDFPageLayout.h"
#include "core/convert/pdf/UDFPDFPagePool.h"
#include "core/convert/pdf/UDFPDFServedPage.h"
#include "core/convert/pdf/UDFPDFWebPage.h"

#include <QEventLoop>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <optional>

namespace {

QString seconds(std::chrono::milliseconds timeout) { return QString::number(timeout.count() / 1000.0); }

UDFConversionError failure(const QString &detail) { return UDFConversionError::pdfRenderFailed(detail); }

}

OffscreenPDFRenderer::OffscreenPDFRenderer(QObject *parent) : QObject(parent) {
  m_deadline.setSingleShot(true);
  connect(&m_deadline, &QTimer::timeout, this, &OffscreenPDFRenderer::onDeadline);
}

OffscreenPDFRenderer::~OffscreenPDFRenderer() {
  // The page may answer a pending PDF request while it is stopped; nothing may be called then.
  m_stage = Stage::done;
  m_completion = nullptr;
  if (m_address.isEmpty()) {
    return;
  }
  UDFPDFPagePool &pool = UDFPDFPagePool::instance();
  pool.withdraw(m_address);
  if (!m_page) {
    return;
  }
  m_page->disconnect(this);
  if (m_pageReusable) {
    pool.giveBack(std::move(m_page));
    return;
  }
  m_page->triggerAction(QWebEnginePage::Stop);
  pool.discard(std::move(m_page));
}

void OffscreenPDFRenderer::render(const QString &html, const UDFPageFormat &pageFormat, std::chrono::milliseconds timeout,
                                  Completion completion) {
  print(html, UDFPDFPageLayout::forPageFormat(pageFormat), timeout, std::move(completion));
}

void OffscreenPDFRenderer::print(const QString &html, const QPageLayout &layout, std::chrono::milliseconds timeout,
                                 Completion completion) {
  print(UDFPDFServedPage::of(html, m_pageScript), layout, timeout, std::move(completion));
}

void OffscreenPDFRenderer::print(UDFPDFServedPage page, const QPageLayout &layout, std::chrono::milliseconds timeout,
                                 Completion completion) {
  m_task = Task::print;
  m_layout = layout;
  start(std::move(page), timeout, std::move(completion));
}

void OffscreenPDFRenderer::measure(const QString &html, const QString &script, std::chrono::milliseconds timeout,
                                   std::chrono::milliseconds scriptTimeout, Completion completion) {
  measure(UDFPDFServedPage::of(html, m_pageScript), script, timeout, scriptTimeout, std::move(completion));
}

void OffscreenPDFRenderer::measure(UDFPDFServedPage page, const QString &script, std::chrono::milliseconds timeout,
                                   std::chrono::milliseconds scriptTimeout, Completion completion) {
  m_task = Task::measure;
  m_measureScript = script;
  m_scriptTimeout = scriptTimeout;
  start(std::move(page), timeout, std::move(completion));
}

void OffscreenPDFRenderer::preload(const QString &html, std::chrono::milliseconds timeout, Completion completion) {
  preload(UDFPDFServedPage::of(html, m_pageScript), timeout, std::move(completion));
}

void OffscreenPDFRenderer::preload(UDFPDFServedPage page, std::chrono::milliseconds timeout, Completion completion) {
  m_task = Task::preload;
  start(std::move(page), timeout, std::move(completion));
}

void OffscreenPDFRenderer::runScript(const QString &script, std::chrono::milliseconds timeout, Completion completion) {
  Q_ASSERT(m_task == Task::measure && m_stage == Stage::done && m_page);
  m_completion = std::move(completion);
  m_stage = Stage::producing;
  m_pageReusable = false;
  m_scriptTimeout = timeout;
  m_deadline.start(timeout);
  const QPointer<OffscreenPDFRenderer> self(this);
  ++m_owed;
  m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self](const QVariant &value) {
    if (self) {
      self->onScriptResult(value);
      self->answered();
    }
  });
}

void OffscreenPDFRenderer::abandon() {
  m_stage = Stage::done;
  m_deadline.stop();
  m_completion = nullptr;
}

void OffscreenPDFRenderer::retire() {
  abandon();
  m_retiring = true;
  UDFPDFPagePool::instance().keepUntilDone(this);
  if (m_owed == 0) {
    deleteLater();
    return;
  }
  // A page that never answers is not waited for past the bound of the work it was given.
  m_deadline.start(std::max({m_timeout, m_scriptTimeout, std::chrono::milliseconds(1)}));
}

void OffscreenPDFRenderer::answered() {
  if (m_owed > 0) {
    --m_owed;
  }
  if (m_retiring && m_owed == 0) {
    deleteLater();
  }
}

void OffscreenPDFRenderer::allowPageScript(const QString &script) {
  Q_ASSERT(m_stage == Stage::created && !m_page);
  m_pageScript = script;
}

void OffscreenPDFRenderer::start(UDFPDFServedPage page, std::chrono::milliseconds timeout, Completion completion) {
  Q_ASSERT(m_stage == Stage::created || (m_stage == Stage::done && m_page));
  m_stage = Stage::loading;
  m_timeout = timeout;
  m_completion = std::move(completion);
  m_pageReusable = false;

  UDFPDFPagePool &pool = UDFPDFPagePool::instance();
  if (m_page) {
    pool.serve(m_address, std::move(page.bytes));
    m_deadline.start(m_timeout);
    ++m_owed;
    m_page->load(m_address);
    return;
  }
  // Every later load of this renderer goes to the same address: the engine starts a new render
  // process for a page at any other address of the scheme, and a fresh process costs more than
  // printing a few pages. The page before has finished by then, so nothing of it can answer for
  // the next.
  m_address = pool.freshAddress();
  pool.serve(m_address, std::move(page.bytes));
  // The bound covers the wait for the page as well.
  m_deadline.start(m_timeout);
  pool.request(this, [this](std::unique_ptr<UDFPDFWebPage> handed) { onPageHanded(std::move(handed)); });
}

void OffscreenPDFRenderer::onPageHanded(std::unique_ptr<UDFPDFWebPage> page) {
  if (m_stage != Stage::loading) {
    // Given up meanwhile: the page never loaded anything of this renderer's.
    UDFPDFPagePool::instance().giveBack(std::move(page));
    return;
  }
  m_page = std::move(page);
  m_page->setDocumentUrl(m_address);
  if (!m_pageScript.isEmpty() || m_task == Task::measure) {
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  }
  connect(m_page.get(), &QWebEnginePage::loadingChanged, this, &OffscreenPDFRenderer::onLoadingChanged);
  connect(m_page.get(), &QWebEnginePage::loadProgress, this, &OffscreenPDFRenderer::onLoadProgress);
  connect(m_page.get(), &QWebEnginePage::renderProcessTerminated, this, &OffscreenPDFRenderer::onRenderProcessGone);
  ++m_owed;
  m_page->load(m_address);
}

void OffscreenPDFRenderer::onLoadProgress() {
  // A long page keeps loading as long as it keeps moving: the bound is on standing still.
  if (m_stage == Stage::loading) {
    m_deadline.start(m_timeout);
  }
}

OffscreenPDFRenderer::Result OffscreenPDFRenderer::renderAndWait(const QString &html, const UDFPageFormat &pageFormat,
                                                                 std::chrono::milliseconds timeout) {
  std::optional<Result> outcome;
  QEventLoop loop;
  OffscreenPDFRenderer renderer;
  renderer.render(html, pageFormat, timeout, [&](Result result) {
    outcome.emplace(std::move(result));
    loop.quit();
  });
  if (!outcome) {
    loop.exec();
  }
  return std::move(*outcome);
}

void OffscreenPDFRenderer::onLoadingChanged(const QWebEngineLoadingInfo &info) {
  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
    return;
  }
  // The load has ended, whatever has become of the work it was for.
  const bool loading = m_stage == Stage::loading;
  answered();
  if (!loading) {
    return;
  }
  if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus) {
    const QString reason = info.errorString();
    finish(failure(reason.isEmpty() ? QStringLiteral("Sayfa yüklenemedi.") : reason));
    return;
  }
  if (m_task == Task::preload) {
    finish(QByteArray());
    return;
  }
  m_stage = Stage::producing;
  const QPointer<OffscreenPDFRenderer> self(this);
  ++m_owed;
  if (m_task == Task::measure) {
    m_deadline.start(m_scriptTimeout);
    m_page->runJavaScript(m_measureScript, QWebEngineScript::ApplicationWorld, [self](const QVariant &value) {
      if (self) {
        self->onScriptResult(value);
        self->answered();
      }
    });
    return;
  }
  m_deadline.start(m_timeout);
  m_page->printToPdf(
      [self](const QByteArray &pdf) {
        if (self) {
          self->onPDF(pdf);
          self->answered();
        }
      },
      m_layout);
}

void OffscreenPDFRenderer::onScriptResult(const QVariant &value) {
  if (m_stage != Stage::producing) {
    return;
  }
  QString text = value.toString();
  if (text.isEmpty()) {
    finish(failure(QStringLiteral("Sayfa ölçülemedi.")));
    return;
  }
  // A long chunk's measurements are megabytes of text: encoded on a worker, not on this thread.
  QFuture<QByteArray> encoding = QtConcurrent::run([text = std::move(text)] { return text.toUtf8(); });
  UDFFutures::whenFinished(this, std::move(encoding), [this](QByteArray utf8) {
    if (m_stage == Stage::producing) {
      finish(std::move(utf8));
    }
  });
}

void OffscreenPDFRenderer::onDeadline() {
  if (m_retiring) {
    deleteLater();
    return;
  }
  if (m_stage == Stage::loading) {
    finish(failure(QStringLiteral("Sayfa %1 saniye içinde yüklenemedi.").arg(seconds(m_timeout))));
  } else if (m_stage == Stage::producing && m_task == Task::measure) {
    finish(failure(QStringLiteral("Sayfa %1 saniye içinde ölçülemedi.").arg(seconds(m_scriptTimeout))));
  } else if (m_stage == Stage::producing) {
    finish(failure(QStringLiteral("PDF %1 saniye içinde üretilemedi.").arg(seconds(m_timeout))));
  }
}

void OffscreenPDFRenderer::onPDF(const QByteArray &pdf) {
  if (m_stage != Stage::producing) {
    return;
  }
  if (pdf.isEmpty()) {
    finish(failure(QStringLiteral("Web motoru boş bir PDF döndürdü.")));
    return;
  }
  finish(pdf);
}

void OffscreenPDFRenderer::onRenderProcessGone() {
  // Its process gone, the page owes nothing more.
  m_owed = 0;
  if (m_retiring) {
    deleteLater();
    return;
  }
  if (m_stage == Stage::loading || m_stage == Stage::producing) {
    finish(failure(QStringLiteral("Sayfayı işleyen süreç sona erdi.")));
  }
}

void OffscreenPDFRenderer::finish(Result result) {
  m_stage = Stage::done;
  // A page that failed may still be at work; only one that completed serves again.
  m_pageReusable = result.ok();
  m_deadline.stop();
  // Called from the event loop rather than from inside the page's own signal, so that the
  // completion may destroy this renderer and its page.
  QMetaObject::invokeMethod(
      this,
      [this, result = std::move(result)]() mutable {
        Completion completion = std::exchange(m_completion, nullptr);
        if (completion) {
          completion(std::move(result));
        }
      },
      Qt::QueuedConnection);
}
