// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <cstdint>

// Display texts for sizes, durations, rates and CSV fields. Decimal units (1 KB = 1000
// bytes) and a point as decimal separator whatever the locale.
namespace VelkByteFormatter {

// "999 B", "1.0 KB", "1.5 MB", "2.50 GB", "1.00 TB"; a negative count gives "0 B".
QString format(std::int64_t bytes);

// How much smaller `optimized` is than `original`, in percent (negative when larger); 0 for
// an `original` of 0 or less.
double savingsPercent(std::int64_t original, std::int64_t optimized);

// "mm:ss" below an hour, "h:mm:ss" from an hour on; seconds rounded half away from zero,
// negative and non-finite durations count as 0.
QString formatDuration(double seconds);

// "999 B/s", "1.0 KB/s", "1.0 MB/s", "1.00 GB/s"; negative or NaN rates count as 0.
QString formatRate(double bytesPerSecond);

// The field quoted for CSV, with a leading apostrophe when a spreadsheet would otherwise
// read it as a formula.
QString csvSafeField(const QString &field);

}
