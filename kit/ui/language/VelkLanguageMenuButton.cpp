// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/language/VelkLanguageMenuButton.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/menu/VelkMenuElement.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>

#include <cmath>

namespace {

// Paints a capsule with a globe and the language's short code, and offers the languages in a popup
// menu. The menu's entries come from VelkLanguagePickerState and are built afresh when the
// language is set, when the button shows and just before the menu opens, so the check mark follows
// the state's flag and m_language. A triggered entry goes to the state object, which applies it
// and reports it through m_onSelect. Choosing does not touch m_language: the caller has to pass
// the new language to setLanguage before the chip shows its code. sizeHint and paintEvent use the
// same metrics and have to change together.
constexpr qreal globeSize = 11;
constexpr qreal globeGap = 4;
constexpr qreal chipHorizontalPadding = 8;
constexpr qreal chipVerticalPadding = 4;

QFont codeFont() { return VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::small, QFont::DemiBold); }
}

VelkLanguageMenuButton::VelkLanguageMenuButton(VelkLanguage language, std::function<void(VelkLanguage)> onSelect, QWidget *parent)
    : QToolButton(parent), m_language(language), m_onSelect(std::move(onSelect)), m_state(new VelkLanguagePickerState(this)),
      m_menu(new QMenu(this)) {
  setPopupMode(QToolButton::InstantPopup);
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setMenu(m_menu);
  // Nothing here listens to followingSystemChanged, so rebuilding at opening time is what brings
  // the check mark up to date after a choice.
  connect(m_menu, &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
  setLanguage(language);
}

void VelkLanguageMenuButton::setLanguage(VelkLanguage language) {
  m_language = language;
  setToolTip(velkText(QStringLiteral("Language"), QStringLiteral("Dil"), language));
  setAccessibleName(toolTip());
  setText(language.shortCode());
  rebuildMenu();
  // The size policy is fixed and sizeHint depends on the code's width, so the layout has to ask
  // for the size again.
  updateGeometry();
  update();
}

void VelkLanguageMenuButton::showEvent(QShowEvent *event) {
  // Another language control has a state object of its own and may have changed the stored
  // preference since this one last read it.
  m_state->syncFromDefaults();
  rebuildMenu();
  QToolButton::showEvent(event);
}

void VelkLanguageMenuButton::rebuildMenu() {
  m_menu->clear();
  const QIcon check = VelkSymbols::icon(QStringLiteral("checkmark"));
  const VelkLanguageSelection selected = m_state->selection(m_language);
  const QList<VelkLanguagePickerEntry> entries = VelkLanguagePickerState::entries(m_language);
  for (const VelkLanguagePickerEntry &entry : entries) {
    QAction *action = m_menu->addAction(velkActionText(entry.text));
    if (entry.selection == selected) {
      action->setIcon(check);
    }
    if (entry.selection.isSystem()) {
      connect(action, &QAction::triggered, this, [this] { m_state->chooseSystem(m_onSelect); });
      m_menu->addSeparator();
    } else {
      // The system entry took the other branch, so this selection holds a language and can be
      // dereferenced.
      const VelkLanguage language = *entry.selection.language();
      connect(action, &QAction::triggered, this, [this, language] { m_state->chooseLanguage(language, m_onSelect); });
    }
  }
}

QSize VelkLanguageMenuButton::sizeHint() const {
  const QFontMetricsF metrics(codeFont());
  // With a code 14 wide this gives 8 * 2 + 11 + 4 + 14 = 45. Fractions round up below so that the
  // text is not clipped.
  const qreal width = chipHorizontalPadding * 2 + globeSize + globeGap + metrics.horizontalAdvance(m_language.shortCode());
  const qreal height = chipVerticalPadding * 2 + std::max<qreal>(globeSize, metrics.height());
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void VelkLanguageMenuButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  // A radius of half the height turns the short sides into half circles. QToolButton's own
  // painting is not called, so the style's frame and menu arrow do not appear.
  VelkGlassShapes::fillAndOutline(painter, bounds, bounds.height() / 2, VelkGlassTokens::surface2(),
                                  VelkGlassTokens::borderSubtle());
  const int size = static_cast<int>(globeSize);
  const QPixmap globe = VelkSymbols::tinted(QStringLiteral("globe"), VelkGlassTokens::textPrimary(), size, devicePixelRatioF());
  const qreal top = (bounds.height() - globeSize) / 2;
  painter.drawPixmap(QPointF(chipHorizontalPadding, top), globe);
  painter.setFont(codeFont());
  painter.setPen(VelkGlassTokens::textPrimary());
  const QRectF textRect(chipHorizontalPadding + globeSize + globeGap, 0, bounds.width(), bounds.height());
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, m_language.shortCode());
}
