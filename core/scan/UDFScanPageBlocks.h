// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFBlock.h"
#include "core/model/UDFDocument.h"

#include <QImage>
#include <QStringList>

#include <vector>

// The document pieces a scan import builds: one page's blocks in either mode, and the
// document around the body.
namespace UDFScanPageBlocks {

// Page `pageNumber` (from 1) as one centred paragraph holding its JPEG picture, scaled down
// first when its longer edge passes the embedding limit.
UDFBlock embeddedPage(const QImage &page, int pageNumber);

// The recognised lines of page `pageNumber` (from 1), one paragraph each in Times New Roman
// 12; a page without text gives one italic line saying so.
std::vector<UDFBlock> recognisedPage(const QStringList &lines, int pageNumber);

// A fresh A4 portrait document with the default styles around `body`. Its content.xml text
// is not yet set.
UDFDocument scanDocument(std::vector<UDFBlock> body);

}
