// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "cli/VelkCLIOutput.h"
#include "core/convert/UDFExportFormat.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// The export formats of the command line, as the format table names them. Export accepts
// "udf", "htm" and "markdown" beside the words its usage line shows; batch-export refuses
// "htm" and "udf".
namespace VelkCLIExportTargets {

struct Target {
  UDFExportFormat format = UDFExportFormat::pdf;
  QString extension;
};

// The target of an export word (already lower-cased); none for a word export does not know.
std::optional<Target> forWord(const QString &word);

// The target of a batch-export word (already lower-cased).
std::optional<Target> forBatchWord(const QString &word);

// The exported bytes of `document`; `title` names the document in HTML and PDF output.
std::variant<QByteArray, VelkCLIProblem> produce(const Target &target, const UDFDocument &document, const QString &title);

}
