// SPDX-License-Identifier: LicenseRef-Proprietary
// Case folders: searching 2,000 documents against opening them all, and auditing the
// signatures of 500 signed documents against building the trust store.
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchSigning.h"
#include "core/container/UDFZipArchive.h"
#include "core/folders/UDFCaseFolderService.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/sign/UDFDocumentSigner.h"
#include "core/sign/UDFTrustStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Generates case folders of packed documents in a temporary directory and times folder-wide
// operations over them. Both benchmarks write their files before any timed loop and give up with
// an error if one cannot be written. Opening the same files one after another serves as the
// baseline for each: the search is compared with it directly, while the batch check has it
// subtracted so that the signature work stands alone.
QString documentName(int index) { return QStringLiteral("belge-%1.udf").arg(index, 4, 10, QLatin1Char('0')); }

// A short write counts as a failure too, so a truncated archive is not left to be measured as a
// document.
bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The floor of a search: list the folder and open every file.
int openAll(const QString &folder) {
  int opened = 0;
  const auto files = UDFCaseFolderService::collectUDFFiles(folder, false);
  for (const QString &path : *files) {
    opened += UDFDocumentService::openFile(path) ? 1 : 0;
  }
  return opened;
}

void BM_SearchCaseFolder(benchmark::State &state) {
  QTemporaryDir folder;
  for (int i = 0; i < 2000; ++i) {
    const auto archive = UDFXMLSerializer::serializeToUDFArchive(BenchCorpus::caseDocument(std::uint64_t(i)));
    if (!archive || !writeFile(folder.filePath(documentName(i)), *archive)) {
      state.SkipWithError("cannot write the generated folder");
      return;
    }
  }
  int hits = 0;
  int opened = 0;
  BenchMeasure::compareEachIteration(
      state,
      [&] {
        const auto result = UDFCaseFolderService::searchFolder(folder.path(), QStringLiteral("icra dairesi"), false, false, {});
        // A failed search gives -1, which keeps it apart from a search that ran and found nothing.
        hits = result ? int(result->hits.size()) : -1;
      },
      [&] { opened = openAll(folder.path()); }, 1.25);
  state.counters["files"] = 2000;
  state.counters["opened"] = opened;
  state.counters["hits"] = hits;
}
BENCHMARK(BM_SearchCaseFolder)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The trust store is built once per process, on the first signature check; it is timed here
// first, alone, and set against the whole batch and its time per file.
void BM_BatchVerifyFolder(benchmark::State &state) {
  const double trustStoreSeconds = BenchMeasure::secondsOf([] { benchmark::DoNotOptimize(UDFTrustStore::shared()); });
  const auto signer = BenchSigning::selfSignedIdentity();
  // The signer is self-signed, so its own certificate has to be an anchor before the batch runs
  // for its signatures to count as trusted. This comes after the store is timed, so that the
  // timing above still includes building it.
  UDFTrustStore::addAnchors(signer.certificateDER());
  constexpr int kFiles = 500;
  QTemporaryDir folder;
  for (int i = 0; i < kFiles; ++i) {
    // The signature covers exactly these bytes, so the same array goes into the archive as
    // content.xml; serialising again for the archive could break the match.
    const QByteArray xml = UDFXMLSerializer::serializeToData(BenchCorpus::caseDocument(std::uint64_t(10'000 + i)));
    const auto signature = UDFDocumentSigner::createDetachedCMSSignature(xml, signer, {});
    if (!signature) {
      state.SkipWithError("cannot sign the generated documents");
      return;
    }
    const auto archive = UDFZipArchive::createArchive(
        {{QStringLiteral("content.xml"), xml}, {QStringLiteral("sign.sgn"), *signature}});
    if (!archive || !writeFile(folder.filePath(documentName(i)), *archive)) {
      state.SkipWithError("cannot write the generated folder");
      return;
    }
  }
  int trusted = 0;
  double bestOpen = 1e9;
  double bestVerify = 1e9;
  for (auto _ : state) {
    // The plain opening runs in every iteration but outside the reported time, which is that of
    // the batch check alone.
    bestOpen = std::min(bestOpen, BenchMeasure::secondsOf([&] { openAll(folder.path()); }));
    const double seconds = BenchMeasure::secondsOf([&] {
      const auto items = UDFCaseFolderService::batchVerifyFolder(folder.path(), false, {});
      trusted = int(std::count_if(items->begin(), items->end(), [](const UDFBatchVerifyItem &item) {
        return item.status == UDFSignatureStatus::verifiedTrusted;
      }));
    });
    bestVerify = std::min(bestVerify, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["files"] = kFiles;
  state.counters["trusted"] = trusted;
  state.counters["trust_store_ms"] = trustStoreSeconds * 1e3;
  state.counters["batch_ms"] = bestVerify * 1e3;
  state.counters["per_file_ms"] = bestVerify * 1e3 / kFiles;
  state.counters["open_per_file_ms"] = bestOpen * 1e3 / kFiles;
  // Subtracting the two fastest times leaves the cost of checking. With a batch of 0.5 s and an
  // opening of 0.2 s, 0.3 s over 500 files is 0.6 ms each.
  state.counters["check_per_file_ms"] = (bestVerify - bestOpen) * 1e3 / kFiles;
  // Dominated by the checks: the one-off store costs less than the checks of the batch.
  state.counters["store_x_checks"] = trustStoreSeconds / (bestVerify - bestOpen);
  state.counters["met"] = trustStoreSeconds < bestVerify - bestOpen ? 1 : 0;
}
BENCHMARK(BM_BatchVerifyFolder)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}
