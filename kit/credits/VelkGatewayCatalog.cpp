// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkGatewayCatalog.h"

namespace VelkGatewayCatalog {

// Holds the built-in list of managed models and the identifiers that go with it. The list is fixed
// in code, and its order carries meaning: the first entry is the one handed out as the automatic
// router. Row identifiers are put together from the provider's identifier and a model's own.
QString providerId() { return QStringLiteral("quorvane"); }

const QList<VelkManagedGatewayModel> &managedModels() {
  // Built on the first call and shared from then on, so references into it stay valid between
  // calls. The entries are filled by position: a field added to or moved within
  // VelkManagedGatewayModel means that each entry here must change with it.
  static const QList<VelkManagedGatewayModel> models{
      {QStringLiteral("quorvane-auto"),
       QStringLiteral("Quorvane Auto"),
       QStringLiteral("Quorvane Otomatik"),
       true,
       200000,
       true,
       true,
       QStringLiteral("Automatically routes each prompt to the best price/quality model on your shared Quorvane Credits."),
       QStringLiteral("Her istemi görev zorluğuna göre en verimli fiyat/kalite modeline otomatik yönlendirir."),
       {QStringLiteral("quorvane"), QStringLiteral("auto"), QStringLiteral("router"), QStringLiteral("smart"),
        QStringLiteral("credits"), QStringLiteral("recommended")},
       0},
      {QStringLiteral("quorvane-agent"),
       QStringLiteral("Quorvane Agent Pro"),
       QStringLiteral("Quorvane Agent Pro"),
       false,
       200000,
       true,
       true,
       QStringLiteral("High-capability managed model for complex reasoning, coding, and multi-step agent tasks."),
       QStringLiteral("Karmaşık akıl yürütme, kodlama ve çok adımlı ajan görevleri için üst seviye yönetilen model."),
       {QStringLiteral("quorvane"), QStringLiteral("agent"), QStringLiteral("pro"), QStringLiteral("coding"),
        QStringLiteral("vision"), QStringLiteral("tools")},
       1},
      {QStringLiteral("quorvane-fast"),
       QStringLiteral("Quorvane Fast Docs"),
       QStringLiteral("Quorvane Fast Docs"),
       false,
       128000,
       true,
       false,
       QStringLiteral("Ultra-fast, low-cost managed model tuned for summaries, translations, email drafts, and documents."),
       QStringLiteral("Özetleme, çeviri, e-posta taslakları ve belge iş akışları için çok hızlı ve ekonomik yönetilen model."),
       {QStringLiteral("quorvane"), QStringLiteral("fast"), QStringLiteral("doc"), QStringLiteral("summary"),
        QStringLiteral("cheap")},
       2},
  };
  return models;
}

// Depends on the router being listed first and on the list not being empty, since front() on an
// empty list is undefined.
const VelkManagedGatewayModel &autoRouter() { return managedModels().front(); }

// Provider `p` and model `m` give `p/m`.
QString rowId(const VelkManagedGatewayModel &model) { return providerId() + QLatin1Char('/') + model.modelId; }

QString connectionCodePrefix() { return QStringLiteral("qvc_"); }

} // namespace VelkGatewayCatalog
