// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLanguage.h"
#include "kit/ai/VelkAIConfig.h"
#include "kit/credits/VelkGatewayCatalog.h"

#include <QJsonDocument>
#include <QSettings>

#include <gtest/gtest.h>

// Pins how a provider is read from text and JSON, and which endpoint and model make() gives a
// configuration for each provider. The raw strings come first, since JSON reading of both the
// provider and the configuration depends on them. The interface language and the gateway address
// are process-wide or stored settings, so the tests that change them set them before the call
// under test and then leave English selected or remove the entry.
TEST(AIProvider, rawValuesMatchExactly) {
  EXPECT_EQ(VelkAIProvider::fromRawValue(QStringLiteral("openAI")), VelkAIProvider(VelkAIProvider::openAI));
  EXPECT_EQ(VelkAIProvider::fromRawValue(QStringLiteral("quorvaneCredits")), VelkAIProvider(VelkAIProvider::quorvaneCredits));
  // Matching neither folds case nor trims: the trailing space in the last entry is enough to
  // refuse it, and empty text names no provider.
  for (const char *raw : {"openai", "OllamaLocal", "QUORVANECREDITS", "", "ollamaLocal "}) {
    EXPECT_FALSE(VelkAIProvider::fromRawValue(QString::fromLatin1(raw))) << raw;
  }
  EXPECT_EQ(VelkAIProvider(VelkAIProvider::openAI).toJson(), QJsonValue(QStringLiteral("openAI")));
  EXPECT_EQ(VelkAIProvider::fromJson(QJsonValue(QStringLiteral("ollamaLocal"))), VelkAIProvider(VelkAIProvider::ollamaLocal));
  EXPECT_FALSE(VelkAIProvider::fromJson(QJsonValue(1)));
  // ASSERT rather than EXPECT, because the next lines index up to [2] and must not run on a
  // shorter list.
  ASSERT_EQ(VelkAIProvider::allCases().size(), 3u);
  EXPECT_EQ(VelkAIProvider::allCases()[0].id(), QStringLiteral("ollamaLocal"));
  EXPECT_EQ(VelkAIProvider::allCases()[2].id(), QStringLiteral("quorvaneCredits"));
}

TEST(AIProvider, titlesFollowTheInterfaceLanguage) {
  VelkLanguage::setCurrent(VelkLanguage::tr);
  EXPECT_EQ(VelkAIProvider(VelkAIProvider::ollamaLocal).displayName(), QStringLiteral("Yerel Ollama (%100 Çevrimdışı)"));
  VelkLanguage::setCurrent(VelkLanguage::en);
  EXPECT_EQ(VelkAIProvider(VelkAIProvider::openAI).displayName(), QStringLiteral("OpenAI-Compatible (BYO Key)"));
  EXPECT_EQ(VelkAIProvider(VelkAIProvider::quorvaneCredits).displayName(),
            QStringLiteral("Quorvane Credits (account.quorvane.com)"));
}

TEST(AIConfig, defaultsFillOnlyAbsentFields) {
  const VelkAIConfig local = VelkAIConfig::make(VelkAIProvider::ollamaLocal);
  EXPECT_EQ(local.endpointURL, QStringLiteral("http://127.0.0.1:11434/api/chat"));
  EXPECT_EQ(local.model, QStringLiteral("llama3.2"));
  // nullopt means absent and takes the default, while an empty QString counts as given and is
  // kept. So the model stays empty here although the endpoint is filled in.
  const VelkAIConfig emptyModel = VelkAIConfig::make(VelkAIProvider::openAI, std::nullopt, QString());
  EXPECT_TRUE(emptyModel.model.isEmpty());
  EXPECT_TRUE(emptyModel.endpointURL.startsWith(QStringLiteral("https://")));
  EXPECT_TRUE(emptyModel.endpointURL.endsWith(QStringLiteral("/v1/chat/completions")));
}

TEST(AIConfig, gatewayEndpointFollowsTheResolvedAddress) {
  // The setting must exist before make(), which resolves the address. Removing it before the
  // checks shows that the configuration keeps its own text, and later tests don't inherit the
  // address. The trailing slash must not double: the result has a single slash before v1.
  QSettings().setValue(QStringLiteral("com.quorvane.creditsGatewayURL"), QStringLiteral("https://gw.example.test/"));
  const VelkAIConfig gateway = VelkAIConfig::make(VelkAIProvider::quorvaneCredits);
  QSettings().remove(QStringLiteral("com.quorvane.creditsGatewayURL"));
  EXPECT_EQ(gateway.endpointURL, QStringLiteral("https://gw.example.test/v1/ai/chat/completions"));
  EXPECT_EQ(gateway.model, VelkAIProvider::gatewayAutoModel());
}

TEST(AIConfig, theGatewaysDefaultModelIsItsRoutersModelId) {
  // The default configuration must name a model the gateway's rows know, not the row's id.
  const VelkManagedGatewayModel &router = VelkGatewayCatalog::autoRouter();
  EXPECT_TRUE(router.isAutoRouter);
  EXPECT_EQ(VelkAIConfig::make(VelkAIProvider::quorvaneCredits).model, router.modelId);
  // A row id joins provider id and model id with a slash, so a configuration that used the row id
  // as its model would fail the check above.
  EXPECT_EQ(VelkGatewayCatalog::rowId(router), VelkGatewayCatalog::providerId() + QLatin1Char('/') + router.modelId);
  for (const VelkManagedGatewayModel &model : VelkGatewayCatalog::managedModels()) {
    EXPECT_TRUE(model.modelId.startsWith(VelkGatewayCatalog::providerId() + QLatin1Char('-'))) << model.modelId.toStdString();
  }
}

TEST(AIConfig, jsonIsStrictAndRoundTrips) {
  const VelkAIConfig config = VelkAIConfig::make(VelkAIProvider::openAI, QStringLiteral("https://x.test/v1/chat/completions"),
                                                 QStringLiteral("m"));
  EXPECT_EQ(VelkAIConfig::fromJson(config.toJson()), config);
  const auto parse = [](const char *json) { return VelkAIConfig::fromJson(QJsonDocument::fromJson(QByteArray(json)).object()); };
  // Empty strings are valid values and unknown keys are ignored; only a missing or mistyped field
  // makes parsing fail.
  const std::optional<VelkAIConfig> empties = parse(R"({"provider":"openAI","endpointURL":"","model":"","extra":1})");
  ASSERT_TRUE(empties);
  EXPECT_TRUE(empties->endpointURL.isEmpty());
  EXPECT_TRUE(empties->model.isEmpty());
  // In order: model missing, provider in the wrong case, endpoint as a number, endpoint as null.
  // Null isn't treated as absent or empty.
  for (const char *bad :
       {R"({"provider":"openAI","endpointURL":""})", R"({"provider":"OpenAI","endpointURL":"","model":""})",
        R"({"provider":"openAI","endpointURL":1,"model":""})", R"({"provider":"openAI","endpointURL":null,"model":""})"}) {
    EXPECT_FALSE(parse(bad)) << bad;
  }
}

TEST(AIConfig, textsCompareAsCanonicallyEquivalent) {
  // The same visible word in two encodings: five UTF-16 units with U+00E9, six with e plus U+0301.
  // A plain QString comparison would call them different.
  VelkAIConfig composed{VelkAIProvider::ollamaLocal, QStringLiteral("http://h/"), QStringLiteral("mod\u00e9l")};
  VelkAIConfig decomposed{VelkAIProvider::ollamaLocal, QStringLiteral("http://h/"), QStringLiteral("mode\u0301l")};
  EXPECT_EQ(composed, decomposed);
  decomposed.provider = VelkAIProvider::openAI;
  EXPECT_NE(composed, decomposed);
}
