// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "AICardSupport.h"

#include "kit/aiviews/views/VelkAIViewParts.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <string>

class VelkGlassLabelButton;

// A signed-in account with a held amount, an e-mail address (written as markup, which must
// show as typed), today's cap for VelkUDF and one warning.
extern const QByteArray signedInProfile;
// An address longer than the wallet and the card are wide.
extern const QString longEmail;

// Waits for a visible, enabled widget of type W inside `root` whose text is `text` (a rebuild
// may still be on its way), and returns it; none when it never comes.
template <typename W> W *find(QWidget *root, const QString &text) {
  W *found = nullptr;
  spinUntil([&] {
    for (W *candidate : root->findChildren<W *>()) {
      if (candidate->isVisible() && candidate->isEnabled() && candidate->text() == text) {
        found = candidate;
        return true;
      }
    }
    return false;
  });
  return found;
}

// The visible disclosure row of `root` titled `title`, once a rebuild has shown it.
VelkAIViewParts::DisclosureButton *disclosure(QWidget *root, const QString &title);
// The visible widget of `root` named `name`, once a rebuild has shown it.
QWidget *namedWidget(QWidget *root, const QString &name);
// The visible symbol button of `root` named `name` once its busy ring is `busy` (a rebuild may
// still be on its way); none when that never comes.
VelkGlassLabelButton *symbolButton(QWidget *root, const QString &name, bool busy);
// A widget a rebuild added to a shown parent is shown on a later turn of the event loop.
bool showsPending(QWidget *view);
// The wrapping labels of `root` drawn shorter than their text needs at their width, each as
// "text: height < needed".
std::string clippedTexts(QWidget *root);

// The views over the card's stores, shown offscreen as a host shows them.
class CreditsViews : public AICardTest {
protected:
  enum class Settle {
    // ... and no refresh or catalogue sync is under way.
    storesAtRest,
    // ... while a refresh or sync is held on purpose.
    viewOnly,
  };
  // Lets a view catch up with its state: neither a rebuild (queued for the next turn) nor the
  // showing of its widgets is still waiting.
  void settle(QWidget *view, Settle until = Settle::storesAtRest);
  // Puts the view into `window` on a dark ground, at the view's own minimum width and the
  // height its layout asks for at that width, as a screenshot shows it.
  void showAtMinimumWidth(QWidget &window, QWidget *view, Settle until = Settle::storesAtRest);
  // Writes the view, shown at its minimum width, to build/screenshots/<name>.png.
  void screenshot(QWidget *view, const QString &name, Settle until = Settle::storesAtRest);
};
