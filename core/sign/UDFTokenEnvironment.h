// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFTokenEnvironmentReport.h"

#include <QString>
#include <QStringList>

// The parts of the smart-card environment report that do not need a token.
namespace UDFTokenEnvironment {

// Names of the card readers PC/SC lite knows, in its order; empty when the PC/SC service is
// not running or knows no reader.
QStringList readerNames();

// The rows of the table of known Turkish PKCS#11 driver libraries whose file exists below
// `root` ("" for the real file system), in table order. The files are never opened.
QList<UDFPKCS11Driver> detectDrivers(const QString &root = QString());

}
