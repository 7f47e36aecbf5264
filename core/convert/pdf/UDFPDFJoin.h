// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"

#include <QByteArray>
#include <QList>
#include <QPageRanges>
#include <QSizeF>

// Joins PDF documents page after page into one, or takes some pages of one (qpdf).
namespace UDFPDFJoin {

// One PDF with the pages of `parts` in order, each cut to `paper` (points) at its top left: the
// engine prints a sheet on a page a little larger than its paper (UDFPDFPageLayout::engineSheetLayout).
// pdfRenderFailed when a part cannot be read or the result cannot be written.
UDFResult<QByteArray, UDFConversionError> join(const QList<QByteArray> &parts, QSizeF paper);

// A PDF of the pages of `pdf` that `ranges` names (counted from 1), in the document's order;
// numbers past its last page are passed over. pdfRenderFailed when `pdf` cannot be read, or
// when none of the named pages is in it.
UDFResult<QByteArray, UDFConversionError> chosenPages(const QByteArray &pdf, const QPageRanges &ranges);
}
