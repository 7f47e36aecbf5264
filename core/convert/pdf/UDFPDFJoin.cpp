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

// Sets the page's media box to `paper` at the top left of the box it has.
void cutToPaper(qpdf_data data, qpdf_oh page, QSizeF paper) {
  const qpdf_oh box = qpdf_oh_get_key(data, page, "/MediaBox");
  if (!qpdf_oh_is_array(data, box) || qpdf_oh_get_array_n_items(data, box) != 4) {
    return;
  }
  const double left = qpdf_oh_get_numeric_value(data, qpdf_oh_get_array_item(data, box, 0));
  const double top = qpdf_oh_get_numeric_value(data, qpdf_oh_get_array_item(data, box, 3));
  const qpdf_oh cut = qpdf_oh_new_array(data);
  for (const double value : {left, top - paper.height(), left + paper.width(), top}) {
    qpdf_oh_append_item(data, cut, qpdf_oh_new_real_from_double(data, value, 2));
  }
  qpdf_oh_replace_key(data, page, "/MediaBox", cut);
}

// `joined`, written to memory.
UDFResult<QByteArray, UDFConversionError> written(const Handle &joined) {
  if (auto error = joined.failure(qpdf_init_write_memory(joined.get()))) {
    return UDFConversionError::pdfRenderFailed(*error);
  }
  if (auto error = joined.failure(qpdf_write(joined.get()))) {
    return UDFConversionError::pdfRenderFailed(*error);
  }
  return QByteArray(reinterpret_cast<const char *>(qpdf_get_buffer(joined.get())),
                    static_cast<qsizetype>(qpdf_get_buffer_length(joined.get())));
}

// `bytes` read into a document of its own; `name` tells it apart in qpdf's messages.
UDFResult<std::unique_ptr<Handle>, UDFConversionError> opened(const QByteArray &bytes, const std::string &name) {
  auto source = std::make_unique<Handle>();
  if (auto error = source->failure(qpdf_read_memory(source->get(), name.c_str(), bytes.constData(),
                                                    static_cast<unsigned long long>(bytes.size()), nullptr))) {
    return UDFConversionError::pdfRenderFailed(*error);
  }
  if (qpdf_get_num_pages(source->get()) < 0) {
    return UDFConversionError::pdfRenderFailed(source->failure(QPDF_ERRORS).value_or(QString()));
  }
  return source;
}

// Copies page `index` (from 0) of `source` to the end of `target`.
std::optional<UDFConversionError> appendPage(const Handle &target, const Handle &source, int index) {
  const qpdf_oh page = qpdf_get_page_n(source.get(), static_cast<size_t>(index));
  if (auto error = target.failure(qpdf_add_page(target.get(), source.get(), page, QPDF_FALSE))) {
    return UDFConversionError::pdfRenderFailed(*error);
  }
  return std::nullopt;
}
}

UDFResult<QByteArray, UDFConversionError> join(const QList<QByteArray> &parts, QSizeF paper) {
  Handle joined;
  if (auto error = joined.failure(qpdf_empty_pdf(joined.get()))) {
    return UDFConversionError::pdfRenderFailed(*error);
  }
  // The parts' pages are copied when the result is written, so every part stays open until then.
  std::vector<std::unique_ptr<Handle>> sources;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    auto source = opened(parts[i], "part-" + std::to_string(i));
    if (!source) {
      return source.error();
    }
    const int pages = qpdf_get_num_pages(source.value()->get());
    for (int page = 0; page < pages; ++page) {
      cutToPaper(source.value()->get(), qpdf_get_page_n(source.value()->get(), static_cast<size_t>(page)), paper);
      if (auto error = appendPage(joined, *source.value(), page)) {
        return *error;
      }
    }
    sources.push_back(std::move(source.value()));
  }
  return written(joined);
}

UDFResult<QByteArray, UDFConversionError> chosenPages(const QByteArray &pdf, const QPageRanges &ranges) {
  auto source = opened(pdf, "document");
  if (!source) {
    return source.error();
  }
  const int pages = qpdf_get_num_pages(source.value()->get());
  Handle chosen;
  if (auto error = chosen.failure(qpdf_empty_pdf(chosen.get()))) {
    return UDFConversionError::pdfRenderFailed(*error);
  }
  int taken = 0;
  for (int page = 1; page <= pages; ++page) {
    if (!ranges.contains(page)) {
      continue;
    }
    if (auto error = appendPage(chosen, *source.value(), page - 1)) {
      return *error;
    }
    ++taken;
  }
  if (taken == 0) {
    return UDFConversionError::pdfRenderFailed(
        QStringLiteral("%1 sayfalık belgede seçilen sayfa yok (%2)").arg(pages).arg(ranges.toString()));
  }
  return written(chosen);
}
}
