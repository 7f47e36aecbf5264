// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf as a script sees it, whole processes from start to exit: the start-up of commands that
// never render beside `unzip -p` extracting the same file's content.xml, and the peak memory of a
// DOCX export beside that of inspect on the same 20,000-paragraph document.
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchProcessTree.h"
#include "bench/BenchSigning.h"
#include "core/container/UDFZipArchive.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/sign/UDFDocumentSigner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>

namespace {

struct ProcessRun {
  bool ok = false;
  double seconds = 0;
  double peakMiB = 0;
};

// One run with its output thrown away: wall time from spawn to reap, and the kernel's account of
// the child's peak resident set.
ProcessRun runProcess(const QString &program, const QStringList &arguments) {
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = BenchProcessTree::spawnQuietly(program, arguments);
  if (pid <= 0) {
    return run;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    return run;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMiB = double(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

QString velkudf() { return QCoreApplication::applicationDirPath() + QStringLiteral("/velkudf"); }

// A run whose peak is taken by the launcher beside the benchmark (see bench/launcher): the kernel's
// account of a child of this process starts at this process's own peak.
ProcessRun runMeasuringPeak(const QString &reportFile, const QString &program, const QStringList &arguments) {
  ProcessRun run = runProcess(QCoreApplication::applicationDirPath() + QStringLiteral("/velkudf_bench_peak"),
                              QStringList{reportFile, program} + arguments);
  QFile report(reportFile);
  bool read = false;
  const double peakKiB = report.open(QIODevice::ReadOnly) ? report.readAll().trimmed().toDouble(&read) : 0.0;
  run.ok = run.ok && read;
  run.peakMiB = peakKiB / 1024.0;
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A signed copy of a real sample, signed in memory by a fresh self-signed identity.
bool writeSignedSample(const QString &sample, const QString &path) {
  QFile file(sample);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  const auto entries = UDFZipArchive::readEntries(file.readAll());
  if (!entries) {
    return false;
  }
  const auto content = std::find_if(entries->begin(), entries->end(),
                                    [](const UDFZipEntry &entry) { return entry.name() == QLatin1String("content.xml"); });
  if (content == entries->end()) {
    return false;
  }
  const auto signature = UDFDocumentSigner::createDetachedCMSSignature(content->data(), BenchSigning::selfSignedIdentity(), {});
  if (!signature) {
    return false;
  }
  const auto archive = UDFZipArchive::createArchive(
      {{QStringLiteral("content.xml"), content->data()}, {QStringLiteral("sign.sgn"), *signature}});
  return archive && writeFile(path, *archive);
}

enum class Command { version, inspect, verify };

// Medians, as a script running the tool over many files pays them; ours and the floor alternate.
void BM_CLIStartup(benchmark::State &state, Command command, double targetMs) {
  const QString sample = QDir(QStringLiteral("../shared/samples")).absoluteFilePath(QStringLiteral("cover-letter.udf"));
  if (!QFileInfo::exists(sample)) {
    state.SkipWithError("no ../shared/samples/cover-letter.udf (run from the repository root)");
    return;
  }
  QTemporaryDir folder;
  const QString signedSample = folder.filePath(QStringLiteral("imzali.udf"));
  QStringList arguments;
  switch (command) {
  case Command::version:
    arguments = {QStringLiteral("--version")};
    break;
  case Command::inspect:
    arguments = {QStringLiteral("inspect"), sample};
    break;
  case Command::verify:
    if (!writeSignedSample(sample, signedSample)) {
      state.SkipWithError("cannot sign the sample");
      return;
    }
    arguments = {QStringLiteral("verify"), signedSample};
    break;
  }
  const QString input = command == Command::verify ? signedSample : sample;
  std::vector<double> ours;
  std::vector<double> floor;
  for (auto _ : state) {
    const ProcessRun unzip = runProcess(QStringLiteral("unzip"), {QStringLiteral("-p"), input, QStringLiteral("content.xml")});
    const ProcessRun tool = runProcess(velkudf(), arguments);
    if (!unzip.ok || !tool.ok) {
      state.SkipWithError("velkudf or unzip failed");
      return;
    }
    floor.push_back(unzip.seconds);
    ours.push_back(tool.seconds);
    state.SetIterationTime(tool.seconds);
  }
  const double oursMs = median(ours) * 1e3;
  const double floorMs = median(floor) * 1e3;
  state.counters["ours_ms"] = oursMs;
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio"] = oursMs / floorMs;
  state.counters["target_ms"] = targetMs;
  state.counters["met"] = oursMs <= targetMs ? 1 : 0;
}
BENCHMARK_CAPTURE(BM_CLIStartup, version, Command::version, 25.0)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CLIStartup, inspect, Command::inspect, 25.0)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CLIStartup, verify, Command::verify, 40.0)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The export holds the opened document like inspect does; what writing the DOCX adds on top is
// the figure, bounded by half of inspect's whole peak.
void BM_CLIExportDocxPeak(benchmark::State &state) {
  QTemporaryDir folder;
  const QString input = folder.filePath(QStringLiteral("buyuk.udf"));
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(BenchCorpus::largeDocument());
  if (!archive || !writeFile(input, *archive)) {
    state.SkipWithError("cannot write the generated document");
    return;
  }
  const QString output = folder.filePath(QStringLiteral("buyuk.docx"));
  std::vector<double> inspectPeaks;
  std::vector<double> exportPeaks;
  for (auto _ : state) {
    const QString report = folder.filePath(QStringLiteral("peak.txt"));
    const ProcessRun inspect = runMeasuringPeak(report, velkudf(), {QStringLiteral("inspect"), input});
    const ProcessRun exported = runMeasuringPeak(
        report, velkudf(),
        {QStringLiteral("export"), input, QStringLiteral("--to"), QStringLiteral("docx"), QStringLiteral("-o"), output});
    if (!inspect.ok || !exported.ok) {
      state.SkipWithError("velkudf failed");
      return;
    }
    inspectPeaks.push_back(inspect.peakMiB);
    exportPeaks.push_back(exported.peakMiB);
    state.SetIterationTime(exported.seconds);
  }
  const double inspectPeak = median(inspectPeaks);
  const double exportPeak = median(exportPeaks);
  state.counters["export_peak_MB"] = exportPeak;
  state.counters["inspect_peak_MB"] = inspectPeak;
  state.counters["peak_x_inspect"] = exportPeak / inspectPeak;
  state.counters["target"] = 1.5;
  state.counters["met"] = exportPeak <= 1.5 * inspectPeak ? 1 : 0;
  state.counters["docx_MB"] = double(QFileInfo(output).size()) / BenchMeasure::kMiB;
}
BENCHMARK(BM_CLIExportDocxPeak)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}
