// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIApplication.h"

#include "cli/VelkCLIArguments.h"
#include "cli/VelkCLIOutput.h"
#include "cli/renderer/VelkRendererPart.h"
#include "core/convert/UDFFormatTable.h"

namespace VelkCLIApplication {
namespace {

QString exportWord(const VelkCLIArguments &args) {
  return args.optionValue(QStringLiteral("--to")).value_or(QStringLiteral("pdf")).toLower();
}

// The format an export or batch export writes; null for a word neither knows (the command says so).
const UDFFormatRow *exportFormat(const QString &word, const VelkCLIArguments &args) {
  if (word == QLatin1String("batch-export")) {
    return UDFFormatTable::forBatchWord(exportWord(args));
  }
  if (word == QLatin1String("export")) {
    return UDFFormatTable::forExportWord(exportWord(args));
  }
  return nullptr;
}

// Standard error carries the tool's own "Hata: " and warning lines, which scripts read;
// Qt's notes about the environment (such as a missing runtime folder) stay out of it.
void keepOnlySevereMessages(QtMsgType type, const QMessageLogContext &, const QString &message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    VelkCLIOutput::printErrorLine(message);
  }
}

}

bool needsGui(const QStringList &arguments) {
  if (arguments.isEmpty()) {
    return false;
  }
  const QString &word = arguments.first();
  const VelkCLIArguments args(arguments.mid(1));
  if (const UDFFormatRow *format = exportFormat(word, args)) {
    return format->exportNeeds.gui;
  }
  return false;
}

bool mayRenderPDF(const QStringList &arguments) {
  if (arguments.isEmpty()) {
    return false;
  }
  const UDFFormatRow *format = exportFormat(arguments.first(), VelkCLIArguments(arguments.mid(1)));
  return format && format->exportNeeds.webEngine;
}

std::unique_ptr<QCoreApplication> make(int &argc, char **argv, const QStringList &arguments) {
  qInstallMessageHandler(keepOnlySevereMessages);
  if (!needsGui(arguments)) {
    return std::make_unique<QCoreApplication>(argc, argv);
  }
  // Qt Gui lives in the renderer module. Without the module the command runs on a core
  // application and its rendering step says why it cannot be done.
  const auto renderer = VelkRendererPart::load();
  if (!renderer) {
    return std::make_unique<QCoreApplication>(argc, argv);
  }
  if (mayRenderPDF(arguments)) {
    // The renderer's scheme, shared contexts and sandbox settings: Qt takes them only before
    // the application object exists.
    (*renderer)->prepareProcess();
  }
  return std::unique_ptr<QCoreApplication>((*renderer)->makeGuiApplication(argc, argv));
}

}
