// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFTextWriter.h"

#include <QString>
#include <QStringView>

#include <optional>

// The fixed number texts written into content.xml, HTML, CSS and DOCX. They always use a
// point as decimal separator: neither the process locale (LC_NUMERIC, which Qt sets from
// the environment) nor Qt's own rounding may change a byte of what we write, because
// signatures cover those bytes.
namespace UDFNumberFormat {

// `value` in fixed-point notation with `decimals` digits after the point, rounded the way
// printf("%.Nf") rounds (the exact binary value decides ties: 0.125 gives "0.12").
// Non-finite values are written as zero: no reader understands "inf" or "nan".
QString fixed(double value, int decimals);

inline QString fixed2(double value) { return fixed(value, 2); }
inline QString fixed1(double value) { return fixed(value, 1); }
inline QString fixed3(double value) { return fixed(value, 3); }

// An integral value as a plain signed 64-bit decimal ("12"), any other value with one
// decimal ("10.5"). Integral values beyond the 64-bit range and non-finite values fall
// back to the one-decimal form and to "0.0" respectively.
QString integralOrOneDecimal(double value);

// The texts of `fixed`, `integralOrOneDecimal` and of a signed decimal integer, appended to
// `out` without a string of their own (writers of large files call them hundreds of
// thousands of times).
void appendFixed(UDFTextWriter &out, double value, int decimals);
void appendIntegralOrOneDecimal(UDFTextWriter &out, double value);
void appendInteger(UDFTextWriter &out, qint64 value);

// `value` with `decimals` digits when those read back as the same number ("36.0" for 36 with
// one decimal), else in as many digits as it takes to read back exactly ("538.58709"): a
// position a file states with more digits comes back as the file had it.
QString fixedOrExact(double value, int decimals);
void appendFixedOrExact(UDFTextWriter &out, double value, int decimals);

// A byte as two upper-case hexadecimal digits ("%02X").
QString hexByte(unsigned value);

// Parses a decimal number with a point or a comma as separator, ignoring surrounding white
// space. Returns nothing for text that is not a finite number.
std::optional<double> parseDouble(QStringView text);

}
