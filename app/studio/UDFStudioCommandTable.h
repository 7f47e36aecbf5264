// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioCommand.h"
#include "core/convert/UDFExportFormat.h"

#include <QObject>

#include <vector>

// The studio's commands, one row each, in menu order. Nothing else carries a command's
// label, shortcut or action.
namespace UDFStudioCommandTable {

const std::vector<UDFStudioCommand> &all();
const UDFStudioCommand &command(UDFStudioCommand::ID id);
// The export command of a format; none for the UDF container, which the menus do not offer.
const UDFStudioCommand *exportCommand(UDFExportFormat format);
// Calls `changed` (in `context`) whenever a state that decides a command's enabled or checked
// state changes: the open tabs, the active tab, the caret's formatting and the view switches.
void observe(UDFStudioViewModel &model, QObject *context, const std::function<void()> &changed);

}
