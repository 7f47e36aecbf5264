// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/format/UDFImportWarning.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// Another program's clipboard as the editor page puts it in: the blocks as the renderer writes
// them for the page, and what of the clipboard they could not carry over.
struct UDFHTMLPasted {
  // The editable block HTML (UDFHTMLRenderer::renderBlocksHTML) of the pasted blocks, in order.
  QString markup;
  qint64 picturesLeftOut = 0;
  std::vector<UDFImportWarning> warnings;
};
