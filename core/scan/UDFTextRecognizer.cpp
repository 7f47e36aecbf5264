// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/scan/UDFTextRecognizer.h"

#include "core/scan/UDFScanImportConstants.h"

#include <QPainter>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <clocale>
#include <cmath>
#include <dlfcn.h>
#include <locale.h>

namespace {

// Tesseract reads the numbers of its model and configuration files with the C library, which
// follows LC_NUMERIC; a Qt program takes LC_NUMERIC from the environment, and under a Turkish
// locale "0.5" would read as 0. While an engine lives, the calling thread (only that thread:
// other threads keep their locale) uses the C numeric conventions.
class CNumericScope {
public:
  CNumericScope() {
    m_current = duplocale(LC_GLOBAL_LOCALE);
    if (m_current)
      m_numericC = newlocale(LC_NUMERIC_MASK, "C", m_current);
    if (m_numericC)
      m_previous = uselocale(m_numericC);
    else if (m_current)
      freelocale(m_current);
  }
  ~CNumericScope() {
    if (!m_numericC)
      return;
    uselocale(m_previous);
    freelocale(m_numericC); // newlocale took over m_current
  }
  CNumericScope(const CNumericScope &) = delete;
  CNumericScope &operator=(const CNumericScope &) = delete;

private:
  locale_t m_current = nullptr;
  locale_t m_numericC = nullptr;
  locale_t m_previous = nullptr;
};

// Tesseract's neural network opens an OpenMP parallel region for every step of every text
// line. When the machine is busy, the runtime's threads spin against the other work and a
// page that takes a second alone takes minutes. One page at a time on the calling thread is
// fast and predictable, so while an engine lives the calling thread's OpenMP settings (only
// this thread's: they are per-thread values) ask for dynamic adjustment down to one thread,
// which also caps the regions that name their own thread count. The runtime is found
// through the dynamic linker: a Tesseract built without OpenMP simply has none.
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
    if (!m_setDynamic)
      return;
    m_setThreads(m_threads);
    m_setDynamic(m_dynamic);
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

UDFScanImportError failure(const char *what) {
  return UDFScanImportError{UDFScanImportErrc::recognitionFailed, QString::fromUtf8(what)};
}

// Grey pixels on white paper: transparency would otherwise read as black.
QImage greyOnWhite(const QImage &page) {
  if (!page.hasAlphaChannel())
    return page.convertToFormat(QImage::Format_Grayscale8);
  QImage paper(page.size(), QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  painter.drawImage(0, 0, page);
  painter.end();
  return paper.convertToFormat(QImage::Format_Grayscale8);
}

}

struct UDFTextRecognizer::Engine {
  // The scopes come first: in place before Init, until after End.
  CNumericScope numeric;
  SerialOpenMPScope serial;
  tesseract::TessBaseAPI api;
  ~Engine() { api.End(); }
};

UDFTextRecognizer::UDFTextRecognizer(std::unique_ptr<Engine> engine)
    : m_engine(std::move(engine)) {}
UDFTextRecognizer::UDFTextRecognizer(UDFTextRecognizer &&) noexcept = default;
UDFTextRecognizer &UDFTextRecognizer::operator=(UDFTextRecognizer &&) noexcept = default;
UDFTextRecognizer::~UDFTextRecognizer() = default;

UDFResult<UDFTextRecognizer, UDFScanImportError> UDFTextRecognizer::create() {
  auto engine = std::make_unique<Engine>();
  // Tesseract's progress chatter goes nowhere; failures are reported through results.
  engine->api.SetVariable("debug_file", "/dev/null");
  if (engine->api.Init(nullptr, UDFScanImportConstants::recognitionLanguages,
                       tesseract::OEM_LSTM_ONLY) != 0)
    return failure("Metin tanıma başlatılamadı: Türkçe ve İngilizce dil verisi yüklenemedi.");
  engine->api.SetPageSegMode(tesseract::PSM_AUTO);
  return UDFTextRecognizer(std::move(engine));
}

UDFResult<QStringList, UDFScanImportError> UDFTextRecognizer::recognizeLines(const QImage &page) {
  const QImage grey = greyOnWhite(page);
  if (grey.isNull())
    return failure("Metin tanıma başarısız oldu: sayfa görüntüsü hazırlanamadı.");
  tesseract::TessBaseAPI &api = m_engine->api;
  api.SetImage(grey.constBits(), grey.width(), grey.height(), 1,
               static_cast<int>(grey.bytesPerLine()));
  // Files without a resolution report Qt's 96 dpi default; below 70 Tesseract guesses.
  const int dpi = static_cast<int>(std::lround(grey.dotsPerMeterX() * 0.0254));
  if (dpi >= 70)
    api.SetSourceResolution(dpi);
  if (api.Recognize(nullptr) != 0) {
    api.Clear();
    return failure("Metin tanıma başarısız oldu: sayfa işlenemedi.");
  }
  QStringList lines;
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (it && !it->Empty(tesseract::RIL_TEXTLINE)) {
    do {
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
      const QString line = text ? QString::fromUtf8(text.get()).trimmed() : QString();
      if (!line.isEmpty())
        lines.append(line);
    } while (it->Next(tesseract::RIL_TEXTLINE));
  }
  api.Clear();
  return lines;
}
