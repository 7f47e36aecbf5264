// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// A container that holds, beside its content.xml, what real UYAP files carry and no shared sample
// holds: the court's editor's documentproperties.xml (a Java properties file with the document's
// UYAP verification code and registry number, a Latin-1 byte and a \u escape as Java writes
// them) and an info.xml with author, date and title.
namespace CarriedEntriesForm {

using Entry = std::pair<QString, QByteArray>;

// The two entries, named and spelled as such files hold them.
Entry documentProperties();
Entry documentInformation();
// The same properties in the XML form Java writes them in, as many real files hold them: an XML
// prolog, the properties DOCTYPE, a comment element and one entry element a pair, the code's "ç"
// as a character reference and the unit's name in UTF-8.
Entry documentPropertiesInXML();
// The verification code the properties entry holds, as a reader decodes it.
QString verificationCode();

// content.xml with `contentXML`, then both entries (the properties as `properties` holds them);
// `before` go ahead of content.xml and `after` after the two.
QByteArray container(const QByteArray &contentXML, const QList<Entry> &before = {}, const QList<Entry> &after = {},
                     const Entry &properties = documentProperties());
bool write(const QString &path, const QByteArray &contentXML, const QList<Entry> &before = {}, const QList<Entry> &after = {},
           const Entry &properties = documentProperties());

// The entries of a container as the outside `unzip` lists and extracts them, in archive order;
// empty when unzip cannot read it.
QList<Entry> entriesOf(const QString &containerPath);

// The same without content.xml: what a save must give back as it found it.
QList<Entry> entriesBesideContent(const QString &containerPath);

}
