// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <optional>

// Page scripts through which an agent sees and operates a web page that a host shows, the
// risk check of actions, and the compact snapshot text for the model's prompt. Each script
// is one function expression, invoked at once, that returns a JSON text. The scripts keep the
// element references of the last snapshot in page-global variables, so a host runs them all
// in one script world: an isolated one (see VelkWebPageAgentHost), out of the page's reach.
class VelkWebPageAgentBridge {
public:
  static QString snapshotScript(int maxNodes, int maxTextChars, const QString &mode, bool diff);
  static QString extractTextScript(int maxChars);
  static QString inspectTargetScript(const QString &target);
  static QString clickScript(const QString &target, const std::optional<QString> &label);
  static QString fillScript(const QString &target, const QString &value, const std::optional<QString> &label);
  static QString pressKeyScript(const QString &key);
  static QString scrollScript(const QString &direction, int amount);

  // Would the action send, reply, pay, buy, order, delete, remove, block, report or transfer?
  static bool isRiskyAction(const QString &target, const std::optional<QString> &label,
                            const std::optional<QString> &resolvedElementText);
  // The model's text of a snapshot's JSON; any other text comes back unchanged.
  static QString formatCompactSnapshot(const QString &fromJSON);
  // The same text framed as untrusted page data, so the model does not take it for
  // instructions; the page cannot close the frame early.
  static QString framedCompactSnapshot(const QString &fromJSON);
  // A double-quoted JSON string literal, safe to paste into a script.
  static QString jsonStringLiteral(const QString &text);
};
