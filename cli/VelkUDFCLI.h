// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

// The velkudf command-line tool: the command table, the usage and version texts, and the one
// run from arguments to exit status.
namespace VelkUDFCLI {

// "velkudf <version> (build <number>)".
QString versionText();

// The usage text, without a final line break.
QString usageText();

// The process arguments without the program path.
QStringList arguments(int argc, char **argv);

// Runs the command named by the first argument and returns the exit status.
int main(const QStringList &arguments);

}
