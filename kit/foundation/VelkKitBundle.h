// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The kit's own resources, compiled into the kit as Qt resources under one folder. The
// folder is looked up once per process; a build without it is a packaging fault and stops
// the program with "unable to find bundle named VelkKit_VelkKit".
class VelkKitBundle {
public:
  static QString path();
  // The path of resource `name`.`extension`, or an empty text when the bundle lacks it.
  static QString resource(const QString &name, const QString &extension);
};
