// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

// One of the models the makers' gateway runs for the credits account, as the model list and
// the provider's defaults both name it.
struct VelkManagedGatewayModel {
  QString modelId;
  QString nameEn;
  QString nameTr;
  bool isAutoRouter = false;
  // What the list shows until the catalogue says otherwise.
  qint64 fallbackContextWindow = 0;
  bool fallbackVision = false;
  bool fallbackReasoning = false;
  QString summaryEn;
  QString summaryTr;
  QStringList tags;
  qint64 sortPriority = 0;
};
