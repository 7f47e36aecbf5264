// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

// Money arithmetic in micros that never leaves the signed 64-bit range: figures beyond it
// saturate at its ends instead of wrapping or stopping the process.
namespace VelkCreditsMicros {
// `value` rounded to the nearest integer, halves away from zero; the caller passes finite values.
qint64 rounded(double value);
qint64 add(qint64 a, qint64 b);
} // namespace VelkCreditsMicros
