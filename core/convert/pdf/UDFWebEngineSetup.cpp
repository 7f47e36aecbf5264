// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>

#include <unistd.h>

namespace UDFWebEngineSetup {
namespace {

// A variable set to an empty string counts as set and is kept.
void setIfUnset(const char *name, const QByteArray &value) {
  if (!qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
}

}

void prepareEnvironment(bool runningAsRoot) {
  if (!runningAsRoot) {
    return;
  }
  setIfUnset("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Kept or written whole: flags the caller already set are not merged with these two.
  setIfUnset("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking");
}

void prepareEngineMemory() {
  setIfUnset("MALLOC_TRIM_THRESHOLD_", "67108864");
  // 16 MiB (16 × 1024 × 1024) requested on top of each heap growth, so the heap grows in fewer,
  // larger steps.
  setIfUnset("MALLOC_TOP_PAD_", "16777216");
}

bool pageSchemeRegistered() {
  const QByteArray name(kPageScheme);
  // For an unknown name schemeByName returns a default scheme with an empty name, so the
  // comparison is false until registerPageScheme has run.
  return QWebEngineUrlScheme::schemeByName(name).name() == name;
}

void registerPageScheme() {
  if (pageSchemeRegistered()) {
    return;
  }
  const QByteArray name(kPageScheme);
  QWebEngineUrlScheme scheme(name);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Secure, so that the page is not treated as mixed content; not local, so that it is
  // granted nothing on the file system.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void prepareProcess() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  prepareEnvironment(::geteuid() == 0);
  prepareEngineMemory();
  registerPageScheme();
}

}
