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
// The verification code the properties entry holds, as a reader decodes it.
QString verificationCode();

// content.xml with `contentXML`, then both entries; `before` go ahead of content.xml and
// `after` after the two.
QByteArray container(const QByteArray &contentXML, const QList<Entry> &before = {}, const QList<Entry> &after = {});
bool write(const QString &path, const QByteArray &contentXML, const QList<Entry> &before = {}, const QList<Entry> &after = {});

// The entries of a container as the outside `unzip` lists and extracts them, in archive order;
// empty when unzip cannot read it.
QList<Entry> entriesOf(const QString &containerPath);

// The same without content.xml: what a save must give back as it found it.
QList<Entry> entriesBesideContent(const QString &containerPath);

}
