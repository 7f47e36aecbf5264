// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkTesseractLines.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <clocale>
#include <dlfcn.h>
#include <locale.h>
#include <memory>

namespace {

// Tesseract reads the numbers in its model files with the C library, which follows
// LC_NUMERIC: under a Turkish locale (which a Qt program takes from the environment) "0.5"
// reads as 0. The calling thread uses the C conventions while the engine lives.
class CNumericScope {
public:
  CNumericScope() {
    locale_t current = duplocale(LC_GLOBAL_LOCALE);
    m_numericC = current ? newlocale(LC_NUMERIC_MASK, "C", current) : nullptr;
    if (m_numericC) {
      m_previous = uselocale(m_numericC);
    } else if (current) {
      freelocale(current);
    }
  }
  ~CNumericScope() {
    if (m_numericC) {
      uselocale(m_previous);
      freelocale(m_numericC);
    }
  }
  CNumericScope(const CNumericScope &) = delete;
  CNumericScope &operator=(const CNumericScope &) = delete;

private:
  locale_t m_numericC = nullptr;
  locale_t m_previous = nullptr;
};

// Tesseract's network opens an OpenMP region for every step of every line; on a busy machine
// its spinning threads make a one-second page take minutes. The calling thread's OpenMP
// settings (per-thread values) ask for one thread while the engine lives.
class SerialOpenMPScope {
public:
  SerialOpenMPScope() {
    m_setDynamic = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_dynamic"));
    m_setThreads = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    const auto getDynamic = reinterpret_cast<GetInt>(dlsym(RTLD_DEFAULT, "omp_get_dynamic"));
    const auto getThreads = reinterpret_cast<GetInt>(dlsym(RTLD_DEFAULT, "omp_get_max_threads"));
    if (!m_setDynamic || !m_setThreads || !getDynamic || !getThreads) {
      m_setDynamic = m_setThreads = nullptr;
      return;
    }
    m_dynamic = getDynamic();
    m_threads = getThreads();
    m_setDynamic(1);
    m_setThreads(1);
  }
  ~SerialOpenMPScope() {
    if (m_setDynamic) {
      m_setThreads(m_threads);
      m_setDynamic(m_dynamic);
    }
  }
  SerialOpenMPScope(const SerialOpenMPScope &) = delete;
  SerialOpenMPScope &operator=(const SerialOpenMPScope &) = delete;

private:
  using SetInt = void (*)(int);
  using GetInt = int (*)();
  SetInt m_setDynamic = nullptr;
  SetInt m_setThreads = nullptr;
  int m_dynamic = 0;
  int m_threads = 1;
};

struct Engine {
  // The scopes come first: in place before Init, until after End.
  CNumericScope numeric;
  SerialOpenMPScope serial;
  tesseract::TessBaseAPI api;
  ~Engine() { api.End(); }
};

// Below this height an image is enlarged for the accurate level.
constexpr int smallImageHeight = 1200;

VelkVisionError failed(VelkVisionError::Code code, const QString &message) { return {code, message}; }

// Tesseract's pixel box (origin top left) in normalised coordinates with the origin at the
// lower left.
QRectF normalisedBox(int left, int top, int right, int bottom, const QSize &size) {
  const double w = size.width();
  const double h = size.height();
  return {left / w, 1.0 - bottom / h, (right - left) / w, (bottom - top) / h};
}

}

namespace VelkTesseractLines {

std::variant<VelkOCRResult, VelkVisionError> recognize(const QImage &grey, const QByteArray &models, bool enlarge) {
  const QImage image = enlarge && grey.height() < smallImageHeight
                           ? grey.scaled(grey.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           : grey;
  auto engine = std::make_unique<Engine>();
  engine->api.SetVariable("debug_file", "/dev/null");
  if (engine->api.Init(nullptr, models.constData(), tesseract::OEM_LSTM_ONLY) != 0) {
    return failed(VelkVisionError::noLanguageModel,
                  QStringLiteral("Could not load the text recognition models ") + QString::fromLatin1(models) +
                      QLatin1Char('.'));
  }
  engine->api.SetPageSegMode(tesseract::PSM_AUTO);
  engine->api.SetImage(image.constBits(), image.width(), image.height(), 1, static_cast<int>(image.bytesPerLine()));
  if (engine->api.Recognize(nullptr) != 0) {
    return failed(VelkVisionError::recognitionFailed, QStringLiteral("Text recognition failed."));
  }
  VelkOCRResult result;
  std::unique_ptr<tesseract::ResultIterator> it(engine->api.GetIterator());
  if (!it || it->Empty(tesseract::RIL_TEXTLINE)) {
    return result;
  }
  do {
    std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
    const QString line = text ? QString::fromUtf8(text.get()).trimmed() : QString();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (line.isEmpty() || !it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) {
      continue;
    }
    const float confidence = std::clamp(it->Confidence(tesseract::RIL_TEXTLINE) / 100.0F, 0.0F, 1.0F);
    result.lines.append({line, normalisedBox(left, top, right, bottom, image.size()), confidence});
  } while (it->Next(tesseract::RIL_TEXTLINE));
  return result;
}

}
