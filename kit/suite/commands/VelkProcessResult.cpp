// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkProcessResult.h"

#include <QStringDecoder>

namespace {
// Qt's UTF-8 decoder already replaces each invalid sequence with U+FFFD, which is also what a
// strict decode yields for valid input.
QString lenientUtf8(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  return decoder.decode(bytes);
}
} // namespace

QString VelkProcessResult::stdoutString() const { return lenientUtf8(standardOutput); }

QString VelkProcessResult::stderrString() const { return lenientUtf8(standardError); }
