// SPDX-License-Identifier: LicenseRef-Proprietary
// A program that ends while a renderer it retired still waits on its page: the page runs a script
// that takes kScriptMs, and the program returns at once. Its end must let the page answer before
// the renderer and its page go (a page taken away in the middle of a print brought the process
// down on its way out). Says when the renderer went; exits with 3 when that was before the page
// could have answered, with 2 when the page could not be set up.
#include "core/convert/pdf/OffscreenPDFRenderer.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kScriptMs = 1500;
constexpr int kClockSlackMs = 50;
constexpr std::chrono::seconds kTimeout{60};

const QString kPage = QStringLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"></head><body><p>Sayfa</p></body></html>");

// Busy for kScriptMs, then answers.
QString busyScript() {
  return QStringLiteral("(() => { const end = Date.now() + %1; while (Date.now() < end) {} return 'bitti'; })()").arg(kScriptMs);
}

}

int main(int argc, char **argv) {
  UDFWebEngineSetup::prepareProcess();
  QGuiApplication app(argc, argv);
  // The pool holds it once retired, and deletes it.
  auto *renderer = new OffscreenPDFRenderer;
  bool measured = false;
  QEventLoop loaded;
  renderer->measure(kPage, QStringLiteral("document.title + 'hazır'"), kTimeout, kTimeout,
                    [&](OffscreenPDFRenderer::Result result) {
                      measured = result.ok();
                      loaded.quit();
                    });
  loaded.exec();
  if (!measured) {
    std::fputs("the page could not be measured\n", stderr);
    return 2;
  }
  // From before the script is sent: the renderer's process may start it before this one goes on.
  QElapsedTimer sinceRetired;
  sinceRetired.start();
  renderer->runScript(busyScript(), kTimeout, [](const OffscreenPDFRenderer::Result &) {});
  QObject::connect(renderer, &QObject::destroyed, &app, [sinceRetired] {
    const qint64 elapsed = sinceRetired.elapsed();
    // The script's clock counts whole milliseconds.
    if (elapsed < kScriptMs - kClockSlackMs) {
      std::fprintf(stderr, "the renderer went %lld ms after it was retired, before its page could answer\n", elapsed);
      std::_Exit(3);
    }
    std::fputs("the renderer went once its page had answered\n", stdout);
    std::fflush(stdout);
  });
  renderer->retire();
  return 0;
}
