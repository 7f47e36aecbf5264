// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

// Four lines of a court record, two of them with the paragraph's mark folded into their last run as
// the court's editor writes it, that run's element carrying what the model does not read
// (bold="false", header="false" and the run-level Alignment, LeftIndent, LineSpacing and
// RightIndent):
// 0. "Duruşma açıldı.", closed by a run of its own over its line feed;
// 1. a party line, "DAVACI", a tab and ": Ali Kaya\n" as one run;
// 2. "Katip 166943\n" as one bold run;
// 3. "Duruşmaya son verildi.", closed by a run of its own.
namespace FoldedMarkForm {

QByteArray contentXML();

}
