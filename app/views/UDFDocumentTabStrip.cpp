// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFDocumentTabStrip.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFDocumentTabListModel.h"
#include "app/studio/UDFStudioCommandTable.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/views/UDFDocumentTabChip.h"
#include "app/views/UDFTintedBand.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;

// Mirrors the rows of a tab list model as a sideways scrolling row of chips. The model's insert,
// remove, reset and data signals drive the chips, and a chip's look is read afresh from the model
// on each refresh. Clicks go the other way: a chip's signal is turned into its current row, the
// row into a tab, and the tab's id is handed to the view model. The shared rule is that a model
// row, its index in m_chips and its place in the layout are the same number, so the insert and
// remove steps must keep all three in line.
constexpr int kNewButtonSide = 24;
constexpr int kNewSymbolSide = 11;
constexpr qreal kStripGroundOpacity = 0.16;

}

UDFDocumentTabStrip::UDFDocumentTabStrip(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent)
    : QScrollArea(parent), m_viewModel(viewModel), m_accent(accent), m_model(new UDFDocumentTabListModel(viewModel, this)),
      m_row(nullptr), m_newDocument(new QToolButton) {
  setFrameShape(QFrame::NoFrame);
  // The bars are hidden but still hold the scroll position, which wheelEvent and
  // ensureWidgetVisible move.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));

  auto *content = new UDFTintedBand(Qt::black, kStripGroundOpacity, this);
  m_row = new QHBoxLayout(content);
  m_row->setContentsMargins(Spacing::xLarge, Spacing::xSmall, Spacing::xLarge, Spacing::xSmall);
  m_row->setSpacing(Spacing::xSmall);
  // Binds the band to the layout's own limits, so a row of many chips grows wider than the
  // viewport and scrolls instead of squeezing the chips.
  m_row->setSizeConstraint(QLayout::SetMinAndMaxSize);

  // The button was created without a parent because the band did not exist yet; from here the band
  // owns it.
  m_newDocument->setParent(content);
  m_newDocument->setFixedSize(kNewButtonSide, kNewButtonSide);
  m_newDocument->setFocusPolicy(Qt::NoFocus);
  m_newDocument->setCursor(Qt::PointingHandCursor);
  m_newDocument->setIcon(VelkSymbols::tinted(QStringLiteral("plus"), VelkGlassTokens::textSecondary(), kNewSymbolSide, 2.0));
  m_newDocument->setIconSize(QSize(kNewSymbolSide, kNewSymbolSide));
  m_newDocument->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; background: %2; }")
                                   .arg(kNewButtonSide / 2)
                                   .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::surface1())));
  connect(m_newDocument, &QToolButton::clicked, this,
          [this] { UDFStudioCommandTable::command(UDFStudioCommand::ID::newBlankDocument).run(m_viewModel); });
  // The button and the stretch stay behind the chips, because chips are inserted at their row
  // number, counted from the left end.
  m_row->addWidget(m_newDocument, 0, Qt::AlignVCenter);
  m_row->addStretch(1);
  // The layout has to be in place before this call. It also turns on the band's automatic fill, so
  // the fill can be switched off only afterwards.
  setWidget(content);
  // The scroll area fills its page with the window colour; the strip's band is see-through.
  content->setAutoFillBackground(false);
  // Fixed once, while the row holds just the button and the margins; chips added later do not
  // change it.
  setFixedHeight(content->sizeHint().height());

  connect(m_model, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex &, int first, int last) { insertChips(first, last); });
  connect(m_model, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex &, int first, int last) { removeChips(first, last); });
  connect(m_model, &QAbstractItemModel::modelReset, this, &UDFDocumentTabStrip::rebuildChips);
  connect(m_model, &QAbstractItemModel::dataChanged, this, &UDFDocumentTabStrip::refreshChips);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFDocumentTabStrip::applyLanguage);
  // The model may already hold tabs for which no insert signal will arrive, so the first chips are
  // built by hand.
  rebuildChips();
  applyLanguage();
}

UDFDocumentTabChip *UDFDocumentTabStrip::chip(int row) const {
  return row >= 0 && row < chipCount() ? m_chips[static_cast<size_t>(row)] : nullptr;
}

// Gives -1 for a chip that is no longer in the list.
int UDFDocumentTabStrip::rowOf(const UDFDocumentTabChip *chip) const {
  const auto found = std::find(m_chips.begin(), m_chips.end(), chip);
  return found == m_chips.end() ? -1 : static_cast<int>(found - m_chips.begin());
}

// Rows are inclusive at both ends and taken in rising order, so each index is valid when reached:
// with two chips present, rows 2 to 3 land at 2 and then at 3, still before the button.
void UDFDocumentTabStrip::insertChips(int first, int last) {
  for (int row = first; row <= last; ++row) {
    auto *chip = new UDFDocumentTabChip(m_accent, widget());
    // Captures the chip and not its row, since rows shift as other tabs come and go; the row is
    // looked up at the time of the click.
    connect(chip, &UDFDocumentTabChip::selectRequested, this, [this, chip] { select(chip); });
    connect(chip, &UDFDocumentTabChip::closeRequested, this, [this, chip] { close(chip); });
    m_chips.insert(m_chips.begin() + row, chip);
    m_row->insertWidget(row, chip, 0, Qt::AlignVCenter);
    // Filled before it is shown, so the chip does not appear blank. The show call is needed
    // because a child added to an already visible parent starts hidden.
    refreshChip(row);
    chip->show();
  }
  // A new document is the one the user looks at next.
  if (UDFDocumentTabChip *last_ = chip(last)) {
    ensureWidgetVisible(last_, 0, 0);
  }
}

void UDFDocumentTabStrip::removeChips(int first, int last) {
  // Runs from the end so that the remaining indexes stay true. Removing rows 1 to 2 of four drops
  // index 2, then 1; going upwards, the old row 3 would have moved to index 2 and been dropped by
  // mistake.
  for (int row = last; row >= first; --row) {
    if (UDFDocumentTabChip *gone = chip(row)) {
      m_chips.erase(m_chips.begin() + row);
      // Deletion waits for the event loop, so a removal that runs inside the chip's own click
      // signal does not destroy the sender. Until then the chip is hidden and out of the layout,
      // which keeps layout places equal to rows.
      gone->deleteLater();
      gone->hide();
      m_row->removeWidget(gone);
    }
  }
}

void UDFDocumentTabStrip::rebuildChips() {
  if (!m_chips.empty()) {
    removeChips(0, chipCount() - 1);
  }
  if (m_model->rowCount() > 0) {
    insertChips(0, m_model->rowCount() - 1);
  }
}

// Reads all roles of the changed rows again, whichever of them the model reported.
void UDFDocumentTabStrip::refreshChips(const QModelIndex &first, const QModelIndex &last) {
  for (int row = first.row(); row <= last.row(); ++row) {
    refreshChip(row);
  }
}

void UDFDocumentTabStrip::refreshChip(int row) {
  // A row without a chip, such as -1 from an invalid index, is passed over.
  UDFDocumentTabChip *target = chip(row);
  if (target == nullptr) {
    return;
  }
  const QModelIndex at = m_model->index(row);
  UDFDocumentTabChip::Look look;
  look.title = at.data(Qt::DisplayRole).toString();
  look.isSelected = at.data(UDFDocumentTabListModel::ActiveRole).toBool();
  look.isDirty = at.data(UDFDocumentTabListModel::DirtyRole).toBool();
  look.isSigned = at.data(UDFDocumentTabListModel::SignedRole).toBool();
  look.isIntegrityIntact = at.data(UDFDocumentTabListModel::IntegrityIntactRole).toBool();
  target->setLook(look);
  // Each chip's cross names its own document, to the eye and to a screen reader.
  target->setCloseText(m_viewModel.t(QStringLiteral("Close ") + look.title, look.title + QStringLiteral(" belgesini kapat")));
  // Any refresh of the active chip, not just its activation, scrolls it back into view.
  if (look.isSelected) {
    ensureWidgetVisible(target, 0, 0);
  }
}

void UDFDocumentTabStrip::applyLanguage() {
  const VelkLanguage language = m_viewModel.language();
  const UDFStudioCommand &create = UDFStudioCommandTable::command(UDFStudioCommand::ID::newBlankDocument);
  const QString name = velkText(QStringLiteral("New Blank Document"), QStringLiteral("Yeni Boş Belge"), language);
  // The shortcut goes into the tooltip alone and the accessible name stays plain. With Ctrl+N as
  // the shortcut, the English tip reads "New Blank Document (Ctrl+N)".
  QString tip = name;
  if (!create.shortcut.isEmpty()) {
    tip += QStringLiteral(" (") + create.shortcut.toString(QKeySequence::NativeText) + QLatin1Char(')');
  }
  m_newDocument->setToolTip(tip);
  m_newDocument->setAccessibleName(name);
  // The chips' close texts depend on the language too, and refreshChip sets them.
  for (int row = 0; row < chipCount(); ++row) {
    refreshChip(row);
  }
}

// The view model pulls the page being left before it shows the chosen tab; a click on the
// chip already shown still takes the page into its tab.
void UDFDocumentTabStrip::select(UDFDocumentTabChip *chip) {
  if (UDFDocumentTab *tab = m_model->tabAt(rowOf(chip))) {
    m_viewModel.activateTab(tab->id());
  }
}

void UDFDocumentTabStrip::close(UDFDocumentTabChip *chip) {
  if (UDFDocumentTab *tab = m_model->tabAt(rowOf(chip))) {
    m_viewModel.requestCloseTab(tab->id());
  }
}

// A mouse wheel turns sideways here: the strip has no other direction to go.
void UDFDocumentTabStrip::wheelEvent(QWheelEvent *event) {
  const QPoint delta = event->angleDelta();
  // A true sideways turn wins over a vertical one. A usual wheel notch is 120, so turning it down
  // gives -120 and moves the row 60 pixels to the right; the scroll bar clamps the value at both
  // ends.
  const int step = delta.x() != 0 ? delta.x() : delta.y();
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
  event->accept();
}
