// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFBlock.h"

#include <QtGlobal>

#include <vector>

// The form of tests/fixtures/convert/libreoffice-tabs-and-breaks.fodt, as LibreOffice's RTF and
// DOCX of it import: tab stops of each alignment with the leaders LibreOffice writes, a label
// column's stop before a hanging indent, a decimal stop from an indent and two paragraphs that
// start a page.
namespace LibreOfficeTabsForm {

// Checks the imported `blocks` against the form: its stops counted from each paragraph's left
// indent, the label column's from where its first line starts. LibreOffice writes the centre
// stop's leader of hyphens as `centreLeader`, the editor's code for what the format names.
void expectBlocks(const std::vector<UDFBlock> &blocks, qint64 centreLeader);

}
