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

// The elements the reader does not read, each exactly as the source spells it: the <data>
// block, the <webID> and the <tabLength>.
QList<QByteArray> keptElements();

// The content.xml of a container as the outside `unzip -p` reads it; empty when it cannot.
QByteArray contentXMLOf(const QString &containerPath);

// Whether `unzip -t` finds the container sound.
bool unzipAccepts(const QString &containerPath);

}
