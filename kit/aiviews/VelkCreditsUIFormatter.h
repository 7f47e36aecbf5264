// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/aiviews/VelkLimitInput.h"

#include <QString>

#include <optional>

// How the credits views write amounts and read typed caps. Digits are our own (std::to_chars,
// which rounds the exact binary value half to even); only the grouping and decimal marks come
// from the language's locale, and nothing depends on LC_NUMERIC.
namespace VelkCreditsUIFormatter {

// Grouped credits in the language's number form: 0 for a negative or non-finite amount, no
// fraction from 100 on, at most one fraction digit within 0.005 of a whole number, else one
// or two.
QString formatCredits(double amount, VelkLanguage language);
// "1.0 GB" from 2^30 bytes up, else "500 MB"; empty for 0 or less.
QString formatBytes(qint64 bytes);
// Empty text: no cap. Spaces are dropped and "," is a decimal point; the rest must be one
// finite number of 0 or more, read whole (0 means no cap).
VelkLimitInput parseLimitInput(const QString &text);
// The text that pre-fills a cap field: empty for none, 0 or less and non-finite values, the
// whole number within 0.005 of one, else two decimals with a point.
QString editableNumberText(std::optional<double> value);
// `value` with exactly `decimals` fraction digits and a point, as "%.Nf" would write it in
// the C locale.
QString fixed(double value, int decimals);
// The credit unit word of the language: "cr" / "kr".
QString unitWord(VelkLanguage language);
// Micro-dollars as credits: divided by the unit, a unit below 2 counting as 1.
double creditsFromMicros(qint64 micros, qint64 creditUnitMicros);
// "12.5 cr": a micro amount as formatted credits with the unit word.
QString creditsText(qint64 micros, qint64 creditUnitMicros, VelkLanguage language);
// "$12.50": micro-dollars as dollars with two decimals, 0 for negative or non-finite.
QString dollarText(qint64 micros);

} // namespace VelkCreditsUIFormatter
