// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/commands/VelkCLIExportTargets.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFHTMLRenderer.h"

#include <array>

namespace VelkCLIExportTargets {
namespace {

struct Word {
  const char *word;
  Format format;
  const char *extension;
};

const std::array<Word, 9> kExportWords{{
    {"pdf", Format::pdf, "pdf"},
    {"docx", Format::docx, "docx"},
    {"rtf", Format::rtf, "rtf"},
    {"html", Format::html, "html"},
    {"htm", Format::html, "html"},
    {"md", Format::markdown, "md"},
    {"markdown", Format::markdown, "md"},
    {"txt", Format::txt, "txt"},
    {"udf", Format::udf, "udf"},
}};

std::optional<Target> lookUp(const QString &word, bool batch) {
  if (word.isEmpty() || (batch && (word == QLatin1String("htm") || word == QLatin1String("udf")))) {
    return std::nullopt;
  }
  for (const Word &row : kExportWords) {
    if (word == QLatin1String(row.word)) {
      return Target{row.format, QString::fromLatin1(row.extension)};
    }
  }
  return std::nullopt;
}

}

std::optional<Target> forWord(const QString &word) { return lookUp(word, false); }

std::optional<Target> forBatchWord(const QString &word) { return lookUp(word, true); }

std::variant<QByteArray, VelkCLIProblem> produce(const Target &target, const UDFDocument &document,
                                          const QString &title) {
  switch (target.format) {
  case Format::udf: {
    auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
    if (!archive) {
      return VelkCLIProblem{archive.error().describe()};
    }
    return std::move(archive).value();
  }
  case Format::txt:
    return document.plainText().toUtf8();
  case Format::html:
    return UDFHTMLRenderer::renderStandaloneHTML(document, title).toUtf8();
  case Format::markdown:
    return UDFDocumentConverter::exportMarkdown(document).toUtf8();
  case Format::rtf: {
    auto rtf = UDFDocumentConverter::exportRTF(document);
    if (!rtf) {
      return VelkCLIProblem{rtf.error().describe()};
    }
    return std::move(rtf).value();
  }
  case Format::docx: {
    auto docx = UDFDocumentConverter::exportDOCX(document);
    if (!docx) {
      return VelkCLIProblem{docx.error().describe()};
    }
    return std::move(docx).value();
  }
  case Format::pdf: {
    auto pdf = UDFDocumentConverter::exportVectorPDF(document, title);
    if (!pdf) {
      return VelkCLIProblem{pdf.error().describe()};
    }
    return std::move(pdf).value();
  }
  }
  Q_UNREACHABLE();
  return QByteArray();
}

}
