// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIApplication.h"

#include "cli/VelkCLIArguments.h"
#include "cli/VelkCLIOutput.h"
#include "cli/renderer/VelkRendererPart.h"
#include "core/convert/UDFFormatTable.h"

#include <QGuiApplication>

namespace VelkCLIApplication {
namespace {

QString exportWord(const VelkCLIArguments &args) {
  return args.optionValue(QStringLiteral("--to")).value_or(QStringLiteral("pdf")).toLower();
}

QString lowerExtension(const QString &path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : path.mid(dot + 1).toLower();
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
  if (word == QLatin1String("batch-export")) {
    return true;
  }
  if (word == QLatin1String("export")) {
    const UDFFormatRow *format = UDFFormatTable::forExportWord(exportWord(args));
    return format && format->exportNeeds.gui;
  }
  if (word == QLatin1String("convert")) {
    const UDFFormatRow *format =
        UDFFormatTable::forImportExtension(lowerExtension(args.firstPositional().value_or(QString())));
    return format && format->importNeeds.gui;
  }
  return false;
}

bool mayRenderPDF(const QStringList &arguments) {
  if (arguments.isEmpty()) {
    return false;
  }
  const QString &word = arguments.first();
  if (word == QLatin1String("batch-export")) {
    return true;
  }
  if (word != QLatin1String("export")) {
    return false;
  }
  const UDFFormatRow *format = UDFFormatTable::forExportWord(exportWord(VelkCLIArguments(arguments.mid(1))));
  return format && format->exportNeeds.webEngine;
}

std::unique_ptr<QCoreApplication> make(int &argc, char **argv, const QStringList &arguments) {
  qInstallMessageHandler(keepOnlySevereMessages);
  if (!needsGui(arguments)) {
    return std::make_unique<QCoreApplication>(argc, argv);
  }
  if (mayRenderPDF(arguments)) {
    // The renderer's scheme, shared contexts and sandbox settings: Qt takes them only before
    // the application object exists. Without the module the export says why when it runs.
    if (const auto renderer = VelkRendererPart::load()) {
      (*renderer)->prepareProcess();
    }
  }
  const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (noDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  return std::make_unique<QGuiApplication>(argc, argv);
}

}
