// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFTabLayoutScript.h"
#include "core/model/UDFTabAlignment.h"
#include "core/model/UDFTabStop.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The pages lay tabs out by the model's distances and codes, the ones our DOCX and RTF give a word
// processor: a page laid out with other numbers would print its tabs elsewhere than those files
// show them. The script itself holds none of them, so that they cannot drift apart.
TEST(TabLayoutScript, laysTabsOutByTheModelsDistancesAndCodes) {
  const QJsonObject rules = UDFTabLayoutScript::rules();
  EXPECT_EQ(rules.value(QLatin1String("defaultInterval")).toDouble(), UDFTabStop::defaultInterval);
  EXPECT_EQ(rules.value(QLatin1String("stepWithoutStops")).toDouble(), UDFTabStop::stepWithoutStops);
  EXPECT_EQ(rules.value(QLatin1String("stepCentredOrRight")).toDouble(), UDFTabStop::stepCentredOrRight);
  EXPECT_EQ(rules.value(QLatin1String("right")).toInt(), UDFTabAlignment(UDFTabAlignment::right).rawValue());
  EXPECT_EQ(rules.value(QLatin1String("centre")).toInt(), UDFTabAlignment(UDFTabAlignment::center).rawValue());
  EXPECT_EQ(rules.value(QLatin1String("decimal")).toInt(), UDFTabAlignment(UDFTabAlignment::decimal).rawValue());

  const QString script = UDFTabLayoutScript::function();
  EXPECT_FALSE(script.contains(QRegularExpression(QStringLiteral("kind [!=]== [0-9]"))));
  EXPECT_FALSE(script.contains(QRegularExpression(QStringLiteral("\\b(DEFAULT_INTERVAL|STEP_[A-Z_]+) = [0-9]"))));
}

}
