// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

// A court's fee record as the writer lays it out, ending as such forms end: a centred bold
// heading, a justified line, each closed by a run of its own over its line feed, and a last line
// "İŞLEMİ YAPAN SİCİL\t: " and the field harcYapaninSicilNo with no line feed at all (the text
// pool ends with the field's value).
namespace FeeRecordForm {

// Its content.xml, exactly as a save writes it back.
QByteArray contentXML();

}
