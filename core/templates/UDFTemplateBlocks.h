// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFBlock.h"
#include "core/model/UDFDocument.h"

#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

// The building blocks shared by the library's documents: page setup, the paragraph kinds of
// the legal templates and the borderless party table. Every run is Times New Roman, black.
namespace UDFTemplateBlocks {

// The day of `now` in the local time zone as "dd.MM.yyyy".
QString formattedTurkishDate(const QDateTime &now);

// Centred bold line, 12 points (italic and not bold when `italicOnly`).
UDFBlock centredLine(const QString &text, double below, bool italicOnly = false);
// Centred bold line, 14 points.
UDFBlock titleLine(const QString &text, double below);
// Left-aligned bold heading, underlined unless `boldOnly`.
UDFBlock sectionHeading(const QString &text, double above, double below, bool boldOnly = false);
// Justified regular paragraph.
UDFBlock bodyParagraph(const QString &text, double firstLineIndent, double below);
// Justified closing request: the sentence, one space, then the date.
UDFBlock requestParagraph(const QString &sentence, const QString &date, double firstLineIndent, double below);
// Right-aligned bold paragraph of two lines: the signer's role and name.
UDFBlock signatureBlock(const QString &role, const QString &name, double below);

enum class SignatureLineStyle { bold, regular, smallItalic };
// One right-aligned line of a signature made of separate paragraphs.
UDFBlock signatureLine(const QString &text, SignatureLineStyle style, double below);

// The borderless three-column "Taraflar" table: label, ":" and value per pair.
UDFBlock kvTable(const std::vector<std::pair<QString, QString>> &pairs);

// The file-information grid of a report: bordered, two columns, shaded bold labels.
UDFBlock fileInfoTable(const std::vector<std::pair<QString, QString>> &rows);

// A document with the library's page setup around `blocks`, its content.xml produced.
UDFDocument assemble(std::vector<UDFBlock> blocks);

}
