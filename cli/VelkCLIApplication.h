// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <memory>

// Which application object a run of velkudf gets. Most commands need none of Qt Gui and run on
// a core application, so they work on a machine with no display and no Gui platform plugin, and
// the tool does not link Qt Gui at all. The commands that render PDF (export and batch-export to
// PDF) get a Gui application from the renderer module, put on the off-screen platform when no
// display is set.
namespace VelkCLIApplication {

// `arguments` (command word first) names a command that needs a Gui application.
bool needsGui(const QStringList &arguments);

// `arguments` names a command that may render a PDF in an off-screen web engine page.
bool mayRenderPDF(const QStringList &arguments);

// The application object for this run.
std::unique_ptr<QCoreApplication> make(int &argc, char **argv, const QStringList &arguments);

}
