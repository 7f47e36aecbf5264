// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QTest>
#include <QWidget>

// A left click in the middle of `widget`, as the user gives it.
inline void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
