// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CatalogSupport.h"

#include "kit/ai/VelkAIModelCatalogDocument.h"
#include "kit/ai/VelkAIModelSyncMeta.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Drops the decode error and leaves an empty optional on failure; tests that look at the error
// call fromJson themselves.
std::optional<VelkAIModelProfile> model(const QJsonObject &object) { return VelkAIModelProfile::fromJson(object); }

// The object is taken by value, so the caller's base stays unchanged and can be reused for the
// next case. Undefined removes the key while Null stores a JSON null, which lets a table tell a
// missing field from a null one.
QJsonObject with(QJsonObject object, const char *key, const QJsonValue &value) {
  if (value.isUndefined()) {
    object.remove(QLatin1String(key));
  } else {
    object.insert(QLatin1String(key), value);
  }
  return object;
}

} // namespace

TEST(AIModelProfile, requiredFieldsAndKindsAreStrict) {
  const QJsonObject base = modelObject(QStringLiteral("m"));
  // The unchanged base has to decode first; otherwise a refusal below could not be blamed on the
  // one field a case changes.
  ASSERT_TRUE(model(base));
  struct Case {
    const char *key;
    QJsonValue value;
    bool decodes;
  };
  // A required field such as tags may be neither missing nor null, while an optional one such as
  // pricing may be null. Kinds are not converted: 1 is no boolean for supportsTemperature and 1.5
  // no whole number for contextWindow, but 1 is a valid number for defaultTemperature. An optional
  // object that is present must still be complete, and unknown keys are ignored.
  const QList<Case> cases{
      {"tags", QJsonValue::Undefined, false},
      {"tags", QJsonValue::Null, false},
      {"tags", QJsonArray{1}, false},
      {"contextWindow", QStringLiteral("8192"), false},
      {"contextWindow", 1.5, false},
      {"supportsTemperature", 1, false},
      {"defaultTemperature", 1, true},
      {"pricing", QJsonValue::Null, true},
      {"pricing", QJsonObject{{QStringLiteral("currency"), QStringLiteral("USD")}}, false},
      {"localSpecs", QJsonObject(), true},
      {"license", 3, false},
      {"summary", QJsonObject{{QStringLiteral("tr"), QStringLiteral("x")}}, false},
      {"futureField", QStringLiteral("ignored"), true},
  };
  for (const Case &c : cases) {
    // Declared inside the loop so that an error from one case cannot pass for the error of the
    // next.
    std::optional<VelkAIDecodeError> error;
    const bool decoded = VelkAIModelProfile::fromJson(with(base, c.key, c.value), {}, &error).has_value();
    EXPECT_EQ(decoded, c.decodes) << c.key;
    EXPECT_EQ(error.has_value(), !c.decodes) << c.key;
  }
  std::optional<VelkAIDecodeError> error;
  // The text has Turkish but no English, and the path joins the outer and inner key with a dot to
  // name the missing part.
  VelkAIModelProfile::fromJson(with(base, "summary", QJsonObject{{QStringLiteral("tr"), QStringLiteral("x")}}), {}, &error);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->path, QStringLiteral("summary.en"));
}

TEST(AIModelProfile, writesOnlySetOptionalsAndReadsBackEqual) {
  const std::optional<VelkAIModelProfile> decoded = model(modelObject(QStringLiteral("m")));
  ASSERT_TRUE(decoded);
  const QJsonObject written = decoded->toJson();
  EXPECT_FALSE(written.contains(QStringLiteral("license")));
  EXPECT_FALSE(written.contains(QStringLiteral("pricing")));
  // Both sides are optionals and the right one holds a value, so this also fails if the written
  // form no longer decodes.
  EXPECT_EQ(model(written), decoded);
  VelkAIModelProfile withFacts = *decoded;
  withFacts.localFacts = VelkAILocalModelFacts{};
  withFacts.localFacts->quantizations = QStringList{QStringLiteral("q4")};
  // The member is called localFacts but is stored under the key localSpecs; the next check reads
  // it back through that key.
  EXPECT_TRUE(withFacts.toJson().contains(QStringLiteral("localSpecs")));
  EXPECT_EQ(model(withFacts.toJson()), withFacts);
}

TEST(AIModelProfile, memoryFit) {
  struct Case {
    QString deployment;
    std::optional<QJsonObject> facts;
    double host;
    VelkAIRamFit fit;
  };
  const QJsonObject none;
  const QJsonObject min16{{QStringLiteral("minRamGb"), 16}};
  const QJsonObject inverted{{QStringLiteral("minRamGb"), 16}, {QStringLiteral("recommendedRamGb"), 8}};
  // Reaching the recommended amount is comfortable, reaching just the minimum is tight, and less
  // is exceeds. Without figures, 8 is enough for tight and 7.9 is not. With a minimum of 16 and a
  // recommendation of 8, a host of 10 is comfortable, so the recommendation is tested before the
  // minimum. The deployment is compared without regard to case but not trimmed, so " local" counts
  // as cloud, as does a local model without localSpecs.
  const QList<Case> cases{
      {QStringLiteral("local"), none, 12, VelkAIRamFit::comfortable},
      {QStringLiteral("local"), none, 8, VelkAIRamFit::tight},
      {QStringLiteral("local"), none, 7.9, VelkAIRamFit::exceeds},
      {QStringLiteral("LOCAL"), min16, 16, VelkAIRamFit::tight},
      {QStringLiteral("local"), min16, 24, VelkAIRamFit::comfortable},
      {QStringLiteral("local"), inverted, 10, VelkAIRamFit::comfortable},
      {QStringLiteral("cloud"), none, 64, VelkAIRamFit::cloud},
      {QStringLiteral(" local"), none, 64, VelkAIRamFit::cloud},
      {QStringLiteral("local"), std::nullopt, 64, VelkAIRamFit::cloud},
  };
  for (const Case &c : cases) {
    QJsonObject object = modelObject(QStringLiteral("m"), c.deployment);
    if (c.facts) {
      object.insert(QStringLiteral("localSpecs"), *c.facts);
    }
    EXPECT_EQ(model(object)->ramFit(c.host), c.fit) << c.deployment.toStdString() << " " << c.host;
  }
  EXPECT_EQ(VelkAIRamFits::fromRawValue(QStringLiteral("tight")), VelkAIRamFit::tight);
  // Raw values must match exactly, unlike the deployment name above, where case does not matter.
  EXPECT_FALSE(VelkAIRamFits::fromRawValue(QStringLiteral("Tight")));
}

TEST(AIModelProfile, freeModelsAndLanguages) {
  // A price that is not set counts as zero: 0.0 beside an unset one is free, an unset one beside
  // 0.6 is not. The 5.0 in the field after those two does not change the answer.
  EXPECT_TRUE((VelkAIModelPricing{QStringLiteral("USD"), 0.0, std::nullopt, 5.0, {}, {}, {}, false}).isFree());
  EXPECT_FALSE((VelkAIModelPricing{QStringLiteral("USD"), std::nullopt, 0.6, {}, {}, {}, {}, true}).isFree());
  EXPECT_TRUE(VelkAIModelPricing{}.isFree());
  const VelkAILocalizedText noTurkish{QString(), QStringLiteral("en")};
  EXPECT_EQ(noTurkish.resolved(VelkLanguage::tr), QStringLiteral("en"));
  // German has no text of its own here and falls back to English, even though Turkish is present.
  EXPECT_EQ((VelkAILocalizedText{QStringLiteral("tr"), QStringLiteral("en")}).resolved(VelkLanguage::de), QStringLiteral("en"));
  EXPECT_EQ((VelkAILocalizedText{QStringLiteral("tr"), QString()}).resolved(VelkLanguage::en), QStringLiteral("tr"));
  EXPECT_TRUE(VelkAILocalizedText{}.resolved(VelkLanguage::en).isEmpty());
  EXPECT_EQ((VelkAILocalizedList{{}, {QStringLiteral("e")}}).resolved(VelkLanguage::tr), QStringList{QStringLiteral("e")});
}

TEST(AIModelCatalogDocument, decodesWholeOrNotAtAll) {
  // A catalogue without models is valid as a document; refusing it is left to the registry.
  EXPECT_TRUE(VelkAIModelCatalogDocument::fromJson(documentObject({})));
  QJsonObject noTTL = documentObject({modelObject(QStringLiteral("a"))});
  noTTL.remove(QStringLiteral("ttlSeconds"));
  EXPECT_FALSE(VelkAIModelCatalogDocument::fromJson(noTTL));
  std::optional<VelkAIDecodeError> error;
  // One bad model fails the whole document. The path counts from zero, so the second model is
  // models[1].
  EXPECT_FALSE(VelkAIModelCatalogDocument::fromJson(
      documentObject(
          {modelObject(QStringLiteral("a")), with(modelObject(QStringLiteral("b")), "summary", QJsonValue::Undefined)}),
      {}, &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->path, QStringLiteral("models[1].summary"));
}

TEST(AIModelCatalogDocument, lookUps) {
  QJsonObject a = modelObject(QStringLiteral("a"), QStringLiteral("Local"));
  // The alias of a is also the id of b, which sets up the clash looked up below.
  a.insert(QStringLiteral("aliases"), QJsonArray{QStringLiteral("b")});
  a.insert(QStringLiteral("recommendedFor"), QJsonArray{QStringLiteral("Coding")});
  QJsonObject b = modelObject(QStringLiteral("b"));
  b.insert(QStringLiteral("apiModelId"), QStringLiteral("Gpt-Mini"));
  QJsonObject c = modelObject(QStringLiteral("c"), QStringLiteral("local"));
  c.insert(QStringLiteral("recommendedFor"), QJsonArray{QStringLiteral("coding")});
  // toObject returns a copy, so the changed capabilities have to be put back into c.
  QJsonObject caps = c.value(QStringLiteral("capabilities")).toObject();
  caps.insert(QStringLiteral("toolCalling"), true);
  c.insert(QStringLiteral("capabilities"), caps);
  const std::optional<VelkAIModelCatalogDocument> document = VelkAIModelCatalogDocument::fromJson(
      documentObject({a, b, c}, {providerObject(QStringLiteral("OpenAI"))}));
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->provider(QStringLiteral("openai")));
  // Provider names ignore case but are not trimmed, while the model lookup below does both and
  // also searches apiModelId.
  EXPECT_FALSE(document->provider(QStringLiteral("openai ")));
  EXPECT_FALSE(document->provider(QString()));
  EXPECT_EQ(document->model(QStringLiteral("  GPT-MINI\n"))->id, QStringLiteral("b"));
  // Models are searched one after another, each with its aliases, so a is found through its alias
  // before b is reached by its own id.
  EXPECT_EQ(document->model(QStringLiteral("b"))->id, QStringLiteral("a")) << "an earlier alias wins";
  EXPECT_FALSE(document->model(QStringLiteral("   ")));
  const auto ids = [](const QList<VelkAIModelProfile> &models) {
    QStringList out;
    for (const VelkAIModelProfile &m : models) {
      out.append(m.id);
    }
    return out;
  };
  // The deployment ignores case, so "LOCAL" finds both "Local" and "local", and the results keep
  // the order of the catalogue.
  EXPECT_EQ(ids(document->filteredModels(std::nullopt, QStringLiteral("LOCAL"), QString(), false, false)),
            (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
  // The task is compared exactly: a is recommended for "Coding" and is left out.
  EXPECT_EQ(ids(document->filteredModels(std::nullopt, std::nullopt, QStringLiteral("coding"), false, false)),
            QStringList{QStringLiteral("c")});
  // The first flag asks for tool calling, which was switched on for c above; the provider is
  // matched without regard to case.
  EXPECT_EQ(ids(document->filteredModels(QStringLiteral("OPENAI"), std::nullopt, std::nullopt, true, false)),
            QStringList{QStringLiteral("c")});
  EXPECT_TRUE(document->filteredModels(std::nullopt, std::nullopt, std::nullopt, false, true).isEmpty());
}

TEST(AIModelSyncMeta, optionalKeysAndStrictOrigin) {
  const QJsonObject minimal{{QStringLiteral("sourceUrl"), QStringLiteral("https://x")},
                            {QStringLiteral("origin"), QStringLiteral("localCache")}};
  const std::optional<VelkAIModelSyncMeta> meta = VelkAIModelSyncMeta::fromJson(minimal);
  ASSERT_TRUE(meta);
  EXPECT_FALSE(meta->etag || meta->lastSyncedAt || meta->lastCheckedAt || meta->catalogVersion);
  // Keys that were missing stay missing when written, rather than turning into nulls.
  EXPECT_EQ(meta->toJson(), minimal);
  // The origin is case-sensitive, so "Remote" is refused where "remote" is a known value.
  EXPECT_FALSE(VelkAIModelSyncMeta::fromJson(with(minimal, "origin", QStringLiteral("Remote"))));
  EXPECT_FALSE(VelkAIModelSyncMeta::fromJson(with(minimal, "origin", 1)));
}

TEST(AIProviderProfile, addressesThatMayReceiveAKey) {
  struct Case {
    QString base;
    bool trusted;
  };
  // Plain http is accepted for loopback hosts and refused for others, which need https. An address
  // without a scheme is refused too.
  const QList<Case> cases{
      {QStringLiteral("https://api.example.test/v1"), true}, {QStringLiteral("http://127.0.0.1:11434"), true},
      {QStringLiteral("http://localhost:1234/v1"), true},    {QString(), true},
      {QStringLiteral("http://api.example.test/v1"), false}, {QStringLiteral("ftp://api.example.test"), false},
      {QStringLiteral("api.example.test"), false},
  };
  for (const Case &c : cases) {
    const std::optional<VelkAIProviderProfile> provider = VelkAIProviderProfile::fromJson(
        providerObject(QStringLiteral("p"), c.base));
    // Decoding accepts every address in the table; judging the address is a separate step that
    // callers have to ask for.
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->hasTrustworthyBaseUrl(), c.trusted) << c.base.toStdString();
  }
}
