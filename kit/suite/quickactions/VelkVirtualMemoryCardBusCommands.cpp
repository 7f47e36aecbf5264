// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/quickactions/VelkVirtualMemoryCardBusCommands.h"

#include "kit/suite/commands/VelkSuiteCLITools.h"

#include <QCoro/QCoroTask>

namespace {

using Command = VelkVirtualMemoryCardCommands::Command;

// Seconds the bus is given for one offload or thaw.
constexpr double toolTimeoutSeconds = 45;

// Any command other than thawAll becomes a smart offload, so a new Command value needs its own
// case here.
VelkSuiteCommandKind kindOf(Command command) {
  return command == Command::thawAll ? VelkSuiteCommandKind::memoryThawAll : VelkSuiteCommandKind::memorySmartOffload;
}

// Everything by value: the command may finish after the card that started it is gone.
QCoro::Task<> runOnTool(VelkSuiteCommandBus bus, Command command, VelkSuiteApp sender, std::function<void(bool, QString)> done) {
  const VelkSuiteCommandResult result = co_await bus.execute(
      {kindOf(command), sender, VelkSuiteApp::velkMemory, std::nullopt, std::nullopt, std::nullopt, false, false}, {},
      toolTimeoutSeconds);
  if (done)
    done(result.succeeded, result.summary);
}

} // namespace

// The callbacks hold copies of the bus or its environment, so they stay usable after this
// function's argument is gone.
VelkVirtualMemoryCardCommands velkVirtualMemoryCardBusCommands(VelkSuiteCommandBus bus) {
  VelkVirtualMemoryCardCommands commands;
  const VelkSuiteAppEnvironment apps = bus.environment().apps;
  // The environment is copied once, but both availability questions are asked anew at each call.
  commands.isInstalled = [apps] { return VelkSuiteApp(VelkSuiteApp::velkMemory).isInstalled(apps); };
  commands.isToolAvailable = [apps] { return VelkSuiteCLITools::isCLIAvailable(VelkSuiteApp::velkMemory, apps); };
  // Returns as soon as the task is started or suspended; the outcome arrives only through `done`,
  // which may be empty.
  commands.execute = [bus](Command command, VelkSuiteApp sender, std::function<void(bool, QString)> done) {
    runOnTool(bus, command, sender, std::move(done));
  };
  commands.openDiskLab = [bus](VelkSuiteApp sender) {
    // The closing flags are true here and false in runOnTool, the same split the strip's sender
    // makes between mailbox and background commands.
    bus.send({VelkSuiteCommandKind::memoryOpenDiskLab, sender, VelkSuiteApp::velkMemory, std::nullopt, std::nullopt, std::nullopt,
              true, true});
  };
  return commands;
}
