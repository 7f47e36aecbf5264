// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QByteArray>

#include <optional>

// An A5 landscape form whose one party line ("Davacı Vekili", a tab, "Av. Ali Kaya") has a right
// stop on the text width, given to five decimals (538.58709) as the court's editor writes it: a
// stop that one decimal less puts past the text area.
namespace MarginStopForm {

// Its content.xml.
QByteArray contentXML();

// The form read, saved by our writer and opened again, as the editor has it after a save;
// nothing, with the test failed, when a step fails.
std::optional<UDFDocument> savedAndOpenedAgain();

}
