// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkManagedGatewayModel.h"

#include <QList>
#include <QString>

// The fixed names of the makers' gateway that several places must agree on: its provider id,
// its managed models (the automatic router first) and the prefix of its connection codes.
namespace VelkGatewayCatalog {

// "quorvane": the provider id of the gateway's rows and of its catalogue entries.
QString providerId();
const QList<VelkManagedGatewayModel> &managedModels();
const VelkManagedGatewayModel &autoRouter();
// The id of a managed model's row: the provider id, "/", the model id.
QString rowId(const VelkManagedGatewayModel &model);
// The text every connection code of the account portal starts with.
QString connectionCodePrefix();

} // namespace VelkGatewayCatalog
