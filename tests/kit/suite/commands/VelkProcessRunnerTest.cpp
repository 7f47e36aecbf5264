// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkProcessRunner.h"
#include "kit/suite/commands/VelkBinaryLocator.h"
#include "kit/suite/commands/VelkProcessCancellation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;
using RunResult = UDFResult<VelkProcessResult, VelkProcessError>;

// Runs `script` through /bin/sh -c, which gives the tests pipes, traps and background jobs without
// a script file. The tests set cancellation, environment or callbacks on the returned request.
VelkProcessRunner::Request shell(const QString &script) {
  VelkProcessRunner::Request request;
  request.executable = QStringLiteral("/bin/sh");
  request.arguments = {QStringLiteral("-c"), script};
  return request;
}

// Runs on a thread of its own and fails the test, rather than hanging it, when the run has
// not returned within a minute.
RunResult runWithin(const VelkProcessRunner::Request &request, VelkProcessCancellation *cancelAfterStart = nullptr,
                    std::chrono::milliseconds cancelDelay = 0ms) {
  // The request is copied into the thread, but the copy still points to the caller's cancellation
  // and to whatever its callback refers to. Those must live until the run has returned.
  auto future = std::async(std::launch::async, [request] { return VelkProcessRunner::run(request); });
  // The delay lets the child start first; without it the test could end up checking a run that was
  // cancelled before its start.
  if (cancelAfterStart != nullptr) {
    std::this_thread::sleep_for(cancelDelay);
    cancelAfterStart->cancel();
  }
  // A future from std::async waits for its thread when it is destroyed, so leaving this function
  // by a plain return would block on the stuck run.
  if (future.wait_for(60s) != std::future_status::ready) {
    ADD_FAILURE() << "the run did not return";
    std::abort(); // the runner's thread cannot be joined; the test run must not hang on it
  }
  return future.get();
}

// Signal 0 delivers nothing and only checks the id; EPERM means that the process exists but
// belongs to someone else. A process that has ended still counts as existing until its parent has
// collected it.
bool processExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Looks every 20 ms. The process is looked up before the clock is, so one that vanished during the
// last pause still counts as gone.
bool goneWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (processExists(pid)) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// With `executable` false the file gets mode 0644, which the locator has to pass over. A failed
// ASSERT leaves only this helper, not the test that called it.
void writeExecutable(const QString &path, bool executable = true) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\nexit 0\n");
  file.close();
  ::chmod(QFile::encodeName(path).constData(), executable ? 0755 : 0644);
}

// Replaces PATH for one scope and puts the old value back even when an ASSERT leaves the test
// early. The variable belongs to the whole process, so a leftover value would reach the tests that
// follow.
class ScopedPath {
public:
  // qgetenv gives an empty array both for an empty and for an unset variable, so m_had keeps the
  // two apart. Both members are read before the body overwrites PATH.
  explicit ScopedPath(const QByteArray &value) : m_old(qgetenv("PATH")), m_had(qEnvironmentVariableIsSet("PATH")) {
    qputenv("PATH", value);
  }
  ~ScopedPath() {
    if (m_had)
      qputenv("PATH", m_old);
    else
      qunsetenv("PATH");
  }

private:
  QByteArray m_old;
  bool m_had;
};

} // namespace

TEST(VelkProcessRunner_run, returnsStatusAndBothOutputs) {
  // An exit code other than zero is still a successful run: ok() tells that the child ran to its
  // end, and the caller judges the code.
  const RunResult result = VelkProcessRunner::run(shell(QStringLiteral("echo out; echo err >&2; exit 3")));
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->exitCode, 3);
  EXPECT_EQ(result->standardOutput, QByteArray("out\n"));
  EXPECT_EQ(result->standardError, QByteArray("err\n"));
}

TEST(VelkProcessRunner_run, keepsTailsOfLargeOutput) {
  // The child writes 100000 letters and then END, 100003 bytes in all. The kept part has to be the
  // last tailLimit bytes, since an error message usually stands at the end.
  const RunResult err = VelkProcessRunner::run(
      shell(QStringLiteral("head -c 100000 /dev/zero | tr '\\0' a >&2; printf END >&2")));
  ASSERT_TRUE(err.ok());
  ASSERT_EQ(err->standardError.size(), VelkProcessRunner::tailLimit);
  EXPECT_TRUE(err->standardError.endsWith("aaaEND"));

  VelkProcessRunner::Request out = shell(QStringLiteral("head -c 40000 /dev/zero | tr '\\0' b"));
  EXPECT_EQ(VelkProcessRunner::run(out)->standardOutput.size(), VelkProcessRunner::tailLimit);
  // This lifts the limit for standard output, so all 40000 bytes come back.
  out.captureFullStdout = true;
  EXPECT_EQ(VelkProcessRunner::run(out)->standardOutput.size(), 40000);
}

TEST(VelkProcessRunner_run, environmentEntriesAddToTheInheritedOnes) {
  qputenv("VELK_RUNNER_INHERITED", "kept");
  VelkProcessRunner::Request request = shell(QStringLiteral("printf '%s|%s' \"$VELK_RUNNER_INHERITED\" \"$LANG\""));
  // The entries are laid over the inherited environment: LANG gets the given value while the other
  // variable stays visible.
  request.environment = QMap<QString, QString>{{QStringLiteral("LANG"), QStringLiteral("tr_TR.UTF-8")}};
  EXPECT_EQ(VelkProcessRunner::run(request)->standardOutput, QByteArray("kept|tr_TR.UTF-8"));
  // An empty map is a set value and must still not clear the environment. LANG now depends on the
  // machine, so only the first part is compared.
  request.environment = QMap<QString, QString>{};
  EXPECT_TRUE(VelkProcessRunner::run(request)->standardOutput.startsWith("kept|"));
}

TEST(VelkProcessRunner_run, standardInputIsAtEndOfFile) {
  VelkProcessRunner::Request request;
  request.executable = QStringLiteral("/bin/cat");
  // cat without arguments reads until its input ends. On an input that stays open it would wait
  // for ever, hence the bounded run.
  const RunResult result = runWithin(request);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->exitCode, 0);
  EXPECT_TRUE(result->standardOutput.isEmpty());
}

TEST(VelkProcessRunner_run, workingDirectoryAndLaunchFailure) {
  QTemporaryDir folder;
  VelkProcessRunner::Request request = shell(QStringLiteral("pwd -P"));
  request.workingDirectory = folder.path();
  // The temporary folder may lie behind a symbolic link; `pwd -P` prints the resolved path, so the
  // expected one is resolved too.
  EXPECT_EQ(VelkProcessRunner::run(request)->stdoutString().trimmed(), QFileInfo(folder.path()).canonicalFilePath());

  // A program that cannot be started gives an error and no exit code, so callers can tell it from
  // a program that ran and failed.
  request.executable = folder.filePath(QStringLiteral("missing"));
  const RunResult missing = VelkProcessRunner::run(request);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().code, VelkProcessError::Code::launchFailed);
  EXPECT_FALSE(missing.error().description().isEmpty());
}

TEST(VelkProcessRunner_cancel, beforeTheRunStartsNothing) {
  QTemporaryDir folder;
  const QString marker = folder.filePath(QStringLiteral("started"));
  VelkProcessCancellation cancellation;
  // The cancellation remembers the call, so a run that gets it afterwards must refuse to start.
  // The absent marker file shows that the shell never ran.
  cancellation.cancel();
  VelkProcessRunner::Request request = shell(QStringLiteral("touch '") + marker + QStringLiteral("'"));
  request.cancellation = &cancellation;
  const RunResult result = VelkProcessRunner::run(request);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, VelkProcessError::Code::cancelled);
  EXPECT_FALSE(QFile::exists(marker));
}

TEST(VelkProcessRunner_cancel, duringTheRunTerminatesTheChild) {
  VelkProcessCancellation cancellation;
  // exec puts sleep in the place of the shell, so the child itself is the sleeper. Its 30 seconds
  // are below the limit of runWithin: a cancel without effect would show as a successful run and
  // not as an abort.
  VelkProcessRunner::Request request = shell(QStringLiteral("exec sleep 30"));
  request.cancellation = &cancellation;
  const RunResult result = runWithin(request, &cancellation, 200ms);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, VelkProcessError::Code::cancelled);
  EXPECT_EQ(result.error().description(), QStringLiteral("Operation cancelled."));
}

// A child that ignores SIGTERM used to keep the run (and the caller's time-out) waiting for ever.
TEST(VelkProcessRunner_cancel, childIgnoringTerminationIsKilledAfterTheGracePeriod) {
  VelkProcessCancellation cancellation;
  // The shell ignores SIGTERM, the sleeps it starts inherit that, and the loop has no end. Only a
  // signal that cannot be ignored stops it, and it has to come within the minute that runWithin
  // allows.
  VelkProcessRunner::Request request = shell(QStringLiteral("trap '' TERM; while :; do sleep 0.1; done"));
  request.cancellation = &cancellation;
  const RunResult result = runWithin(request, &cancellation, 200ms);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, VelkProcessError::Code::cancelled);
}

// Cancelling reaches what the child started, not only the child.
TEST(VelkProcessRunner_cancel, reachesTheWholeProcessGroup) {
  VelkProcessCancellation cancellation;
  std::promise<pid_t> grandchild;
  bool reported = false;
  // The shell prints the id of its background sleep and then waits, so the child and the process
  // it started are both alive when the cancel arrives.
  VelkProcessRunner::Request request = shell(QStringLiteral("sleep 120 & echo $!; wait"));
  request.cancellation = &cancellation;
  request.onOutput = [&grandchild, &reported, &cancellation](const QString &text) {
    // Output may arrive in several pieces, but a promise can be set only once; a second set_value
    // would throw.
    if (!reported) {
      reported = true;
      grandchild.set_value(static_cast<pid_t>(text.trimmed().toInt()));
      cancellation.cancel();
    }
  };
  const RunResult result = runWithin(request);
  ASSERT_FALSE(result.ok());
  const pid_t sleeper = grandchild.get_future().get();
  // toInt gives 0 for text that is not a number, and kill with 0 addresses the caller's own
  // process group, so the id is checked before use.
  ASSERT_GT(sleeper, 1);
  // The killed sleep stays visible until the process that inherited it collects it, so its end is
  // awaited and not checked at once.
  EXPECT_TRUE(goneWithin(sleeper, 5000ms));
}

// A process left behind holding the output pipe open used to keep the run draining for ever.
TEST(VelkProcessRunner_run, drainingAfterExitIsBounded) {
  // The shell exits at once, while the sleep keeps the write end of the output pipe open for 120
  // seconds. A run that waited for the end of the output would pass the one-minute limit.
  const RunResult result = runWithin(shell(QStringLiteral("sleep 120 & echo $!")));
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->exitCode, 0);
  const pid_t sleeper = static_cast<pid_t>(result->stdoutString().trimmed().toInt());
  ASSERT_GT(sleeper, 1);
  ::kill(sleeper, SIGKILL);
}

// A character split between two reads used to be dropped from the reported text.
TEST(VelkProcessRunner_run, reportsCharactersSplitAcrossChunks) {
  QString reported;
  // The letter ğ is the two bytes 304 and 237 in octal. The pause makes them arrive in separate
  // reads, so the first byte has to be held back until the second completes it.
  VelkProcessRunner::Request request = shell(QStringLiteral("printf 'a\\304'; sleep 0.3; printf '\\237b\\n'"));
  request.onOutput = [&reported](const QString &text) { reported += text; };
  const RunResult result = runWithin(request);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(reported, QString::fromUtf8("ağb\n"));
  EXPECT_EQ(result->stdoutString(), QString::fromUtf8("ağb\n"));
}

TEST(VelkProcessResult_strings, invalidBytesBecomeReplacementCharacters) {
  // 0xff never occurs in UTF-8, and 0xc4 opens a sequence of two bytes that is cut off here. Each
  // gives one replacement character.
  const VelkProcessResult result{0, QByteArray("ok\xff"), QByteArray("\xc4")};
  EXPECT_EQ(result.stdoutString(), QStringLiteral("ok") + QChar(0xFFFD));
  EXPECT_EQ(result.stderrString(), QString(QChar(0xFFFD)));
}

TEST(VelkProcessError_description, nonZeroExitUsesTrimmedErrorOrTheCode) {
  // Error text made up of white space alone is empty after trimming, so the message falls back to
  // the exit code.
  EXPECT_EQ(VelkProcessError::nonZeroExit(3, QStringLiteral("  \n")).description(),
            QStringLiteral("Process exited with code 3."));
  EXPECT_EQ(VelkProcessError::nonZeroExit(3, QStringLiteral("broken\n")).description(), QStringLiteral("broken"));
  EXPECT_EQ(VelkProcessError::binaryNotFound(QStringLiteral("velkmemory")).description(),
            QStringLiteral("Required executable 'velkmemory' was not found."));
}

TEST(VelkBinaryLocator_locate, searchOrderAndWhatCounts) {
  QTemporaryDir root;
  QDir(root.path()).mkpath(QStringLiteral("res/bin"));
  QDir(root.path()).mkpath(QStringLiteral("extra"));
  QDir(root.path()).mkpath(QStringLiteral("onpath"));
  QDir(root.path()).mkpath(QStringLiteral("onpath/velk-dir-tool"));
  const QString name = QStringLiteral("velk-locator-tool");
  writeExecutable(root.filePath(QStringLiteral("res/bin/") + name));
  writeExecutable(root.filePath(QStringLiteral("onpath/") + name));
  writeExecutable(root.filePath(QStringLiteral("extra/") + name), false);
  // The colons add empty entries, which a shell reads as the current folder; the search has to
  // step over them and still reach the real entry.
  const ScopedPath path(QFile::encodeName(QStringLiteral("::") + root.filePath(QStringLiteral("onpath")) + QStringLiteral("::")));

  EXPECT_EQ(VelkBinaryLocator::locate(name, root.filePath(QStringLiteral("res")), {root.filePath(QStringLiteral("extra"))}),
            root.filePath(QStringLiteral("res/bin/") + name));
  // Without the resources the copy without execute permission is skipped for the one on PATH.
  EXPECT_EQ(VelkBinaryLocator::locate(name, std::nullopt, {root.filePath(QStringLiteral("extra"))}),
            root.filePath(QStringLiteral("onpath/") + name));
  // A folder is not an executable, even with its search permission.
  EXPECT_EQ(VelkBinaryLocator::locate(QStringLiteral("velk-dir-tool"), std::nullopt, {}), std::nullopt);
  // Joined to the folder on PATH, this name would lead back to the existing tool. A name that
  // contains a path is refused instead of being resolved.
  EXPECT_EQ(VelkBinaryLocator::locate(QStringLiteral("../onpath/") + name, root.filePath(QStringLiteral("res")), {}),
            std::nullopt);
}

TEST(VelkBinaryLocator_locate, relativePathEntriesAreSkipped) {
  QTemporaryDir root;
  const QString name = QStringLiteral("velk-relative-tool");
  QDir(root.path()).mkpath(QStringLiteral("bin"));
  writeExecutable(root.filePath(QStringLiteral("bin/") + name));
  const QString previous = QDir::currentPath();
  // The tool lies in the folder bin of the current directory, so an entry used as a relative path
  // would find it.
  QDir::setCurrent(root.path());
  {
    // The inner scope restores PATH, and the current directory is put back after it, as both hold
    // for the whole process.
    const ScopedPath path("bin:.:");
    EXPECT_EQ(VelkBinaryLocator::locate(name, std::nullopt, {}), std::nullopt);
  }
  QDir::setCurrent(previous);
  // Only the absolute entry is left over; an empty PATH gives an empty list and not a list with
  // one empty entry.
  EXPECT_EQ(VelkBinaryLocator::searchPathDirectories(QStringLiteral(":/usr/bin::bin:")), QStringList{QStringLiteral("/usr/bin")});
  EXPECT_EQ(VelkBinaryLocator::searchPathDirectories(QString()), QStringList{});
}
