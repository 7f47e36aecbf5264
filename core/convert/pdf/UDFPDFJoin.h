// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/common/UDFResult.h"
#include "core/convert/UDFConversionError.h"

#include <QByteArray>
#include <QList>

// Joins PDF documents page after page into one (qpdf).
namespace UDFPDFJoin {

// One PDF with the pages of `parts` in order; a single part comes back unchanged.
// pdfRenderFailed when a part cannot be read or the result cannot be written.
UDFResult<QByteArray, UDFConversionError> join(const QList<QByteArray> &parts);

}
