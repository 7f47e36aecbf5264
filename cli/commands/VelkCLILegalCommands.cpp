// SPDX-License-Identifier: LicenseRef-Proprietary
// diff, kvkk, scan-to-udf and sign: the legal tools on the command line.
#include "cli/VelkCLIFiles.h"
#include "cli/VelkCLIInputFailure.h"
#include "cli/VelkCLIOutput.h"
#include "cli/commands/VelkCLICommandSupport.h"
#include "cli/commands/VelkCLISigning.h"
#include "cli/commands/VelkUDFCLICommands.h"

#include "cli/renderer/VelkRendererPart.h"
#include "core/format/UDFDocumentService.h"

#include "core/analysis/UDFDiffEngine.h"
#include "core/analysis/UDFKVKKAnonymizer.h"

#include <QJsonArray>
#include <QProcessEnvironment>

using VelkCLIOutput::printable;
using VelkCLIOutput::printLine;

namespace VelkUDFCLI {
namespace {

// A PKCS#12 file holds a key and a few certificates, a few kilobytes; anything this large is
// not one, and reading it whole (a device, say) must not exhaust memory.
constexpr qint64 kMaxPKCS12FileSize = 4 * 1024 * 1024;

void printFindings(const std::vector<UDFKVKKFinding> &findings) {
  printLine(QStringLiteral("Tespit edilen kişisel veri: ") + QString::number(findings.size()));
  for (const UDFKVKKFinding &finding : findings) {
    printLine(QStringLiteral("  [") + UDFKVKK::labelTR(finding.category) + QStringLiteral("] ") +
              printable(finding.maskedPreview) + QStringLiteral(" (") + QString::number(finding.occurrences) +
              QStringLiteral("×)"));
  }
}

// The copy is handed out: its maker must know what of the source it does not carry, and what that held.
void printLeftOut(const std::vector<UDFKVKKLeftOutEntry> &leftOut) {
  if (leftOut.empty()) {
    return;
  }
  QStringList lines;
  for (const UDFKVKKLeftOutEntry &entry : leftOut) {
    lines.append(printable(entry.lineTR()));
  }
  printLine(QStringLiteral("Kopyaya alınmadı: ") + lines.join(QStringLiteral("; ")));
}

QJsonArray findingsJson(const std::vector<UDFKVKKFinding> &findings) {
  QJsonArray array;
  for (const UDFKVKKFinding &finding : findings) {
    array.append(finding.toJson());
  }
  return array;
}

// The pass phrase and whether it was typed on the command line (where every user of the
// machine can read it in the process list); without one, the variable named for it that is not
// set, if that is why.
struct PassPhrase {
  QString text;
  bool fromCommandLine = false;
  std::optional<QString> unsetVariable;
  bool given() const { return !unsetVariable; }
};

std::optional<PassPhrase> passPhrase(const VelkCLIArguments &args) {
  for (const QString &flag : {QStringLiteral("--pass"), QStringLiteral("--password")}) {
    if (auto value = args.optionValue(flag)) {
      return PassPhrase{*value, true, std::nullopt};
    }
  }
  if (const auto name = args.optionValue(QStringLiteral("--pass-env"))) {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(*name)) {
      return PassPhrase{environment.value(*name), false, std::nullopt};
    }
    return PassPhrase{QString(), false, *name};
  }
  return std::nullopt;
}

}

VelkCLIStatus runDiff(const VelkCLIArguments &args) {
  const QStringList paths = args.positionals();
  if (paths.size() < 2) {
    return failWithUsage("diff");
  }
  const auto older = VelkCLICommandSupport::readInput(paths.at(0));
  if (!older) {
    return VelkCLIStatus::failure;
  }
  const auto newer = VelkCLICommandSupport::readInput(paths.at(1));
  if (!newer) {
    return VelkCLIStatus::failure;
  }
  // The titles are file names: JSON carries them as they are, the summary (read on a
  // terminal) without control characters. The compared lines stay raw in both.
  const bool json = VelkCLICommandSupport::wantsJson(args);
  const auto title = [json](const QString &path) {
    const QString name = VelkCLIFiles::fileName(path);
    return json ? name : printable(name);
  };
  const UDFDiffReport report = UDFDiffEngine::compare(*older, title(paths.at(0)), *newer, title(paths.at(1)));
  if (json) {
    return VelkCLIOutput::printJSON(report.toJson());
  }
  printLine(report.markdownSummary());
  return VelkCLIStatus::success;
}

VelkCLIStatus runKVKK(const VelkCLIArguments &args) {
  const auto input = args.firstPositional();
  if (!input) {
    return failWithUsage("kvkk");
  }
  const bool redact = args.hasFlag(QStringLiteral("--redact"));
  std::optional<QString> output;
  if (redact) {
    output = VelkCLICommandSupport::outputDistinctFromInput(
        *input, args.outputOption().value_or(VelkCLIFiles::replacingExtension(*input, QStringLiteral("kvkk.udf"))));
    if (!output) {
      return VelkCLIStatus::failure;
    }
  }
  const auto document = VelkCLICommandSupport::readInput(*input);
  if (!document) {
    return VelkCLIStatus::failure;
  }
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(*document);
  if (!redact) {
    if (VelkCLICommandSupport::wantsJson(args)) {
      return VelkCLIOutput::printJSON(findingsJson(findings));
    }
    printFindings(findings);
    return VelkCLIStatus::success;
  }
  const UDFKVKKAnonymization masked = UDFKVKKAnonymizer::anonymize(*document, findings);
  const QString path = VelkCLIFiles::absolutePath(*output);
  if (!VelkCLICommandSupport::saveDocument(masked.document, path)) {
    return VelkCLIStatus::failure;
  }
  printLine(QStringLiteral("KVKK anonimleştirildi (") + QString::number(masked.replacementsApplied) +
            QStringLiteral(" gizleme) → ") + printable(path));
  printLeftOut(masked.leftOut);
  VelkCLICommandSupport::warnOfUncoveredText(masked.document);
  // Values the masker could not reach are still in the copy. It is kept for the user to
  // finish by hand, but a script must not take it for a clean one and ship it.
  if (!masked.remaining.empty()) {
    VelkCLIOutput::printErrorLine(QStringLiteral("Uyarı: ") + QString::number(masked.remaining.size()) +
                                  QStringLiteral(" kişisel veri gizlenemedi; kopyayı elle denetleyin."));
    return VelkCLIStatus::failure;
  }
  return VelkCLIStatus::success;
}

VelkCLIStatus runScanToUDF(const VelkCLIArguments &args) {
  const auto input = args.firstPositional();
  if (!input) {
    return failWithUsage("scan-to-udf");
  }
  const UDFScanImportMode mode = args.hasFlag(QStringLiteral("--embed")) ? UDFScanImportMode::embeddedScannedPages
                                                                         : UDFScanImportMode::ocrEditableText;
  const auto output = VelkCLICommandSupport::outputDistinctFromInput(
      *input, args.outputOption().value_or(VelkCLIFiles::replacingExtension(*input, QStringLiteral("udf"))));
  if (!output) {
    return VelkCLIStatus::failure;
  }
  const auto renderer = VelkRendererPart::load();
  if (!renderer) {
    return VelkCLIOutput::fail(renderer.error());
  }
  const auto imported = (*renderer)->importScan(VelkCLIFiles::absolutePath(*input), mode, {});
  if (!imported) {
    const UDFScanImportError &error = imported.error();
    // What the recognizer says of its own failure is no fault of the file.
    if (error.code == UDFScanImportErrc::recognitionFailed) {
      return VelkCLIOutput::fail(error.describe());
    }
    return VelkCLICommandSupport::failReading(*input, error.code == UDFScanImportErrc::sourceUnreadable
                                                          ? VelkCLIInputFailure::unreadableBecause(error.detail)
                                                          : VelkCLIInputFailure::refusedBecause(error.reasonInFile()));
  }
  const QString path = VelkCLIFiles::absolutePath(*output);
  if (!VelkCLICommandSupport::saveDocument(*imported, path)) {
    return VelkCLIStatus::failure;
  }
  printLine(QStringLiteral("Tarama UDF'e dönüştürüldü (") + UDFScanImportModes::rawValue(mode) + QStringLiteral(") → ") +
            printable(path));
  return VelkCLIStatus::success;
}

VelkCLIStatus runSign(const VelkCLIArguments &args) {
  const auto pass = passPhrase(args);
  const auto input = args.firstPositional();
  const auto p12 = args.optionValue(QStringLiteral("--p12"));
  if (!input || !p12 || !pass) {
    return failWithUsage("sign");
  }
  // A variable exported in another shell, or misspelt, would otherwise read as a command line
  // typed wrong.
  if (!pass->given()) {
    return VelkCLIOutput::fail(QStringLiteral("--pass-env ile verilen ortam değişkeni tanımlı değil: ") +
                               printable(*pass->unsetVariable));
  }
  if (pass->fromCommandLine) {
    VelkCLIOutput::printErrorLine(QStringLiteral("Uyarı: parola komut satırında verildi ve süreç listesinden okunabilir; "
                                                 "--pass-env <DEĞİŞKEN> ile bir ortam değişkeninden verin."));
  }
  // The key file is an input too: writing over it would lose the signing key.
  const auto output = VelkCLICommandSupport::outputDistinctFromInputs(
      {*input, *p12}, args.outputOption().value_or(VelkCLIFiles::replacingExtension(*input, QStringLiteral("imzali.udf"))));
  if (!output) {
    return VelkCLIStatus::failure;
  }
  const auto document = VelkCLICommandSupport::readInput(*input);
  if (!document) {
    return VelkCLIStatus::failure;
  }
  auto certificate = VelkCLIFiles::readBytes(VelkCLIFiles::absolutePath(*p12), kMaxPKCS12FileSize);
  if (const QString *error = std::get_if<QString>(&certificate)) {
    return VelkCLICommandSupport::failReading(*p12, VelkCLIInputFailure::unreadableBecause(*error));
  }
  auto signedCopy = VelkCLISigning::signWithPKCS12(*document, std::get<QByteArray>(certificate), pass->text);
  if (const auto *refusal = std::get_if<VelkCLISigning::Refusal>(&signedCopy)) {
    if (refusal->ofKeyFile) {
      return VelkCLICommandSupport::failReading(*p12, VelkCLIInputFailure::refusedBecause(refusal->reason));
    }
    return VelkCLIOutput::fail(refusal->reason);
  }
  const auto &result = std::get<VelkCLISigning::Signed>(signedCopy);
  const QString path = VelkCLIFiles::absolutePath(*output);
  if (const auto error = VelkCLIFiles::writeAtomically(path, result.archiveData)) {
    return VelkCLICommandSupport::failWriting(path, *error);
  }
  printLine(QStringLiteral("İmzalandı & doğrulandı (") + printable(result.signerName) + QStringLiteral(") → ") + printable(path));
  VelkCLICommandSupport::warnOfUncoveredText(*document);
  return VelkCLIStatus::success;
}

}
