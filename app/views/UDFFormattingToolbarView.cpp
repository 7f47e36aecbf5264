// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFFormattingToolbarView.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/studio/FormattingToolbarUIState.h"
#include "app/studio/UDFStudioCommandTable.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/UDFHairline.h"
#include "app/views/UDFInsertFieldPopover.h"
#include "app/views/UDFInsertTablePopover.h"
#include "app/views/UDFPopupMenus.h"
#include "app/views/UDFTableToolsRow.h"
#include "app/views/UDFToolbarIconButton.h"
#include "app/views/UDFToolbarPillButton.h"
#include "app/views/UDFToolbarScrollStrip.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkProductPalette.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
using Control = UDFFormattingToolbarView::Control;
using Menu = UDFFormattingToolbarView::Menu;
using ID = UDFStudioCommand::ID;
using Kind = UDFEditorCommand::Kind;
using Selection = UDFEditorSelectionState;

constexpr int kFamilyTextWidth = 120;
constexpr int kGroupSeparatorHeight = 18;
constexpr qreal kSymbolPoints = 11.5;
constexpr qreal kColorSymbolPoints = 12;

// A 1 by 18 point bar between two groups, with 2 points of room on either side.
class GroupSeparator final : public QWidget {
public:
  explicit GroupSeparator(QWidget *parent) : QWidget(parent) { setFixedSize(Spacing::hairline * 2 + 1, kGroupSeparatorHeight); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.fillRect(QRect(Spacing::hairline, 0, 1, height()), VelkGlassTokens::borderSubtle());
  }
};

UDFToolbarPillButton::Look pillLook(const QString &symbol, bool chevron, const QFont &font, int horizontalPadding, int gap) {
  UDFToolbarPillButton::Look look;
  look.symbol = symbol;
  look.chevron = chevron;
  look.font = font;
  look.padding = QMarginsF(horizontalPadding, Spacing::xxSmall, horizontalPadding, Spacing::xxSmall);
  look.cornerRadius = VelkGlassTokens::Radius::chip;
  look.gap = gap;
  return look;
}

QFont monospacedDigits(qreal points, QFont::Weight weight) {
  QFont font = VelkGlassShapes::designFont(points, weight);
  font.setStyleHint(QFont::Monospace);
  font.setFamilies({QStringLiteral("monospace")});
  return font;
}

QString spacingTitle(double spacing) { return QString::asprintf("%.2fx", spacing); }

}

// One icon control of the main row: its symbol, its tooltip (a command's of the table, or a
// text pair of its own), when it shows as active, and what a click does (nothing here for a
// control that opens a menu).
struct UDFFormattingToolbarView::IconEntry {
  Control control;
  QString symbol;
  qreal points = kSymbolPoints;
  std::optional<ID> command;
  QString en;
  QString tr;
  std::function<bool(const UDFStudioViewModel &)> active;
  std::function<void(UDFStudioViewModel &)> run;
};

namespace {

using ActiveWhen = std::function<bool(const UDFStudioViewModel &)>;

ActiveWhen caret(bool Selection::*flag) {
  return [flag](const UDFStudioViewModel &m) { return m.selectionState().*flag; };
}

ActiveWhen aligned(UDFAlignment alignment) {
  return [alignment](const UDFStudioViewModel &m) { return m.selectionState().alignment == alignment; };
}

std::function<void(UDFStudioViewModel &)> sends(UDFEditorCommand command) {
  return [command](UDFStudioViewModel &m) { m.executeEditorCommand(command); };
}

std::function<void(UDFStudioViewModel &)> runs(ID id) {
  return [id](UDFStudioViewModel &m) { UDFStudioCommandTable::command(id).run(m); };
}

}

const std::vector<double> &UDFFormattingToolbarView::lineSpacings() {
  static const std::vector<double> values = {1.0, 1.15, 1.25, 1.5, 2.0};
  return values;
}

UDFFormattingToolbarView::UDFFormattingToolbarView(UDFStudioViewModel &viewModel, UDFFormattingVocabulary vocabulary,
                                                   QWidget *parent)
    : QWidget(parent), m_viewModel(viewModel), m_vocabulary(std::move(vocabulary)), m_state(new FormattingToolbarUIState(this)) {
  const auto plain = [](Kind kind) { return sends(UDFEditorCommand::plain(kind)); };
  const auto own = [](Control control, const char *symbol, const char16_t *en, const char16_t *tr, ActiveWhen active,
                      std::function<void(UDFStudioViewModel &)> run) {
    return IconEntry{control,
                     QString::fromLatin1(symbol),
                     kSymbolPoints,
                     std::nullopt,
                     QString::fromUtf16(en),
                     QString::fromUtf16(tr),
                     std::move(active),
                     std::move(run)};
  };
  const auto fromTable = [](Control control, ID id, ActiveWhen active) {
    const UDFStudioCommand &command = UDFStudioCommandTable::command(id);
    return IconEntry{control, command.symbol, kSymbolPoints, id, {}, {}, std::move(active), runs(id)};
  };
  m_entries = {
      fromTable(Control::undo, ID::undo, {}),
      fromTable(Control::redo, ID::redo, {}),
      fromTable(Control::bold, ID::bold, caret(&Selection::bold)),
      fromTable(Control::italic, ID::italic, caret(&Selection::italic)),
      fromTable(Control::underline, ID::underline, caret(&Selection::underline)),
      own(Control::strikethrough, "strikethrough", u"Strikethrough", u"Üzeri Çizili", caret(&Selection::strikethrough),
          plain(Kind::strikethrough)),
      own(Control::subscript, "textformat.subscript", u"Subscript", u"Alt Simge", caret(&Selection::isSubscript),
          plain(Kind::subscriptText)),
      own(Control::superscript, "textformat.superscript", u"Superscript", u"Üst Simge", caret(&Selection::isSuperscript),
          plain(Kind::superscriptText)),
      own(Control::clearFormatting, "eraser.fill", u"Clear Formatting", u"Biçimlendirmeyi Temizle", {},
          plain(Kind::clearFormatting)),
      own(Control::changeCase, "", u"Change Case (Turkish locale-aware)", u"Büyük/Küçük Harf Dönüştür (Türkçe İ/ı Uyumlu)", {},
          {}),
      own(Control::textColor, "textformat.alt", u"Text Color", u"Yazı Rengi", {}, {}),
      own(Control::highlightColor, "highlighter", u"Highlight Color", u"Vurgu Rengi", {}, {}),
      own(Control::alignLeft, "text.alignleft", u"Align Left", u"Sola Hizala", aligned(UDFAlignment::left),
          sends(UDFEditorCommand::align(UDFAlignment::left))),
      own(Control::alignCenter, "text.aligncenter", u"Center", u"Ortala", aligned(UDFAlignment::center),
          sends(UDFEditorCommand::align(UDFAlignment::center))),
      own(Control::alignRight, "text.alignright", u"Align Right", u"Sağa Hizala", aligned(UDFAlignment::right),
          sends(UDFEditorCommand::align(UDFAlignment::right))),
      own(Control::justify, "text.justify", u"Justify", u"İki Yana Yasla", aligned(UDFAlignment::justify),
          sends(UDFEditorCommand::align(UDFAlignment::justify))),
      own(Control::bulletedList, "list.bullet", u"Bulleted List", u"Madde İşaretli Liste", caret(&Selection::bulleted),
          sends(UDFEditorCommand::toggleBulletList(UDFBulletType::ellipse))),
      own(Control::numberedList, "list.number", u"Numbered List", u"Numaralı Liste", caret(&Selection::numbered),
          sends(UDFEditorCommand::toggleNumberedList(UDFNumberType::numberDot))),
      own(Control::decreaseIndent, "decrease.indent", u"Decrease Indent", u"Girintiyi Azalt", {}, plain(Kind::decreaseIndent)),
      own(Control::increaseIndent, "increase.indent", u"Increase Indent", u"Girintiyi Artır", {}, plain(Kind::increaseIndent)),
      own(Control::lineSpacing, "arrow.up.and.down.text.horizontal", u"Line Spacing", u"Satır Aralığı", {}, {}),
      fromTable(Control::pageBreak, ID::insertPageBreak, {}),
      own(Control::field, "curlybraces", u"Insert Dynamic UYAP Field", u"UYAP Dinamik Alan Ekle (<field>)", {}, {}),
      fromTable(Control::find, ID::findAndReplace, [](const UDFStudioViewModel &m) { return m.viewState().showFindBar(); }),
  };
  for (IconEntry &entry : m_entries) {
    if (entry.control == Control::textColor || entry.control == Control::highlightColor) {
      entry.points = kColorSymbolPoints;
    }
    // The find button is a switch: pressed while the bar is open, it closes it. The menu item
    // and its key only ever open the bar and put the keyboard in its field.
    if (entry.control == Control::find) {
      entry.run = [](UDFStudioViewModel &m) { m.viewState().toggleFindBar(); };
    }
  }

  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_mainRow = new UDFToolbarScrollStrip(buildMainRow(), kGroundOpacity, this);
  column->addWidget(m_mainRow);
  m_tableToolsLine = new UDFHairline(Qt::Horizontal, this);
  m_tableTools = new UDFTableToolsRow(viewModel, VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(), this);
  column->addWidget(m_tableToolsLine);
  column->addWidget(m_tableTools);
  fillMenus();

  m_tablePopover = new UDFInsertTablePopover(viewModel, *m_state, this);
  m_fieldPopover = new UDFInsertFieldPopover(viewModel, *m_state, this);
  connect(m_table, &QAbstractButton::clicked, this, [this] { m_state->setShowTablePopover(!m_state->showTablePopover()); });
  connect(button(Control::field), &QAbstractButton::clicked, this,
          [this] { m_state->setShowFieldPopover(!m_state->showFieldPopover()); });
  connect(m_tablePopover, &UDFToolbarPopover::closed, m_state, [this] { m_state->setShowTablePopover(false); });
  connect(m_fieldPopover, &UDFToolbarPopover::closed, m_state, [this] { m_state->setShowFieldPopover(false); });
  connect(m_state, &FormattingToolbarUIState::tablePopoverChanged, this,
          [this] { showPopover(m_table, m_tablePopover, m_state->showTablePopover()); });
  connect(m_state, &FormattingToolbarUIState::fieldPopoverChanged, this,
          [this] { showPopover(button(Control::field), m_fieldPopover, m_state->showFieldPopover()); });
  connect(m_image, &QAbstractButton::clicked, this, [this] { m_viewModel.presentInsertImagePanel(); });

  connect(&viewModel, &UDFStudioViewModel::selectionStateChanged, this, &UDFFormattingToolbarView::showSelection);
  connect(&viewModel.viewState(), &UDFStudioViewState::findBarChanged, this, &UDFFormattingToolbarView::showSelection);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFFormattingToolbarView::applyLanguage);
  applyLanguage();
  showSelection();
}

UDFFormattingToolbarView::~UDFFormattingToolbarView() = default;

const UDFFormattingToolbarView::IconEntry &UDFFormattingToolbarView::entry(Control control) const {
  return *std::find_if(m_entries.begin(), m_entries.end(), [control](const IconEntry &s) { return s.control == control; });
}

QWidget *UDFFormattingToolbarView::buildMainRow() {
  auto *content = new QWidget;
  const auto icon = [this, content](Control control) { return iconButton(entry(control), content); };
  const QFont labelFont = VelkGlassShapes::designFont(TypeSize::body, QFont::Medium);
  UDFToolbarPillButton::Look family = pillLook({}, true, labelFont, Spacing::small, Spacing::xxSmall);
  family.maxTextWidth = kFamilyTextWidth;
  family.minTextWidth = kFamilyTextWidth;
  m_family = new UDFToolbarPillButton(family, content);
  UDFToolbarPillButton::Look size = pillLook({}, true, monospacedDigits(TypeSize::body, QFont::DemiBold), Spacing::snug,
                                             Spacing::tiny);
  // Every size of the list has at most two digits.
  size.minTextWidth = static_cast<int>(std::ceil(QFontMetricsF(size.font).horizontalAdvance(QStringLiteral("00"))));
  m_size = new UDFToolbarPillButton(size, content);
  m_table = new UDFToolbarPillButton(pillLook(QStringLiteral("tablecells"), false, labelFont, Spacing::small, Spacing::xxSmall),
                                     content);
  m_image = new UDFToolbarPillButton(pillLook(QStringLiteral("photo"), false, labelFont, Spacing::small, Spacing::xxSmall),
                                     content);
  UDFToolbarIconButton *changeCase = icon(Control::changeCase);
  changeCase->setText(QStringLiteral("Aa"));
  changeCase->setFont(VelkGlassShapes::designFont(TypeSize::small, QFont::DemiBold));

  const std::vector<std::pair<int, std::vector<QWidget *>>> groups = {
      {Spacing::xxSmall, {icon(Control::undo), icon(Control::redo)}},
      {Spacing::compact, {m_family, m_size}},
      {Spacing::tiny,
       {icon(Control::bold), icon(Control::italic), icon(Control::underline), icon(Control::strikethrough),
        icon(Control::subscript), icon(Control::superscript), icon(Control::clearFormatting), changeCase}},
      {Spacing::xxSmall, {icon(Control::textColor), icon(Control::highlightColor)}},
      {Spacing::tiny, {icon(Control::alignLeft), icon(Control::alignCenter), icon(Control::alignRight), icon(Control::justify)}},
      {Spacing::tiny,
       {icon(Control::bulletedList), icon(Control::numberedList), icon(Control::decreaseIndent), icon(Control::increaseIndent),
        icon(Control::lineSpacing)}},
      {Spacing::xxSmall, {m_table, m_image, icon(Control::pageBreak), icon(Control::field)}},
      {0, {icon(Control::find)}},
  };
  auto *row = new QHBoxLayout(content);
  row->setContentsMargins(Spacing::xLarge, Spacing::snug, Spacing::xLarge, Spacing::snug);
  row->setSpacing(Spacing::xSmall);
  for (size_t i = 0; i < groups.size(); ++i) {
    if (i > 0) {
      row->addWidget(new GroupSeparator(content), 0, Qt::AlignVCenter);
    }
    row->addWidget(group(groups[i].first, groups[i].second, content), 0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  return content;
}

QWidget *UDFFormattingToolbarView::group(int spacing, const std::vector<QWidget *> &items, QWidget *parent) {
  auto *box = new QWidget(parent);
  auto *row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  for (QWidget *item : items) {
    row->addWidget(item, 0, Qt::AlignVCenter);
  }
  return box;
}

UDFToolbarIconButton *UDFFormattingToolbarView::iconButton(const IconEntry &entry, QWidget *parent) {
  const QColor accent = VelkProductPalette(VelkProductPalette::deepIndigo).accentColor();
  auto *control = new UDFToolbarIconButton(entry.symbol, entry.points, accent, parent);
  control->setCheckable(static_cast<bool>(entry.active));
  if (entry.run) {
    const auto run = entry.run;
    connect(control, &QAbstractButton::clicked, this, [this, run] { run(m_viewModel); });
  }
  m_buttons[entry.control] = control;
  return control;
}

QMenu *UDFFormattingToolbarView::listMenu(Menu which, UDFToolbarIconButton *anchor) {
  auto *menu = new QMenu(this);
  m_menus[which] = menu;
  if (anchor != nullptr) {
    UDFPopupMenus::attach(anchor, menu);
  }
  return menu;
}

// The menus' entries come from the workspace's lists, in list order; each sends one command.
void UDFFormattingToolbarView::fillMenus() {
  const auto add = [this](QMenu *menu, const QString &title, const UDFEditorCommand &command) {
    QAction *action = menu->addAction(title);
    connect(action, &QAction::triggered, this, [this, command] { m_viewModel.executeEditorCommand(command); });
  };
  QMenu *families = listMenu(Menu::fontFamily, nullptr);
  UDFPopupMenus::attach(m_family, families);
  for (const QString &family : m_vocabulary.fontFamilies) {
    add(families, family, UDFEditorCommand::fontFamily(family));
  }
  QMenu *sizes = listMenu(Menu::fontSize, nullptr);
  UDFPopupMenus::attach(m_size, sizes);
  for (const int size : m_vocabulary.fontSizes) {
    add(sizes, QString::number(size) + QStringLiteral(" pt"), UDFEditorCommand::fontSize(size));
  }
  QMenu *cases = listMenu(Menu::changeCase, button(Control::changeCase));
  for (const char *mode : {"upper", "lower", "title"}) {
    add(cases, QString(), UDFEditorCommand::transformCase(QString::fromLatin1(mode)));
  }
  QMenu *colors = listMenu(Menu::textColor, button(Control::textColor));
  for (const UDFNamedColor &color : m_vocabulary.textColors) {
    add(colors, color.name, UDFEditorCommand::textColor(color.hex));
  }
  QMenu *highlights = listMenu(Menu::highlightColor, button(Control::highlightColor));
  for (const UDFNamedColor &color : m_vocabulary.highlightColors) {
    add(highlights, color.name, UDFEditorCommand::highlightColor(color.hex));
  }
  QMenu *spacings = listMenu(Menu::lineSpacing, button(Control::lineSpacing));
  for (const double spacing : lineSpacings()) {
    add(spacings, spacingTitle(spacing), UDFEditorCommand::lineSpacing(spacing));
  }
}

// Called for every caret report (one each 65 ms while the user moves): only the switches'
// looks, the two labels and the table row's presence change, no control is made anew.
void UDFFormattingToolbarView::showSelection() {
  for (const IconEntry &entry : m_entries) {
    if (entry.active) {
      m_buttons.at(entry.control)->setActive(entry.active(m_viewModel));
    }
  }
  const UDFEditorSelectionState &caret = m_viewModel.selectionState();
  m_family->setText(caret.fontFamily);
  m_size->setText(QString::number(caret.fontSize));
  m_tableToolsLine->setVisible(caret.inTable);
  m_tableTools->setVisible(caret.inTable);
}

// A popover opens under its button, which is first scrolled into view when the row is cut.
void UDFFormattingToolbarView::showPopover(QWidget *anchor, UDFToolbarPopover *popover, bool shown) {
  if (!shown) {
    popover->hide();
    return;
  }
  m_mainRow->reveal(anchor);
  popover->popUnder(anchor);
}

void UDFFormattingToolbarView::applyLanguage() {
  const VelkLanguage language = m_viewModel.language();
  for (const IconEntry &entry : m_entries) {
    UDFToolbarIconButton *control = m_buttons.at(entry.control);
    const QString tip = entry.command ? UDFStudioCommandTable::command(*entry.command).toolTip(language)
                                      : m_viewModel.t(entry.en, entry.tr);
    control->setToolTip(tip);
    control->setAccessibleName(tip);
  }
  m_table->setText(m_viewModel.t(QStringLiteral("Table"), QStringLiteral("Tablo")));
  m_image->setText(m_viewModel.t(QStringLiteral("Image"), QStringLiteral("Görsel")));
  const QList<QAction *> cases = m_menus.at(Menu::changeCase)->actions();
  cases[0]->setText(m_viewModel.t(QStringLiteral("UPPERCASE (Turkish İ/I)"), QStringLiteral("BÜYÜK HARF (Türkçe İ/I)")));
  cases[1]->setText(m_viewModel.t(QStringLiteral("lowercase (Turkish i/ı)"), QStringLiteral("küçük harf (Türkçe i/ı)")));
  cases[2]->setText(m_viewModel.t(QStringLiteral("Title Case"), QStringLiteral("Başlık Düzeni (İlk Harfler Büyük)")));
}
