// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>

#include <functional>
#include <optional>
#include <utility>

// The live balance a gateway answer reports: available US dollars and available credits.
struct VelkAIBilling {
  std::optional<double> availableUSD;
  std::optional<double> creditsAvailable;
  bool any() const { return availableUSD.has_value() || creditsAvailable.has_value(); }
  bool operator==(const VelkAIBilling &) const = default;
};

using VelkAIHeaderList = QList<std::pair<QByteArray, QByteArray>>;

// Receives the live balance of gateway answers. Without one, the shared credits store does.
using VelkAIBillingSink = std::function<void(std::optional<double> availableUSD, std::optional<double> creditsAvailable)>;

namespace VelkAIBillingReader {
// Body figures ("quorvane_billing") win over header figures, each figure on its own.
VelkAIBilling extract(const std::optional<VelkAIHeaderList> &headers, const std::optional<QJsonObject> &object);
// Hands a balance to `sink`, or to the shared credits store when there is none.
void notify(const VelkAIBillingSink &sink, const VelkAIBilling &billing);
} // namespace VelkAIBillingReader
