// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIOutput.h"

#include "base/UDFSystemErrorWording.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

void write(std::FILE *stream, const QString &text) {
  const QByteArray bytes = text.toUtf8() + '\n';
  // The length is passed explicitly, so a NUL character inside the text does not cut the line
  // short.
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Every number in the tree is finite (QJsonDocument would otherwise write something that is
// not the value, or not JSON at all).
bool allNumbersFinite(const QJsonValue &value) {
  // Recurses through arrays and objects and stops at the first infinite or NaN number; strings,
  // booleans and null fall through to true.
  if (value.isDouble()) {
    return std::isfinite(value.toDouble());
  }
  if (value.isArray()) {
    const QJsonArray array = value.toArray();
    for (const QJsonValue &item : array) {
      if (!allNumbersFinite(item)) {
        return false;
      }
    }
  }
  if (value.isObject()) {
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (!allNumbersFinite(it.value())) {
        return false;
      }
    }
  }
  return true;
}

// Tab and line feed count as control characters here, as do DEL and the range 0x80 to 0x9F.
bool isControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

}

namespace VelkCLIOutput {

void printLine(const QString &text) { write(stdout, text); }

void printBytes(const QByteArray &bytes) { std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout); }

void printErrorLine(const QString &text) { write(stderr, text); }

VelkCLIStatus fail(const QString &text) {
  // Output already buffered goes out first, so the error line follows it when both streams share a
  // terminal.
  std::fflush(stdout);
  // The system's reasons inside come in the C library's language, mostly English.
  printErrorLine(QStringLiteral("Hata: ") + UDFSystemErrorWording::inTurkish(text));
  return VelkCLIStatus::failure;
}

VelkCLIStatus printJSON(const QJsonValue &value) {
  // A bare number or string is turned down as well, since QJsonDocument holds only an object or an
  // array. The check precedes printing, so a refused value leaves no partial JSON.
  if (!(value.isObject() || value.isArray()) || !allNumbersFinite(value)) {
    return fail(QStringLiteral("JSON çıktısı oluşturulamadı: sonlu olmayan bir sayı kodlanamaz."));
  }
  const QJsonDocument document = value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
  QByteArray text = document.toJson(QJsonDocument::Indented);
  // Indented JSON ends in a line feed and printLine() adds its own; stripping it avoids an empty
  // line at the end.
  while (text.endsWith('\n')) {
    text.chop(1);
  }
  printLine(QString::fromUtf8(text));
  return VelkCLIStatus::success;
}

// Control characters are dropped, not replaced: "a", tab, "b" becomes "ab".
QString printable(const QString &text) {
  QString result;
  result.reserve(text.size());
  for (const QChar character : text) {
    if (!isControl(character.unicode())) {
      result.append(character);
    }
  }
  return result;
}

VelkCLIStatus fail(const VelkCLIProblem &problem) { return fail(problem.text); }

void flush() {
  std::fflush(stdout);
  std::fflush(stderr);
}

int finish(int status) {
  // Cleared so that a value left by an earlier call is not reported as the reason; it is copied
  // right after the flush, before other calls can change it.
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = errno;
  // An earlier write may have failed although this flush succeeds; the stream's error flag still
  // tells. No reason is known then, so the message goes without one.
  if (flushed && !std::ferror(stdout)) {
    std::fflush(stderr);
    return status;
  }
  QString text = QStringLiteral("Standart çıktıya yazılamadı");
  if (!flushed && reason != 0) {
    text += QStringLiteral(": ") + UDFSystemErrorWording::inTurkish(qt_error_string(reason));
  }
  printErrorLine(QStringLiteral("Hata: ") + text + QLatin1Char('.'));
  std::fflush(stderr);
  // Lost output turns success into failure, while a command that had already failed keeps its own
  // status.
  return status == exitCode(VelkCLIStatus::success) ? exitCode(VelkCLIStatus::failure) : status;
}

}
