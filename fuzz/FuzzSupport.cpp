// SPDX-License-Identifier: LicenseRef-Proprietary
#include "fuzz/FuzzSupport.h"

#include "core/backends/UDFBackEnds.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/UDFImageTranscoder.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

// Supplies the common steps of a fuzz target: copying the raw buffer, cutting it into pieces,
// starting an offscreen application and aborting on a broken invariant. The copy owns its bytes,
// so pieces and readers do not depend on the fuzzer's buffer.
QByteArray bytes(const uint8_t *data, size_t size) {
  return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// With separator "--" and `maxParts` 2, "a--b--c" gives "a" and "b--c". There is always at least
// one piece: empty input gives one empty piece, and a `maxParts` of 1 or less gives the whole
// input.
QList<QByteArray> split(const QByteArray &input, QByteArrayView separator, qsizetype maxParts) {
  QList<QByteArray> parts;
  qsizetype from = 0;
  while (parts.size() + 1 < maxParts) {
    const qsizetype at = input.indexOf(separator, from);
    if (at < 0) {
      break;
    }
    parts.append(input.mid(from, at - from));
    from = at + separator.size();
  }
  parts.append(input.mid(from));
  return parts;
}

void startGuiApplication() {
  // Must be set before the application is constructed, because Qt picks its platform plugin then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt keeps the pointers to argc and argv, so both must outlive the application.
  static int argc = 1;
  static char name[] = "velkudf-fuzz";
  static char *argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
  UDFBackEnds backEnds;
  backEnds.pngEncoder = &UDFImageTranscoder::toPNG;
  UDFBackEnds::install(backEnds);
}

void fail(const char *what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}
