// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/common/UDFResult.h"
#include "core/convert/UDFConversionError.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>

// Joins PDF documents page after page into one (qpdf).
namespace UDFPDFJoin {

// One PDF with the pages of `parts` in order, each cut to `paper` (points) at its top left: the
// engine prints a sheet on a page a little larger than its paper (UDFPDFPageLayout::engineSheetLayout).
// pdfRenderFailed when a part cannot be read or the result cannot be written.
UDFResult<QByteArray, UDFConversionError> join(const QList<QByteArray> &parts, QSizeF paper);
}
