// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIBilling.h"

#include "kit/ai/VelkAIReplyText.h"
#include "kit/credits/VelkCreditsAccountStore.h"

namespace VelkAIBillingReader {
namespace {

// Gathers a balance from a gateway answer's body and headers and passes it on. extract fills each
// figure from the body first and uses headerFigure, which ignores letter case and lets the first
// header of a name decide, only for figures still absent. notify then delivers the result to one
// receiver.
std::optional<double> headerFigure(const VelkAIHeaderList &headers, const QByteArray &name) {
  for (const auto &[key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      return VelkAIReplyText::finiteDouble(value);
    }
  }
  return std::nullopt;
}

} // namespace

VelkAIBilling extract(const std::optional<VelkAIHeaderList> &headers, const std::optional<QJsonObject> &object) {
  VelkAIBilling billing;
  if (object) {
    const QJsonValue block = object->value(QStringLiteral("quorvane_billing"));
    if (block.isObject()) {
      const QJsonObject figures = block.toObject();
      billing.availableUSD = VelkAIReplyText::finiteDouble(figures.value(QStringLiteral("available_usd")));
      if (!billing.availableUSD) {
        // Used only when there is no dollar figure: 2500000 micros become 2.5 dollars.
        if (std::optional<double> micros = VelkAIReplyText::finiteDouble(figures.value(QStringLiteral("available_micros")))) {
          billing.availableUSD = *micros / 1000000.0;
        }
      }
      billing.creditsAvailable = VelkAIReplyText::finiteDouble(figures.value(QStringLiteral("credits_available")));
    }
  }
  if (headers) {
    // Tests presence, not value, so a body figure of 0 stands and is not replaced by a header.
    if (!billing.availableUSD) {
      billing.availableUSD = headerFigure(*headers, "X-Zarnow-Available-Usd");
    }
    if (!billing.creditsAvailable) {
      billing.creditsAvailable = headerFigure(*headers, "X-Zarnow-Credits-Available");
    }
  }
  return billing;
}

// A sink replaces the shared store rather than adding to it. Absent figures are passed on as
// empty.
void notify(const VelkAIBillingSink &sink, const VelkAIBilling &billing) {
  if (sink) {
    sink(billing.availableUSD, billing.creditsAvailable);
    return;
  }
  VelkCreditsAccountStore::shared()->applyLiveBillingBalance(billing.availableUSD, billing.creditsAvailable);
}

} // namespace VelkAIBillingReader
