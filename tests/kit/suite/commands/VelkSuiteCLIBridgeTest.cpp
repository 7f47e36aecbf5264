// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteCLIBridge.h"
#include "kit/suite/commands/VelkSuiteCLIArguments.h"
#include "kit/suite/commands/VelkSuiteCLITools.h"
#include "kit/suite/commands/VelkSuiteUntrustedValues.h"
#include "tests/kit/suite/commands/CommandsSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using K = VelkSuiteCommandKind;

// Builds a command addressed to the application its kind belongs to, with velkPlanner as the other
// party. The tests vary only the process id, target and payload, and one that is left out is
// absent, not empty.
VelkSuiteCommandEnvelope command(VelkSuiteCommandKind kind, std::optional<std::int32_t> pid = std::nullopt,
                                 std::optional<QString> target = std::nullopt, std::optional<QString> payload = std::nullopt) {
  return VelkSuiteCommandEnvelope::make(kind, VelkSuiteApp::velkPlanner, kind.application(), pid, std::move(target),
                                        std::move(payload));
}

// Reduces an invocation to its arguments. No value means that the command gives no invocation at
// all, which differs from one with an empty list.
std::optional<QStringList> vector(const VelkSuiteCommandEnvelope &envelope) {
  const auto call = VelkSuiteCLIBridge::invocation(envelope);
  if (!call)
    return std::nullopt;
  return call->arguments;
}

QStringList words(std::initializer_list<const char *> list) {
  QStringList result;
  for (const char *word : list)
    result.append(QString::fromUtf8(word));
  return result;
}

// A process of this user that is not this one: the test's parent.
std::int32_t siblingPid() { return static_cast<std::int32_t>(::getppid()); }

// Gives each test a temporary root with a home folder and a tools folder of its own, so that
// scripts can play the part of the command line tools. m_root is declared first and so destroyed
// last, after the members whose paths lie in it.
class CLIBridge : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    desktop.home = m_root.filePath(QStringLiteral("home"));
    QDir().mkpath(desktop.home);
    // The folder is only named here; writeScript creates it with the first tool, so until then the
    // search meets a folder that does not exist.
    tools = m_root.filePath(QStringLiteral("tools"));
  }
  VelkSuiteCommandResult run(const VelkSuiteCommandEnvelope &envelope, double timeout = 20, VelkSuiteSQLConsent consent = {}) {
    // waitFor keeps the event loop going until the coroutine has finished, so the temporary
    // environment and the list of folders live long enough.
    const auto result = QCoro::waitFor(VelkSuiteCLIBridge::runCLI(envelope, {tools}, timeout, consent, desktop.environment()));
    // runCLI gives no value when nothing could be run. That is recorded as a failure and an empty
    // result lets the test go on; tests that expect no value call runCLI directly.
    EXPECT_TRUE(result.has_value());
    return result.value_or(VelkSuiteCommandResult{});
  }
  QString path(const QString &name) const { return m_root.filePath(name); }

  QTemporaryDir m_root;
  FakeDesktop desktop;
  QString tools;
};

} // namespace

TEST(VelkSuiteCLIArguments_vectors, rowsFromTheEnvelopeValues) {
  // The parent is used because a process id is accepted only for an existing process of the same
  // user, and the test's own id is refused.
  const QString pid = QString::number(siblingPid());
  struct Case {
    VelkSuiteCommandEnvelope envelope;
    std::optional<QStringList> expected;
  };
  // The rows show which value wins. For kill-tree an acceptable process id comes before the name,
  // while the refused id 1 falls back to the name in the payload; without either there is no
  // invocation. Freezing needs the id, so there a refused one ends the matter, and the name is
  // only an addition. A question is trimmed and must not be blank. An unknown shield word means
  // toggle, as a missing one does.
  const std::vector<Case> cases{
      {command(K::memorySmartOffload), words({"offload", "--mode", "gentle", "--json"})},
      {command(K::memoryFreezePID, siblingPid(), QStringLiteral("worker")),
       QStringList{QStringLiteral("freeze"), pid, QStringLiteral("--json"), QStringLiteral("--name"), QStringLiteral("worker")}},
      {command(K::memoryFreezePID, siblingPid()), QStringList{QStringLiteral("freeze"), pid, QStringLiteral("--json")}},
      {command(K::memoryFreezePID, 1), std::nullopt},
      {command(K::memoryFreezePID), std::nullopt},
      {command(K::reaperProcessTree, std::nullopt, QStringLiteral("worker")), words({"kill-tree", "worker", "--json"})},
      {command(K::reaperProcessTree, siblingPid(), QStringLiteral("worker")),
       QStringList{QStringLiteral("kill-tree"), pid, QStringLiteral("--json")}},
      {command(K::reaperProcessTree, 1, std::nullopt, QStringLiteral("Safari")), words({"kill-tree", "Safari", "--json"})},
      {command(K::reaperProcessTree), std::nullopt},
      {command(K::knowledgeAskPrompt, std::nullopt, std::nullopt, QStringLiteral("  \n\t ")), std::nullopt},
      {command(K::knowledgeAskPrompt, std::nullopt, std::nullopt, QStringLiteral("  what is UYAP? \n")),
       words({"ask", "what is UYAP?", "--json"})},
      {command(K::workSessionToggleShield, std::nullopt, std::nullopt, QStringLiteral("Enabled")),
       words({"shield", "on", "--json"})},
      {command(K::workSessionToggleShield, std::nullopt, std::nullopt, QStringLiteral("maybe")),
       words({"shield", "toggle", "--json"})},
      {command(K::workSessionToggleShield), words({"shield", "toggle", "--json"})},
      {command(K::plannerCompleteTask, std::nullopt, std::nullopt, QStringLiteral("T-12")), words({"done", "T-12"})},
      {command(K::plannerCompleteTask), std::nullopt},
      {command(K::backupRunNow), words({"run", "all", "--json"})},
      {command(K::deployRollback, std::nullopt, QStringLiteral("web"), QStringLiteral("v3")),
       words({"rollback", "web", "v3", "--json"})},
      {command(K::deployRollback, std::nullopt, QStringLiteral("web")), words({"rollback", "web", "--json"})},
      {command(K::notesQuickNote, std::nullopt, QStringLiteral("Duruşma"), QStringLiteral("Saat 10")),
       QStringList{QStringLiteral("new"), QStringLiteral("Saat 10"), QStringLiteral("--title"), QStringLiteral("Duruşma")}},
      {command(K::playerTogglePlayPause), std::nullopt},
      {command(K::memoryToggleHUD), std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(vector(c.envelope), c.expected) << c.envelope.kind.rawValue().toStdString();
}

// A payload beginning with "-" used to reach the sibling tool as one of its options.
TEST(VelkSuiteCLIArguments_vectors, valuesThatLookLikeOptionsGiveNoInvocation) {
  // The check follows the trimming, as the payload " -x" shows, and it covers targets as well as
  // payloads. The whole command is given up; dropping only the bad value would run something other
  // than what was asked.
  const std::vector<VelkSuiteCommandEnvelope> cases{
      command(K::knowledgeAskPrompt, std::nullopt, std::nullopt, QStringLiteral("--config=/tmp/evil")),
      command(K::filesSearch, std::nullopt, std::nullopt, QStringLiteral("-rf")),
      command(K::reaperProcessTree, std::nullopt, QStringLiteral("-9")),
      command(K::notesQuickNote, std::nullopt, QStringLiteral("--exec=x"), QStringLiteral("note")),
      command(K::plannerCompleteTask, std::nullopt, std::nullopt, QStringLiteral(" -x")),
      command(K::databaseRunQuery, std::nullopt, std::nullopt, QStringLiteral("/tmp :: --drop")),
  };
  for (const VelkSuiteCommandEnvelope &envelope : cases)
    EXPECT_EQ(vector(envelope), std::nullopt) << envelope.kind.rawValue().toStdString();
}

// A process id from a command is only used when it is one of the user's and not the receiver.
TEST(VelkSuiteCLIArguments_vectors, targetProcessMustBeTheUsersAndNotTheReceiver) {
  // The receiver's own id is refused, so that a command cannot make the application freeze itself.
  EXPECT_EQ(vector(command(K::memoryFreezePID, static_cast<std::int32_t>(::getpid()))), std::nullopt);
  EXPECT_EQ(vector(command(K::memoryFreezePID, 0x3FFFFFFF)), std::nullopt); // no such process
  // The owner lookup is passed in, so the rule can be tested without a process of another user.
  // The second argument, 99, plays the receiver's own id.
  const auto otherUser = [](std::int32_t) -> std::optional<uid_t> { return ::geteuid() + 1; };
  const auto sameUser = [](std::int32_t) -> std::optional<uid_t> { return ::geteuid(); };
  EXPECT_FALSE(VelkSuiteUntrustedValues::isAcceptableTargetPID(4242, 99, otherUser));
  EXPECT_TRUE(VelkSuiteUntrustedValues::isAcceptableTargetPID(4242, 99, sameUser));
  // The owner matches in these three, so the refusal comes from the id itself: the receiver's own,
  // process 1, and a negative number, which kill would take for a process group.
  EXPECT_FALSE(VelkSuiteUntrustedValues::isAcceptableTargetPID(99, 99, sameUser));
  EXPECT_FALSE(VelkSuiteUntrustedValues::isAcceptableTargetPID(1, 99, sameUser));
  EXPECT_FALSE(VelkSuiteUntrustedValues::isAcceptableTargetPID(-5, 99, sameUser));
}

// Paths from a command reach the tool in canonical form, and only when they exist.
TEST(VelkSuiteCLIArguments_vectors, pathsAreCanonicalAndMustExist) {
  QTemporaryDir root;
  QDir(root.path()).mkpath(QStringLiteral("cases/2026"));
  // The temporary root may itself lie behind a link, so the expected path is resolved as well.
  const QString canonical = QFileInfo(root.filePath(QStringLiteral("cases/2026"))).canonicalFilePath();
  QFile::link(root.filePath(QStringLiteral("cases")), root.filePath(QStringLiteral("link")));
  // Goes through the link, up and down again, and ends in a dot; resolved, it is cases/2026. The
  // tool must get that form, so that one folder has one spelling.
  const QString roundabout = root.filePath(QStringLiteral("link/2026/../2026/."));
  EXPECT_EQ(vector(command(K::knowledgeIndexFolder, std::nullopt, std::nullopt, roundabout)),
            (QStringList{QStringLiteral("index"), canonical, QStringLiteral("--json")}));
  // A relative path would depend on the receiver's current directory, so it gives no invocation.
  EXPECT_EQ(vector(command(K::knowledgeIndexFolder, std::nullopt, std::nullopt, QStringLiteral("cases/2026"))), std::nullopt);
  EXPECT_EQ(vector(command(K::knowledgeIndexFolder, std::nullopt, std::nullopt, root.filePath(QStringLiteral("missing")))),
            std::nullopt);
  EXPECT_EQ(vector(command(K::gitStatus)), words({"status", "--json"}));
  // Without a payload the search starts at the root folder, whereas the status command above
  // simply leaves the path out.
  EXPECT_EQ(vector(command(K::cleanerFindLargeFiles)), words({"large-files", "/", "--limit", "25", "--json"}));
}

TEST(VelkSuiteCLIArguments_vectors, fiftyKindsHaveARowAndWindowsNone) {
  QTemporaryDir root;
  // The file has to exist, since a path that does not exist gives no invocation and the database
  // kinds would go uncounted.
  QFile database(root.filePath(QStringLiteral("data.db")));
  ASSERT_TRUE(database.open(QIODevice::WriteOnly));
  database.close();
  int withRow = 0;
  for (const VelkSuiteCommandKind kind : VelkSuiteCommandKind::allCases()) {
    // One set of values cannot satisfy all kinds, so each is tried twice: with a process id, a
    // name and an existing folder, then with a database file and a statement. A kind that accepts
    // both is counted once.
    const bool plain = VelkSuiteCLIBridge::invocation(command(kind, siblingPid(), QStringLiteral("worker"), root.path()))
                           .has_value();
    const bool sql = VelkSuiteCLIBridge::invocation(
                         command(kind, std::nullopt, std::nullopt, database.fileName() + QStringLiteral(" :: select 1")))
                         .has_value();
    if (plain || sql) {
      ++withRow;
      // A kind with a row runs without a window, so it must also be marked as headless.
      EXPECT_TRUE(kind.isHeadlessFeature()) << kind.rawValue().toStdString();
    }
  }
  // Adding or removing a row changes this number, which catches a kind that lost its row by
  // accident.
  EXPECT_EQ(withRow, 50);
}

TEST(VelkSuiteCLIArguments_pathAndSQL, rulesInOrder) {
  using Pair = std::optional<std::pair<QString, QString>>;
  const auto parse = [](std::optional<QString> payload, std::optional<QString> target = std::nullopt) {
    return VelkSuiteCLIArguments::parsePathAndSQL(payload, target);
  };
  // In a JSON payload "file" and "query" are the second choice after "path" and "sql", as the next
  // case shows with all four present. White space around the path is dropped.
  EXPECT_EQ(parse(QStringLiteral(R"({"file":" a.db ","query":"select 2"})")),
            Pair({QStringLiteral("a.db"), QStringLiteral("select 2")}));
  EXPECT_EQ(parse(QStringLiteral(R"({"path":"p.db","file":"f.db","sql":"select 1","query":"q"})")),
            Pair({QStringLiteral("p.db"), QStringLiteral("select 1")}));
  EXPECT_EQ(parse(QStringLiteral("data.db :: select 1")), Pair({QStringLiteral("data.db"), QStringLiteral("select 1")}));
  // Without JSON and without the separator, the target is the path and the whole payload the
  // statement. If either is missing, as in the next two cases, there is no pair.
  EXPECT_EQ(parse(QStringLiteral("select 1"), QStringLiteral("data.db")),
            Pair({QStringLiteral("data.db"), QStringLiteral("select 1")}));
  EXPECT_EQ(parse(QStringLiteral("select 1")), std::nullopt);
  EXPECT_EQ(parse(std::nullopt, QStringLiteral("data.db")), std::nullopt);
  // An opening brace does not commit the parser to JSON: text that fails to parse goes on to the
  // separator rule.
  EXPECT_EQ(parse(QStringLiteral("{not json :: x"), std::nullopt), Pair({QStringLiteral("{not json"), QStringLiteral("x")}));
}

TEST(VelkSuiteCLIBridge_summary, firstRuleThatApplies) {
  struct Case {
    const char *out;
    const char *err;
    int code;
    const char *expected;
  };
  // A JSON object comes first, and an empty "summary" is passed over for "message". Its "error"
  // wins over the error output, and an array is only counted. For other text the first line that
  // is not blank is taken, trimmed. With a failing exit code the error output comes before the
  // standard output, so code 4 gives "problem here" and not "out". The fixed sentences are left
  // for a tool that printed nothing.
  const std::vector<Case> cases{
      {R"({"summary":"Freed 2 GB","message":"m"})", "", 0, "Freed 2 GB"},
      {R"({"summary":"","message":"Done"})", "", 0, "Done"},
      {R"({"error":"No permission"})", "boom", 1, "No permission"},
      {"[1,2,3]", "", 0, "velkmemory-cli: 3 item(s)"},
      {"\n  \r\n first line \r\nsecond", "", 0, "first line"},
      {"out", "\u2028 problem here\n", 4, "problem here"},
      {"out line", "", 4, "out line"},
      {"", "", 3, "velkmemory-cli exited with code 3."},
      {"", "", 0, "velkmemory-cli completed."},
  };
  for (const Case &c : cases)
    EXPECT_EQ(VelkSuiteCLIBridge::extractSummary(QString::fromUtf8(c.out), QString::fromUtf8(c.err),
                                                 QStringLiteral("velkmemory-cli"), c.code),
              QString::fromUtf8(c.expected))
        << c.out;
}

TEST(VelkSuiteCLITools_names, defaultsAndOwnLists) {
  // The order matters, because within a folder the first name that exists is taken. An application
  // with a list of its own, such as velkGit, can turn the usual order round.
  EXPECT_EQ(VelkSuiteCLITools::cliBinaryNames(VelkSuiteApp::velkMemory), words({"velkmemory-cli", "velkmemory"}));
  EXPECT_EQ(VelkSuiteCLITools::cliBinaryNames(VelkSuiteApp::velkDatabase), words({"vdb", "velkdatabase-cli", "velkdatabase"}));
  EXPECT_EQ(VelkSuiteCLITools::cliBinaryNames(VelkSuiteApp::velkGit), words({"velkgit", "velkgit-cli"}));
  EXPECT_EQ(VelkSuiteCLIBridge::dataChangedNotificationName(VelkSuiteApp::velkPlanner),
            QStringLiteral("com.quorvane.suite.datachanged.velkplanner"));
}

TEST_F(CLIBridge, toolSearchPrefersTheCallersFoldersThenTheUsersLocalBin) {
  // The environment is built once and still finds the scripts written later, because the search
  // looks at the disk on each call.
  const VelkSuiteAppEnvironment env = desktop.environment();
  EXPECT_FALSE(VelkSuiteCLITools::isCLIAvailable(VelkSuiteApp::velkMemory, env));
  writeScript(desktop.home + QStringLiteral("/.local/bin/velkmemory"), "exit 0");
  EXPECT_EQ(VelkSuiteCLITools::cliExecutableURL(VelkSuiteApp::velkMemory, {}, env),
            desktop.home + QStringLiteral("/.local/bin/velkmemory"));
  // Both folders now hold the tool, and the caller's folder wins over the one in the home folder.
  writeScript(tools + QStringLiteral("/velkmemory"), "exit 0");
  EXPECT_EQ(VelkSuiteCLITools::cliExecutableURL(VelkSuiteApp::velkMemory, {tools}, env), tools + QStringLiteral("/velkmemory"));
  // Within one folder the "-cli" name comes first.
  writeScript(tools + QStringLiteral("/velkmemory-cli"), "exit 0");
  EXPECT_EQ(VelkSuiteCLITools::cliExecutableURL(VelkSuiteApp::velkMemory, {tools}, env),
            tools + QStringLiteral("/velkmemory-cli"));
  EXPECT_TRUE(VelkSuiteCLITools::isCLIAvailable(VelkSuiteApp::velkMemory, env));
}

TEST_F(CLIBridge, runsTheToolAndCondensesItsOutput) {
  // The script puts its second and third arguments into the summary, so "--mode gentle" in the
  // result shows that the arguments arrived separately and in order.
  writeScript(tools + QStringLiteral("/velkmemory-cli"),
              R"(printf '{"summary":"Offloaded with %s %s"}\n' "$2" "$3"; echo " warn " >&2; exit 0)");
  const VelkSuiteCommandResult ok = run(command(K::memorySmartOffload));
  EXPECT_TRUE(ok.succeeded);
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_EQ(ok.summary, QStringLiteral("Offloaded with --mode gentle"));
  EXPECT_EQ(ok.standardError, QStringLiteral("warn"));
  EXPECT_EQ(ok.transport, VelkSuiteCommandTransport::cli(QStringLiteral("velkmemory-cli")));

  // A failing tool still gives a result with its transport, so the caller can tell "ran and
  // failed" from "could not be run". Its standard output is empty, so the summary comes from the
  // error output.
  writeScript(tools + QStringLiteral("/velkreaper"), "echo 'no frozen apps' >&2; exit 4");
  const VelkSuiteCommandResult failed = run(command(K::reaperAllFrozen));
  EXPECT_FALSE(failed.succeeded);
  EXPECT_EQ(failed.exitCode, 4);
  EXPECT_EQ(failed.summary, QStringLiteral("no frozen apps"));
  EXPECT_EQ(failed.transport, VelkSuiteCommandTransport::cli(QStringLiteral("velkreaper")));

  // No row, or no tool: nothing, so that the bus can fall back.
  EXPECT_FALSE(QCoro::waitFor(VelkSuiteCLIBridge::runCLI(command(K::playerNextTrack), {tools}, 5, {}, desktop.environment())));
  EXPECT_FALSE(QCoro::waitFor(
      VelkSuiteCLIBridge::runCLI(command(K::plannerRefreshFromWorkSession), {tools}, 5, {}, desktop.environment())));
}

TEST_F(CLIBridge, timeOutOfZeroStillGivesTheToolASecond) {
  const QString marker = path(QStringLiteral("started"));
  // The marker is written before the long sleep, so it shows that the tool really started; with a
  // time-out taken as zero it could have been cancelled before that.
  writeScript(tools + QStringLiteral("/velkmemory-cli"), "touch '" + marker.toUtf8() + "'; exec sleep 30");
  const VelkSuiteCommandResult result = run(command(K::memoryThawAll), 0);
  EXPECT_TRUE(QFile::exists(marker));
  EXPECT_FALSE(result.succeeded);
  // A cancelled tool has no exit code of its own, so -1 stands in its place and the error's
  // description fills both the summary and the error text.
  EXPECT_EQ(result.exitCode, -1);
  EXPECT_EQ(result.summary, QStringLiteral("Operation cancelled."));
  EXPECT_EQ(result.standardError, result.summary);
  EXPECT_EQ(result.transport, VelkSuiteCommandTransport::cli(QStringLiteral("velkmemory-cli")));
}

// A statement from a command used to run on the word of any local process.
TEST_F(CLIBridge, sqlRunsOnlyWithTheUsersConsent) {
  const QString ran = path(QStringLiteral("ran"));
  // The script stores its arguments in a file. While that file is absent the tool has not run,
  // which is stronger proof than a failed result.
  writeScript(tools + QStringLiteral("/vdb"), "printf '%s|%s|%s' \"$1\" \"$2\" \"$3\" > '" + ran.toUtf8() + "'");
  QFile database(path(QStringLiteral("data.db")));
  ASSERT_TRUE(database.open(QIODevice::WriteOnly));
  database.close();
  const VelkSuiteCommandEnvelope query = command(K::databaseRunQuery, std::nullopt, std::nullopt,
                                                 database.fileName() + QStringLiteral(" :: delete from cases"));

  // No consent function is passed here, and having nobody to ask counts as a refusal.
  const VelkSuiteCommandResult refused = run(query);
  EXPECT_FALSE(refused.succeeded);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_FALSE(QFile::exists(ran));

  QStringList asked;
  // The call is taken by value, so it stays valid in the coroutine even if that is suspended while
  // the user decides.
  const VelkSuiteSQLConsent no = [&asked](VelkSuiteCLIInvocation call) -> QCoro::Task<bool> {
    asked.append(call.sqlStatement.value_or(QString()));
    co_return false;
  };
  EXPECT_FALSE(run(query, 20, no).succeeded);
  // The user is asked once and sees the bare statement, without the path and the separator.
  EXPECT_EQ(asked, QStringList{QStringLiteral("delete from cases")});
  EXPECT_FALSE(QFile::exists(ran));

  const VelkSuiteSQLConsent yes = [](VelkSuiteCLIInvocation) -> QCoro::Task<bool> { co_return true; };
  EXPECT_TRUE(run(query, 20, yes).succeeded);
  QFile output(ran);
  ASSERT_TRUE(output.open(QIODevice::ReadOnly));
  // The statement arrives as one argument with its spaces, after the resolved path of the
  // database.
  EXPECT_EQ(output.readAll(), "query|" + QFileInfo(database.fileName()).canonicalFilePath().toUtf8() + "|delete from cases");
}

TEST_F(CLIBridge, rawRunWithoutAToolAnswers127) {
  // Unlike runCLI, the raw run gives a result even without a tool. 127 is the code a shell uses
  // for a command that was not found, and the transport says that nothing was reached.
  const VelkSuiteCommandResult missing = QCoro::waitFor(
      VelkSuiteCLIBridge::runRawCLI(VelkSuiteApp::velkSensor, {QStringLiteral("status")}, {tools}, 5, desktop.environment()));
  EXPECT_FALSE(missing.succeeded);
  EXPECT_EQ(missing.exitCode, 127);
  EXPECT_EQ(missing.standardError, QStringLiteral("VelkSensor CLI binary not found."));
  EXPECT_EQ(missing.summary, QStringLiteral("VelkSensor CLI is not installed."));
  EXPECT_EQ(missing.transport, VelkSuiteCommandTransport::unavailable());

  // The script prints what it was given, so the output shows that the raw arguments are passed on
  // unchanged, with nothing added.
  writeScript(tools + QStringLiteral("/velksensor-cli"), "echo \"$@\"");
  const VelkSuiteCommandResult ran = QCoro::waitFor(VelkSuiteCLIBridge::runRawCLI(
      VelkSuiteApp::velkSensor, {QStringLiteral("status"), QStringLiteral("--json")}, {tools}, 5, desktop.environment()));
  EXPECT_TRUE(ran.succeeded);
  EXPECT_EQ(ran.standardOutput, QStringLiteral("status --json"));
}
