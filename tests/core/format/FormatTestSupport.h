// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

namespace FormatTestSupport {

// The content.xml entry of a sample container, read with the outside `unzip` tool so that
// these tests do not depend on our own ZIP reader.
QByteArray contentXMLOfSample(const QString &fileName);

// Runs `xmllint --noout` over `xml`; returns its complaints, empty when it accepts the file.
// Skips the calling test when xmllint is missing.
QString xmllintComplaints(const QByteArray &xml);

// The text pool a document's elements refer to, walked in file order: header, body, footer;
// rows and cells in order; each paragraph's pieces followed by its line feed.
QString poolOf(const UDFDocument &document);

// The document without what only the container or the reading left in it (raw text and
// bytes, entries, properties, signature, uncovered text), for comparing content.
UDFDocument contentOnly(UDFDocument document);

UDFTextRun run(const QString &text);
UDFParagraph paragraphOf(std::vector<UDFInlineNode> inlines);

}
