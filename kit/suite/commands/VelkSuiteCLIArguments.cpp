// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteCLIArguments.h"

#include "kit/suite/commands/VelkSuiteUntrustedValues.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

namespace VelkSuiteCLIArguments {

namespace {

// One piece of an argument vector.
enum class Piece : quint8 {
  // The piece's text, added as it stands, without the check that values from the envelope go
  // through.
  literal,
  // `targetPID` in decimal; required.
  pid,
  // `targetPID` when 2 or more, else the target name, else the payload; one is required.
  pidOrTargetOrPayload,
  // The payload as a plain value; without one there is no invocation.
  payload,
  optionalPayload,
  // The payload, or the piece's text when there is none.
  payloadOrDefault,
  // The target name; required.
  target,
  // The first that is present, in the order of the name; one is required.
  targetOrPayload,
  payloadOrTarget,
  // The piece's text (an option) followed by the target name; left out without one.
  optionWithTarget,
  // The payload as an existing path; required, optional, or the piece's text without one.
  payloadPath,
  optionalPayloadPath,
  payloadPathOrDefault,
  // Always one of the words "on", "off" and "toggle", so this piece cannot fail.
  toggle,
  // The database path and the statement, as two arguments.
  pathAndSQL,
};

struct Arg {
  Piece piece;
  // Set for literals, for the option of optionWithTarget and for the two pieces with a default;
  // null for the others, whose branches in add do not read it. It points at string literals, which
  // live as long as the program.
  const char *text = nullptr;
};

Arg lit(const char *text) { return {Piece::literal, text}; }

using K = VelkSuiteCommandKind;

// One row for each kind that has a command-line form, its pieces in the order the tool receives
// them. A kind without a row gets no invocation. The table is built on first use and then shared.
const QHash<K, std::vector<Arg>> &rows() {
  static const QHash<K, std::vector<Arg>> table{
      {K::memorySmartOffload, {lit("offload"), lit("--mode"), lit("gentle"), lit("--json")}},
      {K::memoryBalancedOffload, {lit("offload"), lit("--mode"), lit("balanced"), lit("--json")}},
      {K::memoryThawAll, {lit("thaw"), lit("--all"), lit("--json")}},
      {K::memoryFreezePID, {lit("freeze"), {Piece::pid}, lit("--json"), {Piece::optionWithTarget, "--name"}}},
      {K::reaperAllFrozen, {lit("kill-frozen"), lit("--json")}},
      {K::reaperProcessTree, {lit("kill-tree"), {Piece::pidOrTargetOrPayload}, lit("--json")}},
      {K::networkSpeedTest, {lit("speedtest"), lit("--json")}},
      {K::networkFlushDNS, {lit("flush-dns"), lit("--json")}},
      {K::networkListConnections, {lit("connections"), lit("--limit"), lit("25"), lit("--json")}},
      {K::networkToggleVPN, {lit("vpn"), {Piece::toggle}, lit("--json")}},
      {K::vaultLockAll, {lit("lock"), lit("--all"), lit("--json")}},
      {K::vaultCopyPassword, {lit("copy"), {Piece::target}, lit("--clipboard")}},
      {K::cleanerScanCaches, {lit("scan"), lit("--json")}},
      {K::cleanerEmptyTrash, {lit("empty-trash"), lit("--json")}},
      {K::cleanerFindLargeFiles,
       {lit("large-files"), {Piece::payloadPathOrDefault, "/"}, lit("--limit"), lit("25"), lit("--json")}},
      {K::filesSearch, {lit("search"), {Piece::payload}, lit("--limit"), lit("25"), lit("--json")}},
      {K::filesComputeFolderSize, {lit("du"), {Piece::payloadPath}, lit("--json")}},
      {K::radioPlayStation, {lit("play"), {Piece::payloadOrTarget}, lit("--json")}},
      {K::knowledgeAskPrompt, {lit("ask"), {Piece::payload}, lit("--json")}},
      {K::knowledgeIndexFolder, {lit("index"), {Piece::payloadPath}, lit("--json")}},
      {K::databaseRunQuery, {lit("query"), {Piece::pathAndSQL}, lit("--json")}},
      {K::databaseListTables, {lit("tables"), {Piece::payloadPath}, lit("--json")}},
      {K::databaseVacuum, {lit("vacuum"), {Piece::payloadPath}, lit("--json")}},
      {K::gitFetchAll, {lit("fetch"), lit("--all"), lit("--json")}},
      {K::gitStatus, {lit("status"), {Piece::optionalPayloadPath}, lit("--json")}},
      {K::gitPullCurrent, {lit("pull"), {Piece::payloadPath}, lit("--json")}},
      {K::serverStartAll, {lit("start"), lit("--all"), lit("--json")}},
      {K::serverStopAll, {lit("stop"), lit("--all"), lit("--json")}},
      {K::serverRestart, {lit("restart"), {Piece::targetOrPayload}, lit("--json")}},
      {K::deployRun, {lit("run"), {Piece::target}, lit("--json")}},
      {K::deployRollback, {lit("rollback"), {Piece::target}, {Piece::optionalPayload}, lit("--json")}},
      {K::monitorSnapshot, {lit("snapshot"), lit("--json")}},
      {K::monitorTopProcesses, {lit("top"), lit("--limit"), lit("25"), lit("--json")}},
      {K::backupRunNow, {lit("run"), {Piece::payloadOrDefault, "all"}, lit("--json")}},
      {K::backupVerifyAll, {lit("verify"), lit("--all"), lit("--json")}},
      {K::archiveCompress, {lit("compress"), {Piece::payloadPath}, lit("--json")}},
      {K::archiveExtract, {lit("extract"), {Piece::payloadPath}, lit("--json")}},
      {K::batteryStatus, {lit("status"), lit("--json")}},
      {K::batteryToggleLowPower, {lit("low-power"), {Piece::toggle}, lit("--json")}},
      {K::displayToggleNightLight, {lit("night-light"), {Piece::toggle}, lit("--json")}},
      {K::displaySetResolution, {lit("resolution"), {Piece::payload}, lit("--json")}},
      {K::captureScreen, {lit("screen"), lit("--scale"), lit("2"), lit("--clipboard")}},
      {K::pdfCompress, {lit("compress"), {Piece::payloadPath}, lit("--json")}},
      {K::clipboardClearHistory, {lit("clear"), lit("--all")}},
      {K::notesQuickNote, {lit("new"), {Piece::payload}, {Piece::optionWithTarget, "--title"}}},
      {K::shortcutsRun, {lit("run"), {Piece::targetOrPayload}, lit("--json")}},
      {K::workSessionToggleShield, {lit("shield"), {Piece::toggle}, lit("--json")}},
      {K::workSessionSyncProjectRules, {lit("sync-rules"), lit("--json")}},
      {K::plannerCompleteTask, {lit("done"), {Piece::payload}}},
      {K::plannerRefreshFromWorkSession, {lit("status"), lit("--json")}},
  };
  return table;
}

// Blank text becomes nullopt, so a payload of spaces counts as missing and the fallbacks and
// defaults in add apply to it.
std::optional<QString> prepared(const std::optional<QString> &value) {
  if (!value)
    return std::nullopt;
  QString trimmed = value->trimmed();
  if (trimmed.isEmpty())
    return std::nullopt;
  return trimmed;
}

// Builds one vector; every piece either adds its arguments or, when a value it needs is
// missing or unsafe, makes the whole invocation fail.
class VectorBuilder {
public:
  explicit VectorBuilder(const VelkSuiteCommandEnvelope &envelope)
      : m_pid(envelope.targetPID), m_payload(prepared(envelope.payload)), m_target(prepared(envelope.targetName)) {}

  // Adds one piece's arguments and returns false when the row cannot be filled. A failing piece
  // may already have appended something, so the builder must be dropped after a false, as the
  // invocation function below does.
  bool add(const Arg &arg) {
    switch (arg.piece) {
    case Piece::literal:
      m_arguments.append(QString::fromLatin1(arg.text));
      return true;
    case Piece::pid:
      return addPid();
    case Piece::pidOrTargetOrPayload:
      // The number decides the branch: with pid 1 and target "node" the argument is "node". With
      // pid 500 it is the pid or nothing, since a refused pid does not fall back to the name.
      return m_pid && *m_pid >= 2 ? addPid() : addValue(m_target ? m_target : m_payload);
    case Piece::payload:
      return addValue(m_payload);
    case Piece::optionalPayload:
      // Only a missing payload is skipped. One that is present but looks like an option still
      // fails the invocation.
      return !m_payload || addValue(m_payload);
    case Piece::payloadOrDefault:
      return addValue(m_payload ? m_payload : QString::fromLatin1(arg.text));
    case Piece::target:
      return addValue(m_target);
    case Piece::targetOrPayload:
      return addValue(m_target ? m_target : m_payload);
    case Piece::payloadOrTarget:
      return addValue(m_payload ? m_payload : m_target);
    case Piece::optionWithTarget:
      if (!m_target)
        return true;
      // A row with "--name" and target "node" gives the two arguments --name and node. The option
      // goes in before the name is checked, which is harmless because a refused name discards the
      // whole vector.
      m_arguments.append(QString::fromLatin1(arg.text));
      return addValue(m_target);
    case Piece::payloadPath:
      return addPath(m_payload);
    case Piece::optionalPayloadPath:
      return !m_payload || addPath(m_payload);
    case Piece::payloadPathOrDefault:
      // The default takes the same route as a payload, so "/" must also pass the path check.
      return addPath(m_payload ? m_payload : QString::fromLatin1(arg.text));
    case Piece::toggle:
      m_arguments.append(normalizeToggleAction(m_payload));
      return true;
    case Piece::pathAndSQL:
      return addPathAndSQL();
    }
    return false;
  }

  VelkSuiteCLIInvocation invocation(VelkSuiteApp app) const { return {app, m_arguments, m_statement}; }

private:
  bool addPid() {
    // The pid comes from the envelope, so it is checked here before it is turned into text.
    if (!m_pid || !VelkSuiteUntrustedValues::isAcceptableTargetPID(*m_pid))
      return false;
    m_arguments.append(QString::number(*m_pid));
    return true;
  }

  // The gate for text from the envelope: apart from the pid and the toggle word, each such value
  // enters the vector through here, which keeps a leading "-" from being read as an option by the
  // tool.
  bool addValue(const std::optional<QString> &value) {
    if (!value || VelkSuiteUntrustedValues::looksLikeOption(*value))
      return false;
    m_arguments.append(*value);
    return true;
  }

  bool addPath(const std::optional<QString> &value) {
    // The canonical form is both what is checked and what is appended, so the tool receives the
    // path that was examined and not the payload's spelling of it.
    return value && addValue(VelkSuiteUntrustedValues::canonicalExistingPath(*value));
  }

  bool addPathAndSQL() {
    const auto pair = parsePathAndSQL(m_payload, m_target);
    // The order of the calls is the order of the arguments: path first, then statement. A
    // statement that begins with "-", such as an SQL comment, is refused like any other value.
    if (!pair || !addPath(pair->first) || !addValue(pair->second))
      return false;
    m_statement = pair->second;
    return true;
  }

  std::optional<std::int32_t> m_pid;
  std::optional<QString> m_payload;
  std::optional<QString> m_target;
  QStringList m_arguments;
  // Set only by pathAndSQL; the same text also stands in the argument list.
  std::optional<QString> m_statement;
};

std::optional<QString> jsonText(const QJsonObject &object, const char *first, const char *second) {
  // The first key that holds a string decides, even when that string is blank. A number or null
  // under "path" is passed over and "file" is tried.
  for (const char *key : {first, second}) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
      return value.toString().trimmed();
  }
  return std::nullopt;
}

std::optional<std::pair<QString, QString>> nonEmptyPair(const std::optional<QString> &path, const std::optional<QString> &sql) {
  // Half a pair is no pair: parsePathAndSQL then goes on to its next form.
  if (!path || !sql || path->isEmpty() || sql->isEmpty())
    return std::nullopt;
  return std::pair{*path, *sql};
}

} // namespace

QString normalizeToggleAction(const std::optional<QString> &payload) {
  if (!payload)
    return QStringLiteral("toggle");
  // "Enabled" gives "on" and "0" gives "off". A word in neither list falls through to "toggle" and
  // does not fail.
  const QString word = payload->toLower();
  static const QStringList on{QStringLiteral("on"), QStringLiteral("enable"), QStringLiteral("enabled"), QStringLiteral("true"),
                              QStringLiteral("1")};
  static const QStringList off{QStringLiteral("off"), QStringLiteral("disable"), QStringLiteral("disabled"),
                               QStringLiteral("false"), QStringLiteral("0")};
  if (on.contains(word))
    return QStringLiteral("on");
  if (off.contains(word))
    return QStringLiteral("off");
  return QStringLiteral("toggle");
}

std::optional<std::pair<QString, QString>> parsePathAndSQL(const std::optional<QString> &payload,
                                                           const std::optional<QString> &targetName) {
  if (!payload)
    return std::nullopt;
  // The leading brace only suggests JSON. Text that does not parse, or an object without both
  // values, goes on to the forms below.
  if (payload->startsWith(QLatin1Char('{'))) {
    const QJsonDocument document = QJsonDocument::fromJson(payload->toUtf8());
    if (document.isObject()) {
      if (auto pair = nonEmptyPair(jsonText(document.object(), "path", "file"), jsonText(document.object(), "sql", "query")))
        return pair;
    }
  }
  // Splits at the first "::" only, so a later one stays in the statement: "/a.db :: select
  // x::text" gives the path /a.db and the statement "select x::text".
  const qsizetype separator = payload->indexOf(QStringLiteral("::"));
  if (separator >= 0) {
    if (auto pair = nonEmptyPair(payload->left(separator).trimmed(), payload->mid(separator + 2).trimmed()))
      return pair;
  }
  // Last form: the whole payload is the statement. Nothing is trimmed here; VectorBuilder passes
  // values that prepared has already trimmed.
  if (targetName && !targetName->isEmpty() && !payload->isEmpty())
    return nonEmptyPair(targetName, payload);
  return std::nullopt;
}

std::optional<VelkSuiteCLIInvocation> invocation(const VelkSuiteCommandEnvelope &envelope) {
  const auto row = rows().constFind(envelope.kind);
  if (row == rows().constEnd())
    return std::nullopt;
  VectorBuilder builder(envelope);
  for (const Arg &arg : row.value()) {
    // The first piece that cannot be filled ends the build, so a caller gets a complete argument
    // vector or none.
    if (!builder.add(arg))
      return std::nullopt;
  }
  return builder.invocation(envelope.kind.application());
}

} // namespace VelkSuiteCLIArguments
