// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <utility>

// Keys, pastes and commands meant for the document in front, held while its page cannot take
// them and handed on in the order they came once it can. While the front changes (a tab opened,
// shown or closed) the page of the document left keeps the keyboard until the new page has
// loaded: what is typed meanwhile belongs to the new document, not to the page on its way out.
class UDFEditorInputHold {
public:
  // Why input is held; it is handed on once no reason is left.
  enum class Reason : unsigned {
    // The studio is changing which document is in front (pulling the page left, reading a file).
    frontChanging = 1U << 0U,
    // The page of the document in front is being written or loaded.
    pageLoading = 1U << 1U,
    // The page is copying: a paste waits for the clipboard to hold what it copies.
    copying = 1U << 2U,
    // The page is taking the keyboard: a key that reaches its renderer before the focus does is
    // lost.
    focusing = 1U << 3U,
    // A command of the user's has not answered yet: the renderer takes keys before the scripts
    // sent to it, and a key typed after a command (Escape and Shift+Down after a find) acts on
    // what the command left.
    commandRunning = 1U << 4U,
  };

  bool isHolding() const { return m_reasons != 0; }
  bool isHolding(Reason reason) const { return (m_reasons & unsigned(reason)) != 0; }
  // Whether input waits to be handed on.
  bool holdsInput() const { return !m_held.empty(); }
  // Whether a command must wait: scripts run in the order sent, so a command waits for no
  // other command's answer, only for the other reasons and for input kept before it.
  bool holdsCommands() const { return (m_reasons & ~unsigned(Reason::commandRunning)) != 0 || holdsInput(); }

  void hold(Reason reason) { m_reasons |= unsigned(reason); }
  void release(Reason reason) { m_reasons &= ~unsigned(reason); }

  // Keeps `input` (a key to hand on, a command to run) until no reason is left.
  void keep(std::function<void()> input) { m_held.push_back(std::move(input)); }
  // The input kept first, taken; nothing when none is kept.
  std::optional<std::function<void()>> takeFirst() {
    if (m_held.empty()) {
      return std::nullopt;
    }
    std::function<void()> first = std::move(m_held.front());
    m_held.pop_front();
    return first;
  }
  // The input kept goes nowhere: no page will take it.
  void drop() { m_held.clear(); }

private:
  unsigned m_reasons = 0;
  std::deque<std::function<void()>> m_held;
};
