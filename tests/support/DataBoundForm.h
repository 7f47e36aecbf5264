// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The hand-made data-bound UYAP form of tests/fixtures/udf (see generate.sh there): a container
// whose content.xml carries, beside the body, elements the reader passes over.
namespace DataBoundForm {

// The container, and the content.xml it was zipped from.
QString path();
QByteArray sourceXML();

// The same form declaring a document type whose internal entities its <data> block uses, in its
// text and in an attribute value; one of them holds a character reference to an ampersand.
QByteArray sourceXMLWithDocumentType();

// That form's <data> block as the reader reads it (entities expanded), written anew.
QByteArray dataAsReadWithDocumentType();

// The elements the reader does not read, each exactly as the source spells it: the <data>
// block, the <webID> and the <tabLength>.
QList<QByteArray> keptElements();

// The content.xml of a container as the outside `unzip -p` reads it; empty when it cannot.
QByteArray contentXMLOf(const QString &containerPath);

// Whether `unzip -t` finds the container sound.
bool unzipAccepts(const QString &containerPath);

}
