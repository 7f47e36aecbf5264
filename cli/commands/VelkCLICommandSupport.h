// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "cli/VelkCLIArguments.h"
#include "cli/VelkCLIStatus.h"
#include "core/model/UDFDocument.h"

#include <QString>
#include <QStringList>

#include <optional>

struct VelkCLIInputFailure;

// Steps that several commands share.
namespace VelkCLICommandSupport {

// Whether the command line asks for JSON output ("--json").
bool wantsJson(const VelkCLIArguments &args);

// Opens the input document; on failure says so as failReading does and gives nothing.
std::optional<UDFDocument> readInput(const QString &path);

// The output of a command that reads `input` and writes a file, or nothing after printing
// "Hata: …" when that output is the input file itself: writing would destroy the input (its
// signature and every other entry), so the user has to name another file with -o.
std::optional<QString> outputDistinctFromInput(const QString &input, const QString &output);

// The same for a command with several input files (a document and its key file): the output
// may resolve to none of them.
std::optional<QString> outputDistinctFromInputs(const QStringList &inputs, const QString &output);

// Saves through the document service; on failure says so as failWriting does and gives false.
bool saveDocument(const UDFDocument &document, const QString &path);

// After a command has written `document` as a UDF file: "Uyarı: …" on standard error when the
// file it was read from held text that no paragraph covers, which the written file does not have.
// The file is written all the same: the user decides whether the text is to be typed in again.
void warnOfUncoveredText(const UDFDocument &document);

// The error exit of a command that could not write its output file: "Hata: <path>
// kaydedilemedi: <reason>", so that the user sees which file of the command line it was.
VelkCLIStatus failWriting(const QString &path, const QString &reason);

// The error exit of a command that could not read an input file, or could not open what it
// holds: "Hata: " and the failure's description with the file's path (the path as given, made
// absolute, as failWriting shows it).
VelkCLIStatus failReading(const QString &path, const VelkCLIInputFailure &failure);
}
