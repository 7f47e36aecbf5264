// SPDX-License-Identifier: LicenseRef-Proprietary
// Secret masking of the application logger. The first four rules are the classic ones
// (bearer tokens, vendor API keys, key=value secrets); the rest close the gaps those leave:
// quoted values, HTTP basic credentials, credentials inside URLs and further secret names.
#include "kit/foundation/VelkAppLogger.h"

#include <QRegularExpression>

#include <utility>
#include <vector>

namespace {

struct MaskingRule {
  QRegularExpression pattern;
  QString replacement; // "\\1" stands for the first capture group
};

// Names whose value is a secret, for the quoted and extended key=value rules. "pin" and
// "pwd" must not be the tail of a longer word ("spin: 3", "cwd=..." stay readable).
const QString secretNames = QStringLiteral("(?:api[_-]?key|token|secret|password|passwd|pass[_-]?phrase|"
                                           "private[_-]?key|client[_-]?secret|(?<![A-Za-z])(?:pin|pwd))");

std::vector<MaskingRule> compileRules() {
  const std::vector<std::pair<QString, QString>> sources{
      {QStringLiteral(R"((?i)(bearer\s+)[A-Za-z0-9._\-]{8,})"), QStringLiteral("\\1[REDACTED]")},
      // Vendor keys run to the end of their characters: a word boundary would stop before a
      // trailing "-" and leave it out of the mask.
      {QStringLiteral(R"((?<![A-Za-z0-9])(sk-[A-Za-z0-9_\-]{10,}))"), QStringLiteral("[REDACTED_KEY]")},
      {QStringLiteral(R"((?<![A-Za-z0-9])(AIza[0-9A-Za-z\-_]{16,}))"), QStringLiteral("[REDACTED_KEY]")},
      {QStringLiteral(R"((?i)((?:api[_-]?key|token|secret|password)\s*[=:]\s*)[^\s,;\"']+)"), QStringLiteral("\\1[REDACTED]")},
      // https://user:password@host and https://token@host
      {QStringLiteral(R"((?i)\b([a-z][a-z0-9+.\-]*://)[^\s/?#@]+@)"), QStringLiteral("\\1[REDACTED]@")},
      {QStringLiteral(R"((?i)(authorization["']?\s*[=:]\s*["']?basic\s+)[A-Za-z0-9+/=._\-]+)"), QStringLiteral("\\1[REDACTED]")},
      // password="two words", "token": "x" (JSON, with escaped quotes inside), secret='x'
      {QStringLiteral(R"((?i)(%1["']?\s*[=:]\s*")(?:[^"\\]|\\.)*")").arg(secretNames), QStringLiteral("\\1[REDACTED]\"")},
      {QStringLiteral(R"((?i)(%1["']?\s*[=:]\s*')[^']*')").arg(secretNames), QStringLiteral("\\1[REDACTED]'")},
      {QStringLiteral(R"((?i)(%1["']?\s*[=:]\s*)[^\s,;\"']+)").arg(secretNames), QStringLiteral("\\1[REDACTED]")},
  };
  std::vector<MaskingRule> rules;
  for (const auto &[pattern, replacement] : sources) {
    QRegularExpression expression(pattern, QRegularExpression::UseUnicodePropertiesOption);
    if (!expression.isValid()) {
      continue; // a broken rule is skipped rather than stopping the log
    }
    expression.optimize(); // compile now, so that concurrent callers only read it
    rules.push_back(MaskingRule{std::move(expression), replacement});
  }
  return rules;
}

}

QString VelkAppLogger::redactSecrets(const QString &text) {
  static const std::vector<MaskingRule> rules = compileRules();
  QString masked = text;
  for (const MaskingRule &rule : rules) {
    masked.replace(rule.pattern, rule.replacement);
  }
  return masked;
}
