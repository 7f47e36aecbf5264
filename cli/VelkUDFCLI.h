// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>

// The velkudf command-line tool: the command table, the usage and version texts, and the one
// run from arguments to exit status.
namespace VelkUDFCLI {

// "velkudf <version> (build <number>)".
QString versionText();

// The usage text, without a final line break.
QString usageText();

// The process arguments without the program path.
QStringList arguments(int argc, char **argv);

// Only the commands that render or parse HTML need a Gui application (PDF export, HTML and RTF
// import); all others run on a core application so that they work with no display at all.
bool needsGuiApplication(const QStringList &arguments);

// The application object for this run; a Gui one is put on the off-screen platform when no
// display is set.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv, const QStringList &arguments);

// Runs the command named by the first argument and returns the exit status.
int main(const QStringList &arguments);

}
