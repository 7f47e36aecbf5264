// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/html/UDFHTMLPasteContext.h"
#include "core/convert/html/UDFHTMLPasted.h"
#include "core/convert/html/UDFHTMLReading.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A paste of another program's clipboard into the editor page: its HTML read by the one reader
// (UDFHTMLReader) as a clipboard's, the blocks written by the one renderer, so that the page holds
// no reader and no markup of its own for them. `pictures`: the pictures the clipboard holds beside
// the markup (their bytes), which take the place of the pictures the markup names by an address
// when they are as many; alone, without markup, they are pasted as one line of pictures.
namespace UDFHTMLPaste {

// The pasted blocks.
UDFHTMLReading read(const QString &html, const std::vector<QByteArray> &pictures, const UDFHTMLPasteContext &context);

// The pasted blocks as the page puts them in.
UDFHTMLPasted render(const QString &html, const std::vector<QByteArray> &pictures, const UDFHTMLPasteContext &context);

}
