// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QString>

class QWidget;
class VelkGlassLabelButton;

// The pieces of the hub's own look (the sheets' common ones are UDFSheetParts).
namespace CaseFolderHubLook {

// The accent of the hub's icons, badges and progress (the deep indigo palette's).
QColor accent();
// A slim scroll bar: a faint handle on no track, for lists over the sheet's ground.
QString scrollBarStyleSheet();
VelkGlassLabelButton *primaryButton(const QString &symbolName, QWidget *parent);
VelkGlassLabelButton *glassButton(const QString &symbolName, QWidget *parent);

}
