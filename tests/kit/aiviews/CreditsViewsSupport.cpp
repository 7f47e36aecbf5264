// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CreditsViewsSupport.h"

#include "AIViewsScreenshotSupport.h"

#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QLabel>
#include <QVBoxLayout>

// Supplies account data for the views' tests, finds widgets in a view that may still be
// rebuilding, and shows views in a window at their smallest width. The finders look again on each
// turn of the event loop and return null when the wait runs out, so callers check the result.
// Measuring and saving pictures both go through `settle`, because a size taken while widgets are
// still waiting to be shown would be wrong.
const QByteArray signedInProfile = R"({"available_micros":12500000,"held_micros":2000000,"credit_unit_micros":1000000,
    "email":"<b>ayse</b>@example.com","current_app_budget":{"app":"VelkUDF","daily_limit_credits":50,
    "spent_today_credits":12.5,"spent_month_credits":30,"near_limit":false,"exceeded":false},
    "budget_warnings":[{"kind":"low","severity":"warning","message":"Balance <i>low</i> soon"}]})";

const QString longEmail = QStringLiteral("ayse.yilmaz.kurumsal-hesaplar.hukuk-burosu@uzun-bir-alan-adi.example.com.tr");

VelkAIViewParts::DisclosureButton *disclosure(QWidget *root, const QString &title) {
  VelkAIViewParts::DisclosureButton *found = nullptr;
  spinUntil([&] {
    for (auto *candidate : root->findChildren<VelkAIViewParts::DisclosureButton *>()) {
      if (candidate->isVisible() && candidate->title() == title) {
        found = candidate;
        return true;
      }
    }
    return false;
  });
  return found;
}

QWidget *namedWidget(QWidget *root, const QString &name) {
  QWidget *found = nullptr;
  spinUntil([&] {
    for (QWidget *candidate : root->findChildren<QWidget *>(name)) {
      if (candidate->isVisible()) {
        found = candidate;
        return true;
      }
    }
    return false;
  });
  return found;
}

VelkGlassLabelButton *symbolButton(QWidget *root, const QString &name, bool busy) {
  VelkGlassLabelButton *found = nullptr;
  spinUntil(
      [&] {
        // Visibility and busy state are tested together within the wait, so a button in the other
        // state is passed over until it changes or is replaced.
        for (auto *candidate : root->findChildren<VelkGlassLabelButton *>(name)) {
          if (candidate->isVisible() && candidate->isBusy() == busy) {
            found = candidate;
            return true;
          }
        }
        return false;
      },
      std::chrono::seconds(3));
  return found;
}

bool showsPending(QWidget *view) {
  for (QWidget *child : view->findChildren<QWidget *>()) {
    // Hidden without the explicit flag means nobody has called show or hide on it yet; a child
    // hidden on purpose carries the flag and is not counted as pending.
    if (child->parentWidget()->isVisible() && child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
      return true;
    }
  }
  return false;
}

std::string clippedTexts(QWidget *root) {
  std::string clipped;
  for (QLabel *text : root->findChildren<QLabel *>()) {
    const int needed = text->heightForWidth(text->width());
    if (text->isVisible() && text->wordWrap() && text->height() < needed) {
      clipped += text->text().toStdString() + ": " + std::to_string(text->height()) + " < " + std::to_string(needed) + "\n";
    }
  }
  return clipped;
}

void CreditsViews::settle(QWidget *view, Settle until) {
  int calmTurns = 0;
  EXPECT_TRUE(spinUntil([&] {
    const bool storesCalm = until == Settle::viewOnly || (!store->isRefreshing() && !catalog->isSyncing());
    const bool calm = storesCalm && !showsPending(view);
    // One restless turn starts the count again, so three calm turns must come in a row; a single
    // calm turn could fall just before a queued rebuild.
    calmTurns = calm ? calmTurns + 1 : 0;
    return calmTurns == 3;
  }));
}

void CreditsViews::showAtMinimumWidth(QWidget &window, QWidget *view, Settle until) {
  auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
  auto *layout = new QVBoxLayout(&window);
  layout->setContentsMargins(VelkAIViewMetricsForTests::margin, VelkAIViewMetricsForTests::margin,
                             VelkAIViewMetricsForTests::margin, VelkAIViewMetricsForTests::margin);
  view->setParent(&window);
  layout->addWidget(view);
  window.show();
  // Settled before measuring, so that widgets shown late count in the minimum width.
  settle(view, until);
  layout->activate();
  const int width = window.minimumSizeHint().width();
  // heightForWidth is -1 when the layout's height does not depend on its width; the size hint then
  // decides.
  window.resize(width, std::max(window.heightForWidth(width), window.sizeHint().height()));
  settle(view, until);
  // The ground is in no layout, so it is sized by hand once the window has its final size, then
  // put behind the view.
  ground->setGeometry(window.rect());
  ground->lower();
}

void CreditsViews::screenshot(QWidget *view, const QString &name, Settle until) {
  QWidget window;
  showAtMinimumWidth(window, view, until);
  EXPECT_FALSE(UiScreenshots::save(window, name).isEmpty());
  // Taken out before `window` is destroyed, which would delete the view as its child; the caller
  // still owns it.
  view->setParent(nullptr);
}
