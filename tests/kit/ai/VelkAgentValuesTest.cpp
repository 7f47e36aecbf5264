// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAgentChatMessage.h"
#include "kit/ai/VelkAgentToolDefinition.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using V = AnySendableValue;

// The brackets turn the text into a one-element array, so that a value of any JSON kind can be
// parsed as a document and handed back as a QJsonValue.
QJsonValue parse(const char *json) { return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().first(); }

} // namespace

TEST(AnySendableValue, convertsFromAndToQtJson) {
  const V list = V::fromFoundation(parse(R"(["a", 7, null])"));
  EXPECT_EQ(list, V::array({V::string(QStringLiteral("a")), V::number(7), V::null()}));
  // Nulls inside a list must survive the conversion; dropping them would shift the positions of
  // later elements.
  const V object = V::object({{QStringLiteral("xs"), V::array({V::null(), V::null()})}});
  EXPECT_EQ(QJsonDocument(object.toFoundation().toObject()).toJson(QJsonDocument::Compact), R"({"xs":[null,null]})");
  EXPECT_EQ(V::fromFoundation(parse(R"({"b":true,"n":{"x":1.5}})")),
            V::object({{QStringLiteral("b"), V::boolean(true)},
                       {QStringLiteral("n"), V::object({{QStringLiteral("x"), V::number(1.5)}})}}));
}

TEST(AnySendableValue, readings) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(V::number(3).stringValue(), QStringLiteral("3"));
  EXPECT_EQ(V::number(-12).stringValue(), QStringLiteral("-12"));
  EXPECT_EQ(V::number(2.5).stringValue(), QStringLiteral("2.5"));
  EXPECT_EQ(V::number(0.1).stringValue(), QStringLiteral("0.1"));
  // 1e20 is beyond the qint64 range, so it can't be printed by way of an integer. Reading the text
  // back checks the value without fixing its notation.
  EXPECT_EQ(V::number(1e20).stringValue()->toDouble(), 1e20);
  EXPECT_EQ(V::boolean(false).stringValue(), QStringLiteral("false"));
  EXPECT_FALSE(V::array({}).stringValue());
  // Only text and real booleans have a boolean reading: yes and no are accepted in either case,
  // while the number 1 is not.
  EXPECT_EQ(V::string(QStringLiteral("YES")).boolValue(), true);
  EXPECT_EQ(V::string(QStringLiteral("no")).boolValue(), false);
  EXPECT_FALSE(V::number(1).boolValue());
  struct Case {
    V value;
    std::optional<qint64> expected;
  };
  // Text must be a complete integer: a plus sign is fine, but a leading space, a fraction or one
  // past the maximum gives nothing. Numbers are truncated toward zero, so -2.9 becomes -2. The
  // limit is about 9.22e18, which puts 9.3e18 outside, while -2^63 is exactly representable as a
  // double and still converts to the minimum.
  const QList<Case> ints{
      {V::string(QStringLiteral("+42")), 42},
      {V::string(QStringLiteral(" 42")), std::nullopt},
      {V::string(QStringLiteral("4.2")), std::nullopt},
      {V::string(QString()), std::nullopt},
      {V::string(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max()},
      {V::string(QStringLiteral("9223372036854775808")), std::nullopt},
      {V::number(-2.9), -2},
      {V::boolean(true), std::nullopt},
      // Never converted: a cast of these would be undefined behaviour.
      {V::number(nan), std::nullopt},
      {V::number(inf), std::nullopt},
      {V::number(-inf), std::nullopt},
      {V::number(9.3e18), std::nullopt},
      {V::number(-9.3e18), std::nullopt},
      {V::number(-9223372036854775808.0), std::numeric_limits<qint64>::min()},
  };
  for (const Case &c : ints) {
    EXPECT_EQ(c.value.intValue(), c.expected) << c.value.stringValue().value_or(QStringLiteral("?")).toStdString();
  }
}

TEST(AnySendableValue, taggedJson) {
  const V value = V::object(
      {{QStringLiteral("a"), V::array({V::string(QStringLiteral("s")), V::number(1), V::boolean(true), V::null()})}});
  EXPECT_EQ(V::fromJson(value.toJson()), value);
  // Each value is an object with its kind as the key and the payload under _0. Null has no
  // payload, so its inner object is empty.
  EXPECT_EQ(QJsonDocument(V::null().toJson()).toJson(QJsonDocument::Compact), R"({"null":{}})");
  EXPECT_EQ(QJsonDocument(V::number(2).toJson()).toJson(QJsonDocument::Compact), R"({"number":{"_0":2}})");
  // Only known kinds are counted, so the first text has two and the second none, and both give the
  // same error. This is also why the unknown "extra" key beside null is accepted below.
  for (const char *bad : {R"({"string":{"_0":"x"},"number":{"_0":1}})", R"({"other":1})"}) {
    QString error;
    EXPECT_FALSE(V::fromJson(parse(bad), &error));
    EXPECT_EQ(error, QStringLiteral("Invalid number of keys found, expected one.")) << bad;
  }
  EXPECT_EQ(V::fromJson(parse(R"({"null":{},"extra":5})")), V::null());
  // The payload's type must match its tag with no conversion, and list elements must be tagged
  // themselves: a bare 1 makes the whole array fail.
  EXPECT_FALSE(V::fromJson(parse(R"({"number":{"_0":"1"}})")));
  EXPECT_FALSE(V::fromJson(parse(R"({"array":{"_0":[1]}})")));
}

TEST(AgentValues, toolDefinitionEntry) {
  const QJsonObject entry = VelkAgentToolDefinition{QStringLiteral("t"), QString(), {}}.toOpenAIDictionary();
  EXPECT_EQ(entry.value(QStringLiteral("type")).toString(), QStringLiteral("function"));
  const QJsonObject function = entry.value(QStringLiteral("function")).toObject();
  // The entry keeps its three keys even when the description is empty and there are no parameters,
  // which are written as an empty object instead of being left out.
  EXPECT_EQ(function.size(), 3);
  EXPECT_TRUE(function.value(QStringLiteral("parameters")).isObject());
  EXPECT_TRUE(function.value(QStringLiteral("parameters")).toObject().isEmpty());
}

TEST(AgentValues, chatMessagesReadStrictly) {
  // The 678 milliseconds are there on purpose: a date written to whole seconds would make the
  // round trip below unequal.
  const VelkAgentStepRecord step{QUuid::createUuid(), QStringLiteral("t"), QStringLiteral("t(a=1)"), true,
                                 QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678), Qt::UTC)};
  const VelkAgentChatMessage message{QUuid::createUuid(),
                                     VelkAgentChatMessage::Role::assistant,
                                     QStringLiteral("hi"),
                                     {step},
                                     false,
                                     QDateTime(QDate(2026, 1, 2), QTime(3, 4, 6), Qt::UTC)};
  EXPECT_EQ(VelkAgentChatMessage::fromJson(message.toJson()), message);
  // The id is written without braces; with them it would be 38 characters.
  EXPECT_EQ(message.toJson().value(QStringLiteral("id")).toString().size(), 36);
  QJsonObject noSteps = message.toJson();
  noSteps.remove(QStringLiteral("steps"));
  // A missing step list is refused, not read as an empty one.
  EXPECT_FALSE(VelkAgentChatMessage::fromJson(noSteps));
  QJsonObject system = message.toJson();
  system.insert(QStringLiteral("role"), QStringLiteral("system"));
  EXPECT_FALSE(VelkAgentChatMessage::fromJson(system));
  QJsonObject badStep = message.toJson();
  // One unreadable step makes the whole message fail, so a message is never loaded with part of
  // its steps missing.
  badStep.insert(QStringLiteral("steps"), QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("x")}}});
  EXPECT_FALSE(VelkAgentChatMessage::fromJson(badStep));
  VelkAgentChatMessage error = message;
  error.isError = true;
  EXPECT_NE(error, message);
}
