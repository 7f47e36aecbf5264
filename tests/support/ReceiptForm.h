// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// An A5 landscape collection receipt as the court's editor writes one: under a centred title,
// label lines whose tab set holds no stop (TabSet="") with 14 to 17 tabs between the label and
// ": value" (tab elements, or the tab characters of the line's one run), and a signature line
// led by 15 tabs. The court's editor moves each of those tabs a few points on, so that the
// value stands beside its label.
namespace ReceiptForm {

struct Line {
  QString label; // empty for the signature line
  int tabs = 0;
  QString value;
  bool tabsInRun = false;
};

// The lines after the title, in order (the title is the form's first paragraph).
const std::vector<Line> &lines();

// Its content.xml.
QByteArray contentXML();

// The form as read; nothing, with the test failed, when it does not read.
std::optional<UDFDocument> opened();

}
