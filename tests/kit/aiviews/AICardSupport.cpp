// SPDX-License-Identifier: LicenseRef-Proprietary
#include "AICardSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

// Builds the settings card's state on the credits fixture, points its catalogue at the fake
// gateway and lets a test feed it local models and look up the rows that result. Registry,
// catalogue and card are made in that order, since each takes a raw pointer to the one before it.
// Edits the card reports are collected in `edits`.
void AICardTest::SetUp() {
  CreditsStoreTest::SetUp();
  registry = std::make_unique<VelkAIModelRegistry>(cacheFolder.path(), gateway.address() + QStringLiteral("/catalog.json"),
                                                   &network);
  catalog = std::make_unique<VelkAIModelCatalogStore>(registry.get());
  catalog->setLocalServerBases(gateway.address(), gateway.address() + QStringLiteral("/v1"));
  card = std::make_unique<VelkAIUnifiedSettingsUIState>(store.get(), catalog.get(), VelkLanguage::en);
  QObject::connect(card.get(), &VelkAIUnifiedSettingsUIState::configEdited, card.get(),
                   [this](const VelkAIConfig &config) { edits.append(config); });
}

void AICardTest::TearDown() {
  // Reverse of construction, so nothing outlives the object whose raw pointer it was given.
  card.reset();
  catalog.reset();
  registry.reset();
  CreditsStoreTest::TearDown();
}

void AICardTest::discover(const QStringList &ollamaNames, const QStringList &lmStudioIds) {
  QJsonArray models;
  for (const QString &name : ollamaNames) {
    // 2147483648 is 2^31, one more than a 32-bit int holds; a double, JSON's number type, holds it
    // exactly.
    models.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("size"), 2147483648.0}});
  }
  QJsonArray data;
  for (const QString &id : lmStudioIds) {
    data.append(QJsonObject{{QStringLiteral("id"), id}});
  }
  gateway.answer("/api/tags", FakeGateway::json(200, QJsonDocument(QJsonObject{{QStringLiteral("models"), models}}).toJson()));
  gateway.answer("/v1/models", FakeGateway::json(200, QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson()));
  // Both answers are in place before the refresh asks for them.
  runTask(catalog->refresh(false, true));
}

const VelkUnifiedModelRowItem &AICardTest::rowWithId(const QString &id) const {
  for (const VelkUnifiedModelRowItem &row : card->rows()) {
    if (row.id == id) {
      return row;
    }
  }
  // Static, so the reference stays valid after a failed lookup; the failure is not fatal and the
  // test goes on with an empty row.
  static const VelkUnifiedModelRowItem none;
  ADD_FAILURE() << "no row " << id.toStdString();
  return none;
}
