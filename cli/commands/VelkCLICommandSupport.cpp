// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/commands/VelkCLICommandSupport.h"

#include "cli/VelkCLIFiles.h"
#include "cli/VelkCLIInputFailure.h"
#include "cli/VelkCLIOutput.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFUncoveredTextNotice.h"

namespace VelkCLICommandSupport {

bool wantsJson(const VelkCLIArguments &args) { return args.hasFlag(QStringLiteral("--json")); }

// The failure message is printed here, so a caller that gets nothing returns the failure status
// without printing again.
std::optional<UDFDocument> readInput(const QString &path) {
  auto read = VelkCLIFiles::readDocument(VelkCLIFiles::absolutePath(path));
  if (const auto *failure = std::get_if<VelkCLIInputFailure>(&read)) {
    failReading(path, *failure);
    return std::nullopt;
  }
  // Moved out of the variant so that the whole document is not copied; this is why `read` is not
  // const.
  return std::get<UDFDocument>(std::move(read));
}

std::optional<QString> outputDistinctFromInput(const QString &input, const QString &output) {
  return outputDistinctFromInputs({input}, output);
}

std::optional<QString> outputDistinctFromInputs(const QStringList &inputs, const QString &output) {
  // Stops at the first input that matches, so at most one message is printed however many inputs
  // there are.
  for (const QString &input : inputs) {
    if (VelkCLIFiles::isSameFile(input, output)) {
      VelkCLIOutput::fail(QStringLiteral("Çıktı dosyası girdi dosyasının kendisi olamaz (") +
                          VelkCLIOutput::printable(VelkCLIFiles::absolutePath(output)) +
                          QStringLiteral("); -o ile başka bir çıktı yolu verin."));
      return std::nullopt;
    }
  }
  // Handed back as it was given, not made absolute; runExport and runConvert do that themselves
  // before writing.
  return output;
}

bool saveDocument(const UDFDocument &document, const QString &path) {
  auto saved = UDFDocumentService::save(document, path);
  if (!saved) {
    // The service words a write failure as one of its own ("Dosya kaydedilemedi: …"); here the
    // path says which file, and the system's reason why.
    const auto *serviceError = std::get_if<UDFDocumentServiceError>(&saved.error());
    // The error is a variant, so get_if gives null when it holds another kind of error; the null
    // test has to come before the code is read.
    const bool writeFailed = serviceError && serviceError->code == UDFDocumentServiceError::Code::fileWriteFailed;
    // The status from failWriting is dropped because the caller learns of the failure from `false`
    // and returns its own status.
    failWriting(path, writeFailed ? serviceError->detail : describeError(saved.error()));
    return false;
  }
  return true;
}

void warnOfUncoveredText(const UDFDocument &document) {
  if (const auto notice = UDFUncoveredTextNotice::of(document)) {
    VelkCLIOutput::printErrorLine(QStringLiteral("Uyarı: ") + VelkCLIOutput::printable(notice->describeTR()));
  }
}

// Shows the path as it receives it, so callers pass one that is already absolute.
VelkCLIStatus failWriting(const QString &path, const QString &reason) {
  return VelkCLIOutput::fail(VelkCLIOutput::printable(path) + QStringLiteral(" kaydedilemedi: ") + reason);
}

// Makes the path absolute itself, so callers can pass it just as it was typed on the command line.
VelkCLIStatus failReading(const QString &path, const VelkCLIInputFailure &failure) {
  return VelkCLIOutput::fail(failure.describe(VelkCLIOutput::printable(VelkCLIFiles::absolutePath(path))));
}
}
