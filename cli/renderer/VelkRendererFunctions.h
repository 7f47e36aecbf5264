// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"
#include "core/model/UDFDocument.h"
#include "core/scan/UDFScanImporter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <optional>

// What the renderer module (velkudf's use of Qt Gui: the Gui application, the PDF export in the
// web engine, its scan import through QtPdf and Tesseract and the pictures re-encoded for DOCX)
// offers the tool. The module is built from the
// same sources in the same build, so these C++ types cross unchanged; `interfaceVersion` and
// `projectVersion` refuse a module left over from another build.
struct VelkRendererFunctions {
  int interfaceVersion;
  const char *projectVersion;
  // UDFWebEngineSetup::prepareProcess() of the module, before the Gui application exists.
  void (*prepareProcess)();
  // A QGuiApplication (on the off-screen platform when there is no display), owned by the caller.
  QCoreApplication *(*makeGuiApplication)(int &argc, char **argv);
  UDFResult<QByteArray, UDFConversionError> (*exportVectorPDF)(const UDFDocument &document, const QString &title,
                                                               std::chrono::milliseconds timeout);
  UDFResult<UDFDocument, UDFScanImportError> (*importScan)(const QString &from, UDFScanImportMode mode,
                                                           const UDFScanImporter::Progress &progress);
  std::optional<QByteArray> (*imageToPNG)(const QByteArray &bytes);
};

namespace VelkRendererInterface {

// Raised whenever VelkRendererFunctions changes.
inline constexpr int kVersion = 3;

// The C name of the module's one exported function, returning its VelkRendererFunctions.
inline constexpr char kEntryName[] = "velkudf_renderer_functions";
using Entry = const VelkRendererFunctions *(*)();

}
