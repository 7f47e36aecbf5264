// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFTabLayoutScript.h"
#include "core/model/UDFTabStop.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The script states the distances a tab moves as numbers of its own; the model's are the ones our
// DOCX and RTF give a word processor, so a page laid out with other numbers would print its tabs
// elsewhere than those files show them.
TEST(TabLayoutScript, movesTabsByTheModelsDistances) {
  const QString script = UDFTabLayoutScript::function();
  const struct {
    const char *name;
    double points;
  } cases[] = {{"DEFAULT_INTERVAL", UDFTabStop::defaultInterval},
               {"STEP_WITHOUT_STOPS", UDFTabStop::stepWithoutStops},
               {"STEP_CENTRED_OR_RIGHT", UDFTabStop::stepCentredOrRight}};
  for (const auto &c : cases) {
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\b%1 = ([0-9.]+)[,;]").arg(QLatin1String(c.name)))
                                              .match(script);
    ASSERT_TRUE(match.hasMatch()) << c.name;
    EXPECT_EQ(match.captured(1).toDouble(), c.points) << c.name;
  }
}

}
