// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/quickactions/VelkSuiteQuickActionSender.h"

#include <QCoro/QCoroTask>

namespace VelkSuiteQuickActionSender {

namespace {

// Everything is taken by value: the task outlives the tap and, perhaps, the strip.
QCoro::Task<> trigger(VelkSuiteQuickAction action, VelkSuiteApp currentApp, VelkSuiteCommandBus bus, Feedback onFeedback) {
  const VelkSuiteCommandResult result = co_await bus.execute(
      {action.kind, currentApp, action.target, std::nullopt, std::nullopt, std::nullopt, false, false}, {},
      backgroundTimeoutSeconds);
  if (!onFeedback)
    co_return;
  if (!result.summary.isEmpty())
    onFeedback(result.summary);
  else
    onFeedback(result.succeeded ? action.successFeedback : action.failureFeedback);
}

} // namespace

void perform(const VelkSuiteQuickAction &action, VelkSuiteApp currentApp, const VelkSuiteCommandBus &bus, Feedback onFeedback) {
  if (action.path == VelkSuiteQuickAction::Path::background) {
    trigger(action, currentApp, bus, std::move(onFeedback));
    return;
  }
  // The bus activates only kinds that open a window, so overlays keep the focus where it is.
  const bool sent = bus.send({action.kind, currentApp, action.target, std::nullopt, std::nullopt, std::nullopt, true, true});
  if (onFeedback)
    onFeedback(sent ? action.successFeedback : action.failureFeedback);
}

} // namespace VelkSuiteQuickActionSender
