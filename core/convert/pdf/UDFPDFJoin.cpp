// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFJoin.h"

// qpdf's C interface: its C++ headers do not build as C++20 under clang, which the fuzzing and
// sanitizer builds use.
#include <qpdf/qpdf-c.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UDFPDFJoin {
namespace {

// One qpdf document, released with its scope.
class Handle {
public:
  Handle() : m_data(qpdf_init()) {
    qpdf_silence_errors(m_data);
    qpdf_set_suppress_warnings(m_data, QPDF_TRUE);
  }
  ~Handle() { qpdf_cleanup(&m_data); }
  Handle(const Handle &) = delete;
  Handle &operator=(const Handle &) = delete;

  qpdf_data get() const { return m_data; }

  // The text of the last error when `code` reports one.
  std::optional<QString> failure(QPDF_ERROR_CODE code) const {
    if ((code & QPDF_ERRORS) == 0) {
      return std::nullopt;
    }
    return QString::fromUtf8(qpdf_get_error_full_text(m_data, qpdf_get_error(m_data)));
  }

private:
  qpdf_data m_data;
};

}

UDFResult<QByteArray, UDFConversionError> join(const QList<QByteArray> &parts) {
  if (parts.size() == 1) {
    return parts.first();
  }
  Handle joined;
  if (auto error = joined.failure(qpdf_empty_pdf(joined.get()))) {
    return UDFConversionError::pdfRenderFailed(*error);
  }
  // The parts' pages are copied when the result is written, so every part stays open until then.
  std::vector<std::unique_ptr<Handle>> sources;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    auto source = std::make_unique<Handle>();
    const std::string name = "part-" + std::to_string(i);
    if (auto error = source->failure(qpdf_read_memory(source->get(), name.c_str(), parts[i].constData(),
                                                      static_cast<unsigned long long>(parts[i].size()), nullptr))) {
      return UDFConversionError::pdfRenderFailed(*error);
    }
    const int pages = qpdf_get_num_pages(source->get());
    if (pages < 0) {
      return UDFConversionError::pdfRenderFailed(source->failure(QPDF_ERRORS).value_or(QString()));
    }
    for (int page = 0; page < pages; ++page) {
      const qpdf_oh handle = qpdf_get_page_n(source->get(), static_cast<size_t>(page));
      if (auto error = joined.failure(qpdf_add_page(joined.get(), source->get(), handle, QPDF_FALSE))) {
        return UDFConversionError::pdfRenderFailed(*error);
      }
    }
    sources.push_back(std::move(source));
  }
  if (auto error = joined.failure(qpdf_init_write_memory(joined.get()))) {
    return UDFConversionError::pdfRenderFailed(*error);
  }
  if (auto error = joined.failure(qpdf_write(joined.get()))) {
    return UDFConversionError::pdfRenderFailed(*error);
  }
  return QByteArray(reinterpret_cast<const char *>(qpdf_get_buffer(joined.get())),
                    static_cast<qsizetype>(qpdf_get_buffer_length(joined.get())));
}

}
