// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/system/VelkOCRResult.h"
#include "kit/system/VelkVisionError.h"

#include <QByteArray>
#include <QImage>

#include <variant>

// One recognition run of Tesseract (LSTM models) over a grey image.
namespace VelkTesseractLines {

// `models` is Tesseract's language list ("tur+eng"). `enlarge` doubles a small image first,
// which reads small print more reliably at twice the time.
std::variant<VelkOCRResult, VelkVisionError> recognize(const QImage &grey, const QByteArray &models, bool enlarge);

}
