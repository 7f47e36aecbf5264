// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: turning libFuzzer's buffer into the byte arrays our readers
// take, cutting one input into several, the Gui application some readers need, and the
// abort that makes a broken invariant a finding.
namespace FuzzSupport {

// A copy of the buffer, terminated as every array read from a file is.
QByteArray bytes(const uint8_t *data, size_t size);

// The input cut at each `separator`, at most `maxParts` pieces (the last keeps the rest).
QList<QByteArray> split(const QByteArray &input, QByteArrayView separator, qsizetype maxParts);

// One offscreen QGuiApplication for the life of the process, with the back end that runs on it
// in the back-end table: the re-encoding of pictures.
void startGuiApplication();

// Prints `what` and aborts, so that libFuzzer keeps the input that broke an invariant.
[[noreturn]] void fail(const char *what);

}
