// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIInputFailure.h"

VelkCLIInputFailure VelkCLIInputFailure::unreadableBecause(QString reason) { return {std::move(reason), true}; }

VelkCLIInputFailure VelkCLIInputFailure::refusedBecause(QString reason) { return {std::move(reason), false}; }

// The core words a read failure as "Dosya okunamadı: <reason>"; with the path in front the
// reason alone is said, or the message would say twice that the file could not be read.
VelkCLIInputFailure VelkCLIInputFailure::of(const UDFDocumentOpenError &error) {
  const auto *service = std::get_if<UDFDocumentServiceError>(&error);
  if (service != nullptr && service->code == UDFDocumentServiceError::Code::fileReadFailed) {
    return unreadableBecause(service->detail);
  }
  return refusedBecause(describeError(error));
}

std::optional<VelkCLIInputFailure> VelkCLIInputFailure::of(const UDFConversionError &error) {
  if (const auto *file = std::get_if<UDFFileReadFailure>(&error.cause)) {
    return unreadableBecause(file->description);
  }
  if (const auto *service = std::get_if<UDFDocumentServiceError>(&error.cause)) {
    return of(UDFDocumentOpenError(*service));
  }
  // A reader's own error (ZIP, XML, DOCX, RTF) is about what the file holds; so is a kind of
  // file that cannot be converted. A failure known only by its text comes from elsewhere.
  const bool aboutTheFile = error.code == UDFConversionError::Code::unsupportedInputFormat ||
                            !std::holds_alternative<std::monostate>(error.cause);
  if (!aboutTheFile) {
    return std::nullopt;
  }
  return refusedBecause(error.describe());
}

QString VelkCLIInputFailure::describe(const QString &path) const {
  return path + (unreadable ? QStringLiteral(" okunamadı: ") : QStringLiteral(": ")) + reason;
}
