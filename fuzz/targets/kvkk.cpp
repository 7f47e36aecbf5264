// SPDX-License-Identifier: LicenseRef-Proprietary
// The KVKK scan and masking on arbitrary text (one paragraph per line) or a UDF container.
// The scan looks only at the stretches where a value can lie; it must find exactly what the
// patterns find over the whole text. Masking every finding must report each value a fresh
// scan still finds in the masked copy, never claim a clean copy that is not.
#include "core/analysis/UDFKVKKAnonymizer.h"
#include "core/analysis/UDFKVKKCandidates.h"
#include "core/container/UDFZipArchive.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkCandidateRegions(const QString &text) {
  for (const UDFKVKKCategory category : UDFKVKK::allCategories) {
    const UDFIcuRegex regex(UDFKVKKCandidates::pattern(category), UDFKVKKCandidates::ignoresCase(category));
    const auto accept = [&](const UDFIcuRegex::Match &match) { return UDFKVKKCandidates::accepts(category, text, match); };
    if (regex.matches(text, UDFKVKKCandidates::regions(text, category), accept) != regex.matches(text, accept)) {
      FuzzSupport::fail("the candidate stretches miss or change a match of the whole text");
    }
  }
}

void checkRemainingReported(const UDFKVKKAnonymization &masked, const std::vector<UDFKVKKFinding> &selected) {
  QSet<QString> selectedIDs;
  for (const UDFKVKKFinding &finding : selected) {
    selectedIDs.insert(finding.id());
  }
  QSet<QString> reported;
  for (const UDFKVKKFinding &finding : masked.remaining) {
    reported.insert(finding.id());
  }
  for (const UDFKVKKFinding &finding : UDFKVKKAnonymizer::scan(masked.document)) {
    if (selectedIDs.contains(finding.id()) && !reported.contains(finding.id())) {
      FuzzSupport::fail("a masked value is still in the copy but not reported");
    }
  }
}

}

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
    checkCandidateRegions(text);
    document = UDFDocumentConverter::documentFromPlainText(text);
  }
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  for (const UDFKVKKFinding &finding : findings) {
    UDFKVKKAnonymizer::maskValue(finding.value, finding.category);
  }
  checkRemainingReported(UDFKVKKAnonymizer::anonymize(document, findings), findings);
  if (!findings.empty()) {
    const std::vector<UDFKVKKFinding> first{findings.front()};
    checkRemainingReported(UDFKVKKAnonymizer::anonymize(document, findings, QSet<QString>{first.front().id()}), first);
  }
  return 0;
}
