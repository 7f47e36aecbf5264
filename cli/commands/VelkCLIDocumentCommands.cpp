// SPDX-License-Identifier: LicenseRef-Proprietary
// inspect, verify, text, xml, export and convert: the commands that work on one document.
#include "cli/VelkCLIFiles.h"
#include "cli/VelkCLIInputFailure.h"
#include "cli/VelkCLIOutput.h"
#include "cli/commands/VelkCLICommandSupport.h"
#include "cli/commands/VelkCLIExportTargets.h"
#include "cli/commands/VelkUDFCLICommands.h"

#include "core/backends/UDFBackEnds.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFModelJson.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFPaperSize.h"

#include <QJsonArray>
#include <QJsonObject>

using VelkCLIOutput::printable;
using VelkCLIOutput::printLine;

namespace VelkUDFCLI {
namespace {

// The stable, untranslated name. It is used in inspect's JSON, in verify's text lines and as the
// fallback of statusWords.
QString statusName(const UDFSignatureReport &report) { return UDFSignatureStatusText::rawValue(report.status); }

// The status as inspect's Turkish lines say it; the JSON keeps the status name for scripts.
QString statusWords(const UDFSignatureReport &report) {
  // There is no default branch, so a compiler that warns about unhandled enum values can point
  // here when a status is added.
  switch (report.status) {
  case UDFSignatureStatus::unsigned_:
    return QStringLiteral("imzasız");
  case UDFSignatureStatus::verifiedTrusted:
    return QStringLiteral("doğrulandı");
  case UDFSignatureStatus::cryptographicallyValidUntrustedRoot:
    return QStringLiteral("bütünlük geçerli, kök sertifika güvenilir değil");
  case UDFSignatureStatus::invalidOrTampered:
    return QStringLiteral("geçersiz ya da değiştirilmiş");
  case UDFSignatureStatus::malformed:
    return QStringLiteral("okunamadı");
  }
  // Reached only by a status without a case above; it then shows its raw name rather than an empty
  // string.
  return statusName(report);
}

QString pageSizeLabel(const UDFDocument &document) {
  return UDFPaperSize::fromUYAPMediaSize(document.pageFormat.mediaSizeName).displayName();
}

// Two-way on purpose of display: whatever is not portrait is reported as landscape ("Yatay").
bool isPortrait(const UDFDocument &document) { return document.pageFormat.paperOrientation == UDFPaperOrientation::portrait; }

// Expects `path` already absolute, since it goes into "file" unchanged. The order of the insert
// calls does not matter, because printJSON writes the keys sorted.
QJsonObject inspectOutput(const QString &path, const UDFDocument &document, const UDFSignatureReport &report) {
  const UDFDocumentStats stats = document.stats();
  QJsonArray signers;
  for (const UDFSignerInfo &signer : report.signers) {
    signers.append(signer.toJson());
  }
  QJsonArray entries;
  for (const UDFArchiveEntrySummary &entry : document.archiveEntries()) {
    entries.append(UDFJson::write(entry));
  }
  // Built from the file name alone, not the full path. A file a.udf with 120 words, 2 tables and
  // no signature gives "a.udf — 120 kelime, 2 tablo, imza: imzasız".
  const QString summary = VelkCLIFiles::fileName(path) + QStringLiteral(" — ") + QString::number(stats.wordCount) +
                          QStringLiteral(" kelime, ") + QString::number(stats.tableCount) + QStringLiteral(" tablo, imza: ") +
                          statusWords(report);
  QJsonObject output;
  output.insert(QStringLiteral("file"), path);
  output.insert(QStringLiteral("formatID"), document.formatID);
  output.insert(QStringLiteral("summary"), summary);
  output.insert(QStringLiteral("pageSize"), pageSizeLabel(document));
  output.insert(QStringLiteral("orientation"), isPortrait(document) ? QStringLiteral("portrait") : QStringLiteral("landscape"));
  // Comes from the document itself, while signatureStatus on the next line comes from the
  // signature check; the two are separate sources.
  output.insert(QStringLiteral("isSigned"), document.isSigned());
  output.insert(QStringLiteral("signatureStatus"), statusName(report));
  output.insert(QStringLiteral("contentSHA256"), report.contentXMLSHA256);
  output.insert(QStringLiteral("signers"), signers);
  output.insert(QStringLiteral("stats"), UDFJson::write(stats));
  output.insert(QStringLiteral("entries"), entries);
  return output;
}

// Takes the same document and report as inspectOutput but writes for a person: Turkish status
// words, and printable around the file name, the format ID and the signer names.
void printInspectLines(const QString &path, const UDFDocument &document, const UDFSignatureReport &report) {
  const UDFDocumentStats stats = document.stats();
  printLine(QStringLiteral("Dosya      : ") + printable(VelkCLIFiles::fileName(path)));
  printLine(QStringLiteral("UDF Sürüm  : ") + printable(document.formatID));
  printLine(QStringLiteral("Sayfa      : ") + pageSizeLabel(document) + QStringLiteral(" (") +
            (isPortrait(document) ? QStringLiteral("Dikey") : QStringLiteral("Yatay")) + QStringLiteral(")"));
  // Each arg call fills the lowest marker still left, so the calls must keep the order of the
  // labels. All the values are numbers, so none can bring in a marker of its own.
  printLine(QStringLiteral("İstatistik : %1 kelime, %2 karakter, %3 paragraf, %4 tablo, %5 görsel")
                .arg(stats.wordCount)
                .arg(stats.characterCount)
                .arg(stats.paragraphCount)
                .arg(stats.tableCount)
                .arg(stats.imageCount));
  printLine(QStringLiteral("E-İmza     : ") + statusWords(report) + QStringLiteral(" — ") + printable(report.detailMessage));
  printLine(QStringLiteral("SHA-256    : ") + report.contentXMLSHA256);
  for (const UDFSignerInfo &signer : report.signers) {
    QString line = QStringLiteral("  İmzacı   : ") + printable(signer.commonName);
    // The issuer is optional; without one the line ends after the signer's name, with no empty
    // parentheses.
    if (signer.issuer) {
      line += QStringLiteral(" (") + printable(*signer.issuer) + QStringLiteral(")");
    }
    printLine(line);
  }
}

// Prints the raw status name where inspect prints Turkish words, so the "Durum" line matches the
// name used in inspect's JSON.
void printVerifyLines(const UDFSignatureReport &report) {
  printLine(QStringLiteral("Durum   : ") + statusName(report));
  printLine(QStringLiteral("Detay   : ") + printable(report.detailMessage));
  printLine(QStringLiteral("SHA-256 : ") + report.contentXMLSHA256);
  for (const UDFSignerInfo &signer : report.signers) {
    printLine(QStringLiteral("İmzacı  : ") + printable(signer.commonName));
    if (signer.issuer) {
      printLine(QStringLiteral("Makam   : ") + printable(*signer.issuer));
    }
    if (signer.serialNumber) {
      printLine(QStringLiteral("Seri No : ") + printable(*signer.serialNumber));
    }
  }
}

}

// The signature result is only reported here: a document with a broken signature still ends with
// success. Use verify when the exit status has to tell.
VelkCLIStatus runInspect(const VelkCLIArguments &args) {
  const auto input = args.firstPositional();
  if (!input) {
    return failWithUsage("inspect");
  }
  const auto document = VelkCLICommandSupport::readInput(*input);
  if (!document) {
    return VelkCLIStatus::failure;
  }
  // Needed only for the output; readInput makes the typed path absolute on its own.
  const QString path = VelkCLIFiles::absolutePath(*input);
  const UDFSignatureReport report = UDFBackEnds::installed().signatureCheck(*document);
  if (VelkCLICommandSupport::wantsJson(args)) {
    return VelkCLIOutput::printJSON(inspectOutput(path, *document, report));
  }
  printInspectLines(path, *document, report);
  return VelkCLIStatus::success;
}

VelkCLIStatus runVerify(const VelkCLIArguments &args) {
  const auto input = args.firstPositional();
  if (!input) {
    return failWithUsage("verify");
  }
  const auto document = VelkCLICommandSupport::readInput(*input);
  if (!document) {
    return VelkCLIStatus::failure;
  }
  const UDFSignatureReport report = UDFBackEnds::installed().signatureCheck(*document);
  if (VelkCLICommandSupport::wantsJson(args)) {
    // When the report cannot be written the command ends with 1, even if the signature is broken
    // too: status 3 is given only after the report has been printed.
    if (VelkCLIOutput::printJSON(report.toJson()) != VelkCLIStatus::success) {
      return VelkCLIStatus::failure;
    }
  } else {
    printVerifyLines(report);
  }
  // Only these two statuses give exit status 3. An unsigned document, or a valid signature under
  // an untrusted root, ends with 0, so a script that needs a trusted signature has to read the
  // status name.
  const bool broken = report.status == UDFSignatureStatus::invalidOrTampered || report.status == UDFSignatureStatus::malformed;
  return broken ? VelkCLIStatus::signatureBroken : VelkCLIStatus::success;
}

VelkCLIStatus runText(const VelkCLIArguments &args) {
  const auto input = args.firstPositional();
  if (!input) {
    return failWithUsage("text");
  }
  const auto document = VelkCLICommandSupport::readInput(*input);
  if (!document) {
    return VelkCLIStatus::failure;
  }
  // Printed whole and not through printable, which would remove the line breaks between
  // paragraphs, as "\n" is itself a C0 control.
  printLine(document->plainTextWithListLabels());
  return VelkCLIStatus::success;
}

VelkCLIStatus runXML(const VelkCLIArguments &args) {
  const auto input = args.firstPositional();
  if (!input) {
    return failWithUsage("xml");
  }
  const auto document = VelkCLICommandSupport::readInput(*input);
  if (!document) {
    return VelkCLIStatus::failure;
  }
  // The stored bytes exactly: decoding and re-encoding would turn a windows-1254 file into
  // UTF-8 under its own encoding="windows-1254" declaration.
  if (document->rawContentXMLData) {
    VelkCLIOutput::printBytes(*document->rawContentXMLData);
  } else {
    // Without stored bytes the stored XML text comes next, and only when that is absent too is the
    // XML built from the model. printBytes adds no line break in either branch, so the output can
    // be redirected straight into a file.
    VelkCLIOutput::printBytes(
        (document->rawContentXML ? *document->rawContentXML : UDFXMLSerializer::serialize(*document)).toUtf8());
  }
  return VelkCLIStatus::success;
}

VelkCLIStatus runExport(const VelkCLIArguments &args) {
  const auto input = args.firstPositional();
  if (!input) {
    return failWithUsage("export");
  }
  // Without --to the target is pdf. Lower-casing makes "--to PDF" work, since forWord expects a
  // lower-case word.
  const QString word = args.optionValue(QStringLiteral("--to")).value_or(QStringLiteral("pdf")).toLower();
  // Looked up before the input is opened, so an unknown word fails at once; the target also
  // supplies the extension for the default output name.
  const auto target = VelkCLIExportTargets::forWord(word);
  if (!target) {
    return VelkCLIOutput::fail(QStringLiteral("Desteklenmeyen hedef format: ") + word);
  }
  // Without -o the output is named after the input, with the target's extension: a.udf exported to
  // pdf becomes a.pdf. For the target udf that name is the input itself, so the export is refused
  // until -o names another file. The test comes before any reading or writing.
  const auto output = VelkCLICommandSupport::outputDistinctFromInput(
      *input, args.outputOption().value_or(VelkCLIFiles::replacingExtension(*input, target->extension)));
  if (!output) {
    return VelkCLIStatus::failure;
  }
  const auto document = VelkCLICommandSupport::readInput(*input);
  if (!document) {
    return VelkCLIStatus::failure;
  }
  // The input's base name serves as the title of the exported document.
  auto bytes = VelkCLIExportTargets::produce(*target, *document, VelkCLIFiles::baseName(*input));
  if (const auto *problem = std::get_if<VelkCLIProblem>(&bytes)) {
    return VelkCLIOutput::fail(*problem);
  }
  const QByteArray &data = std::get<QByteArray>(bytes);
  const QString path = VelkCLIFiles::absolutePath(*output);
  // The returned value is the error, so an empty optional means the file was written. The
  // confirmation below is printed only after that.
  if (const auto error = VelkCLIFiles::writeAtomically(path, data)) {
    return VelkCLICommandSupport::failWriting(path, *error);
  }
  printLine(QStringLiteral("Dışa aktarıldı: ") + printable(path) + QStringLiteral(" (") + QString::number(data.size()) +
            QStringLiteral(" bayt)"));
  // Of the targets, only udf writes a new UDF file, which is the case the uncovered-text warning
  // is about. It follows the confirmation and does not change the status.
  if (target->format == UDFExportFormat::udf) {
    VelkCLICommandSupport::warnOfUncoveredText(*document);
  }
  return VelkCLIStatus::success;
}

VelkCLIStatus runConvert(const VelkCLIArguments &args) {
  const auto input = args.firstPositional();
  if (!input) {
    return failWithUsage("convert");
  }
  // The default output is the input's name with the extension udf, so a.docx becomes a.udf. An
  // input already named .udf resolves to itself and is refused before the import starts.
  const auto output = VelkCLICommandSupport::outputDistinctFromInput(
      *input, args.outputOption().value_or(VelkCLIFiles::replacingExtension(*input, QStringLiteral("udf"))));
  if (!output) {
    return VelkCLIStatus::failure;
  }
  auto imported = UDFDocumentConverter::importFile(VelkCLIFiles::absolutePath(*input));
  if (!imported) {
    // Import errors split in two: those that `of` recognises as input failures are shown with the
    // file's path through failReading, and the others are shown by their own description.
    if (const auto failure = VelkCLIInputFailure::of(imported.error())) {
      return VelkCLICommandSupport::failReading(*input, *failure);
    }
    return VelkCLIOutput::fail(imported.error().describe());
  }
  const QString path = VelkCLIFiles::absolutePath(*output);
  // saveDocument has already printed the reason, so only the status is left to return. The
  // confirmation and the warnings below therefore appear only for a file that was written.
  if (!VelkCLICommandSupport::saveDocument(imported->document, path)) {
    return VelkCLIStatus::failure;
  }
  printLine(QStringLiteral("UDF oluşturuldu: ") + printable(path));
  // On standard error, so that a script reading the confirmation sees it unchanged; what was
  // left out does not make the written document a failure.
  for (const UDFImportWarning &warning : imported->warnings) {
    VelkCLIOutput::printErrorLine(QStringLiteral("Uyarı: ") + warning.describe());
  }
  VelkCLICommandSupport::warnOfUncoveredText(imported->document);
  return VelkCLIStatus::success;
}

}
