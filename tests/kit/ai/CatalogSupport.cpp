// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CatalogSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Builds catalogue JSON for tests from the bottom up. Small helpers make the bilingual texts,
// lists and capability flags; the model and provider builders put them into single entries, and
// the document builder wraps lists of entries in a catalogue with its version and lifetime. The
// last step turns an object into bytes. No state is kept between calls, so a test can replace or
// remove a key in one result without touching another.
QJsonObject texts(const QString &tr, const QString &en) {
  return QJsonObject{{QStringLiteral("tr"), tr}, {QStringLiteral("en"), en}};
}

// Maps each language to an array, where texts() maps it to one string.
QJsonObject lists() {
  return QJsonObject{{QStringLiteral("tr"), QJsonArray{QStringLiteral("hızlı")}},
                     {QStringLiteral("en"), QJsonArray{QStringLiteral("fast")}}};
}

// Lists all flags as present and false, so a test switches on the one it is about by inserting
// that key again, which replaces the value.
QJsonObject capabilities() {
  QJsonObject flags;
  for (const char *key :
       {"toolCalling", "parallelToolCalling", "vision", "reasoning", "structuredOutputs", "jsonMode", "streaming", "systemPrompt",
        "promptCaching", "webSearch", "computerUse", "codeExecution", "pdfInput", "audioInput", "audioOutput"}) {
    flags.insert(QLatin1String(key), false);
  }
  return flags;
}

} // namespace

// The id also shapes two other fields: id "a" gives apiModelId "a-api" and displayName "Model a".
// The provider is fixed to openai, so a test that links the two has to build its provider with
// that id.
QJsonObject modelObject(const QString &id, const QString &deployment) {
  return QJsonObject{
      {QStringLiteral("id"), id},
      {QStringLiteral("providerId"), QStringLiteral("openai")},
      {QStringLiteral("apiModelId"), id + QStringLiteral("-api")},
      {QStringLiteral("aliases"), QJsonArray()},
      {QStringLiteral("displayName"), QStringLiteral("Model ") + id},
      {QStringLiteral("family"), QStringLiteral("f")},
      {QStringLiteral("vendor"), QStringLiteral("v")},
      {QStringLiteral("tier"), QStringLiteral("standard")},
      {QStringLiteral("deployment"), deployment},
      {QStringLiteral("status"), QStringLiteral("active")},
      {QStringLiteral("contextWindow"), 8192},
      {QStringLiteral("maxOutputTokens"), 4096},
      {QStringLiteral("defaultMaxOutputTokens"), 1024},
      {QStringLiteral("defaultTemperature"), 0.7},
      {QStringLiteral("supportsTemperature"), true},
      {QStringLiteral("usesMaxCompletionTokens"), false},
      {QStringLiteral("modalities"), QJsonObject{{QStringLiteral("input"), QJsonArray{QStringLiteral("text")}},
                                                 {QStringLiteral("output"), QJsonArray{QStringLiteral("text")}}}},
      {QStringLiteral("capabilities"), capabilities()},
      {QStringLiteral("reasoningEffortLevels"), QJsonArray()},
      {QStringLiteral("recommendedFor"), QJsonArray{QStringLiteral("chat")}},
      {QStringLiteral("tags"), QJsonArray()},
      {QStringLiteral("sortOrder"), 1},
      {QStringLiteral("summary"), texts(QStringLiteral("özet"), QStringLiteral("summary"))},
      {QStringLiteral("strengths"), lists()},
      {QStringLiteral("limitations"), lists()},
  };
}

QJsonObject providerObject(const QString &id, const QString &baseUrl) {
  QJsonObject object;
  // These keys all get the same text, so a test about one of them, such as authType or status,
  // must insert its own value. None of them is set again below.
  for (const char *key : {"name", "shortName", "apiFormat", "chatPath", "modelsPath", "authType", "authHeader", "apiKeyPrefix",
                          "website", "apiKeyUrl", "docsUrl", "status", "accentColor"}) {
    object.insert(QLatin1String(key), QStringLiteral("x"));
  }
  object.insert(QStringLiteral("id"), id);
  object.insert(QStringLiteral("deployment"), QStringLiteral("cloud"));
  object.insert(QStringLiteral("defaultBaseUrl"), baseUrl);
  object.insert(QStringLiteral("requiresApiKey"), true);
  object.insert(QStringLiteral("sortOrder"), 1);
  object.insert(QStringLiteral("description"), texts(QStringLiteral("a"), QStringLiteral("b")));
  return object;
}

// Entries keep the order of the lists and nothing is checked, so repeated ids or a model without
// its provider can be built on purpose.
QJsonObject documentObject(const QList<QJsonObject> &models, const QList<QJsonObject> &providers, const QString &version,
                           qint64 ttlSeconds) {
  QJsonArray modelArray;
  for (const QJsonObject &model : models) {
    modelArray.append(model);
  }
  QJsonArray providerArray;
  for (const QJsonObject &provider : providers) {
    providerArray.append(provider);
  }
  return QJsonObject{{QStringLiteral("schemaVersion"), 1},
                     {QStringLiteral("catalogVersion"), version},
                     {QStringLiteral("updatedAt"), QStringLiteral("2026-01-01T00:00:00Z")},
                     {QStringLiteral("ttlSeconds"), ttlSeconds},
                     {QStringLiteral("source"), QStringLiteral("test")},
                     {QStringLiteral("providers"), providerArray},
                     {QStringLiteral("models"), modelArray}};
}

// QJsonObject keeps its keys sorted, so equal objects give equal bytes whatever the order of
// insertion.
QByteArray bytesOf(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }
