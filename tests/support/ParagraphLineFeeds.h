// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// What the court's editor needs of a saved text pool to find the lines of a file: it makes them
// from the pool's line feeds alone. Every paragraph but the last of its zone (the body, the header,
// the footer, each table cell) ends in a line feed before the next paragraph's text starts, and no
// element's piece of the pool reaches into the text of the paragraph after its own. Read with an
// XML reader of its own, not the core's, so that a fault the core's reader forgives still shows.
namespace ParagraphLineFeeds {

// Empty when the content.xml keeps that; else a line for each paragraph that does not, with its
// text and the next paragraph's, and one for each thing that keeps a paragraph from being checked
// (no text pool, a paragraph outside the zones or on no piece of the pool it can read, none at all).
std::string faults(const QByteArray &contentXML);

// The same for a saved file: a UDF container, or a bare content.xml.
std::string faultsInFile(const QString &path);

}
