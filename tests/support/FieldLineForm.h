// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

// A court heading of three lines, centred and bold, as the writer lays it out: "T.C.", then a
// line that holds only the unit's name, a field to be filled in later whose element covers that
// line's line feed, then "İŞ MAHKEMESİ". The first and last lines end in runs of their own over
// their line feeds.
namespace FieldLineForm {

// Its content.xml, exactly as a save writes it back.
QByteArray contentXML();

// The text pool of a content.xml (the CDATA of <content>), and its <elements> block.
QString pool(const QByteArray &contentXML);
QString elements(const QByteArray &contentXML);

}
