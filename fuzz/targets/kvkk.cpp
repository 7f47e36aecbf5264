// SPDX-License-Identifier: LicenseRef-Proprietary
// The KVKK scan and masking on arbitrary text (one paragraph per line) or a UDF container:
// every finding masked, then the first one alone.
#include "core/analysis/UDFKVKKAnonymizer.h"
#include "core/container/UDFZipArchive.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = FuzzSupport::bytes(data, size);
  UDFDocument document;
  if (UDFZipArchive::isZIPData(input)) {
    auto opened = UDFDocumentService::openData(input);
    if (!opened) {
      return 0;
    }
    document = std::move(opened).value();
  } else {
    const QString text = QString::fromUtf8(input);
    UDFKVKKAnonymizer::isValidTurkishTCKN(text);
    UDFKVKKAnonymizer::scanText(text);
    document = UDFDocumentConverter::documentFromPlainText(text);
  }
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  for (const UDFKVKKFinding &finding : findings) {
    UDFKVKKAnonymizer::maskValue(finding.value, finding.category);
  }
  UDFKVKKAnonymizer::anonymize(document, findings);
  if (!findings.empty()) {
    UDFKVKKAnonymizer::anonymize(document, findings, QSet<QString>{findings.front().id()});
  }
  return 0;
}
