// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFJoin.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace UDFPDFJoin {

UDFResult<QByteArray, UDFConversionError> join(const QList<QByteArray> &parts) {
  if (parts.size() == 1) {
    return parts.first();
  }
  try {
    QPDF joined;
    joined.emptyPDF();
    QPDFPageDocumentHelper joinedPages(joined);
    // The parts' objects are copied when the result is written, so every part stays open until then.
    std::vector<std::unique_ptr<QPDF>> sources;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      auto source = std::make_unique<QPDF>();
      const std::string name = "part-" + std::to_string(i);
      source->processMemoryFile(name.c_str(), parts[i].constData(), static_cast<size_t>(parts[i].size()));
      for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*source).getAllPages()) {
        joinedPages.addPage(page, false);
      }
      sources.push_back(std::move(source));
    }
    QPDFWriter writer(joined);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
  } catch (const std::exception &error) {
    return UDFConversionError::pdfRenderFailed(QString::fromStdString(error.what()));
  }
}

}
