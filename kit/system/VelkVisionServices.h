// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/system/VelkFeaturePrint.h"
#include "kit/system/VelkOCRResult.h"
#include "kit/system/VelkVisionError.h"

#include <QImage>
#include <QPointF>
#include <QStringList>

#include <variant>

// Image services for the suite's applications: text recognition (Tesseract), a feature print
// for image similarity and the translational offset between two captures. Each call is
// self-contained and synchronous; the work is heavy, so call them off the main thread.
namespace VelkVisionServices {

// The text lines of `image`. `languages` are identifiers in order of preference ("tr-TR",
// "en", ...; Turkish and English have models). With `accurate` small images are enlarged
// before recognition; when the accurate attempt fails, a fast one is made.
std::variant<VelkOCRResult, VelkVisionError> recognizeText(const QImage &image, const QStringList &languages, bool accurate);

std::variant<VelkFeaturePrint, VelkVisionError> featurePrint(const QImage &image);

// How far the content of `from` lies moved in `to`, in pixels of `from` (x to the right, y
// downwards): a point p of `from` shows at p + offset in `to`. (0, 0) when nothing lines up.
std::variant<QPointF, VelkVisionError> translationalOffset(const QImage &from, const QImage &to);

}
