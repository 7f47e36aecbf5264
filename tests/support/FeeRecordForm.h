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

// What stands between the record's label lines and its last line.
enum class Below { table, pageBreak };

// The same record with two label lines after its justified line, "FAİZ DEĞERİ\t: " and "TARAF
// SAYISI\t: ", each ending in a field and laid out otherwise than the last line (justified, a stop
// of their own, where the last line is indented), right above `below`: a table of one row of two
// cells, or a page break; the last line follows it.
QByteArray withLabelLinesAbove(Below below);

}
