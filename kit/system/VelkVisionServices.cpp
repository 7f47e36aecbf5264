// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkVisionServices.h"

#include "kit/system/VelkImageAnalysis.h"
#include "kit/system/VelkTesseractLines.h"

#include <QRegularExpression>

namespace VelkVisionServices {

namespace {

// The Tesseract model of a language identifier ("tr-TR", "en_US", "eng"), or nothing.
QByteArray modelOf(const QString &identifier) {
  // Only the part before the first "-" or "_" counts, in lower case: "en_US" gives "en". That part
  // must match whole, so "english" has no model.
  const QString language = identifier.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower();
  if (language == QStringLiteral("tr") || language == QStringLiteral("tur")) {
    return QByteArrayLiteral("tur");
  }
  if (language == QStringLiteral("en") || language == QStringLiteral("eng")) {
    return QByteArrayLiteral("eng");
  }
  return {};
}

}

std::variant<VelkOCRResult, VelkVisionError> recognizeText(const QImage &image, const QStringList &languages, bool accurate) {
  QList<QByteArray> models;
  for (const QString &identifier : languages) {
    const QByteArray model = modelOf(identifier);
    // Identifiers without a model are skipped and repeats dropped, with the order kept: "tr-TR",
    // "de", "en", "eng" leaves tur and eng, joined below as "tur+eng".
    if (!model.isEmpty() && !models.contains(model)) {
      models.append(model);
    }
  }
  // Fails only when no identifier at all has a model, which includes an empty list. This comes
  // before the image check, so a call with both faults reports noLanguageModel.
  if (models.isEmpty()) {
    return VelkVisionError{VelkVisionError::noLanguageModel, QStringLiteral("No text recognition model for ") +
                                                                 languages.join(QStringLiteral(", ")) + QLatin1Char('.')};
  }
  const QImage grey = VelkImageAnalysis::greyOnWhite(image);
  if (grey.isNull()) {
    return VelkVisionError{VelkVisionError::unreadableImage, QStringLiteral("The image could not be read.")};
  }
  const QByteArray joined = models.join('+');
  // Tesseract runs on the processor only, so there is no other device to retry on; an
  // accurate attempt that fails is followed by a fast one, whose result or error stands.
  std::variant<VelkOCRResult, VelkVisionError> result = VelkTesseractLines::recognize(grey, joined, accurate);
  // Any error leads to the second attempt, a failure to load the models included. A result without
  // lines is no error and is returned as it is.
  if (accurate && std::holds_alternative<VelkVisionError>(result)) {
    result = VelkTesseractLines::recognize(grey, joined, false);
  }
  return result;
}

std::variant<VelkFeaturePrint, VelkVisionError> featurePrint(const QImage &image) {
  // The analysis gives no reason for an empty optional, so every failure there becomes
  // noFeaturePrint.
  if (std::optional<VelkFeaturePrint> print = VelkImageAnalysis::featurePrint(image)) {
    return *print;
  }
  return VelkVisionError{VelkVisionError::noFeaturePrint, QStringLiteral("Could not compute image feature print.")};
}

std::variant<QPointF, VelkVisionError> translationalOffset(const QImage &from, const QImage &to) {
  // Null images are turned away here as an error, which keeps them apart from the (0, 0) of two
  // images that do not line up.
  if (from.isNull() || to.isNull()) {
    return VelkVisionError{VelkVisionError::unreadableImage, QStringLiteral("The image could not be read.")};
  }
  return VelkImageAnalysis::translationalOffset(from, to);
}

}
