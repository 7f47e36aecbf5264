// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/app/views/ViewClicks.h"

#include "app/studio/FormattingToolbarUIState.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/MainUDFStudioView.h"
#include "app/views/UDFDocumentTabChip.h"
#include "app/views/UDFDocumentTabStrip.h"
#include "app/views/UDFFindReplaceBar.h"
#include "app/views/UDFFormattingToolbarView.h"
#include "app/views/UDFInsertFieldPopover.h"
#include "app/views/UDFInsertTablePopover.h"
#include "app/views/UDFStepperRow.h"
#include "app/views/UDFTableToolsRow.h"
#include "app/views/UDFToolbarIconButton.h"
#include "app/views/UDFToolbarPillButton.h"
#include "app/views/UDFToolbarScrollStrip.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "tests/support/TestPaths.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using Control = UDFFormattingToolbarView::Control;
using Menu = UDFFormattingToolbarView::Menu;
using Kind = UDFEditorCommand::Kind;

// The window's views at their smallest size with one blank document shown on the fake page,
// which stands in for the editor page and holds the focus as the page would.
struct ToolbarFixture : StudioFixture {
  QWidget *page = new QWidget;
  MainUDFStudioView view;

  ToolbarFixture() : view(*model, page) {
    model->setLanguage(VelkLanguage::en);
    page->setFocusPolicy(Qt::StrongFocus);
    view.resize(1020, 680);
    view.show();
    finish(model->createNewBlankDocument());
    // Lay the toolbar out as the window shows it.
    QCoreApplication::processEvents();
  }
  ~ToolbarFixture() { model->setLanguage(VelkLanguage::en); }

  UDFFormattingToolbarView &toolbar() { return *view.formattingToolbar(); }
  UDFToolbarIconButton *button(Control control) { return toolbar().button(control); }

  // The page of the shown document reports its caret's formatting.
  void report(const UDFEditorSelectionState &state) {
    const UDFDocumentTab *shown = model->activeTab();
    model->handleSelectionStateChanged({shown->id(), shown->loadRevision()}, state);
  }

  // Clears what the page has been sent so far.
  void forget() {
    bridge.executed.clear();
    bridge.scripts.clear();
  }
};

QStringList titles(const QMenu *menu) {
  QStringList result;
  for (const QAction *action : menu->actions()) {
    result << action->text();
  }
  return result;
}

// The scripts the page is sent when each entry of `menu` is chosen, in menu order.
std::vector<QString> chooseEach(ToolbarFixture &f, QMenu *menu) {
  f.forget();
  for (QAction *action : menu->actions()) {
    action->trigger();
  }
  return f.bridge.scripts;
}

std::vector<QString> scriptsOf(const std::vector<UDFEditorCommand> &commands) {
  std::vector<QString> scripts;
  for (const UDFEditorCommand &command : commands) {
    scripts.push_back(command.script());
  }
  return scripts;
}

}

// Each button sends its one command with the payload it stands for.
TEST(UDFFormattingToolbarView, EachButtonSendsItsCommand) {
  ToolbarFixture f;
  const std::vector<std::pair<Control, UDFEditorCommand>> cases = {
      {Control::undo, UDFEditorCommand::plain(Kind::undo)},
      {Control::redo, UDFEditorCommand::plain(Kind::redo)},
      {Control::bold, UDFEditorCommand::plain(Kind::bold)},
      {Control::italic, UDFEditorCommand::plain(Kind::italic)},
      {Control::underline, UDFEditorCommand::plain(Kind::underline)},
      {Control::strikethrough, UDFEditorCommand::plain(Kind::strikethrough)},
      {Control::subscript, UDFEditorCommand::plain(Kind::subscriptText)},
      {Control::superscript, UDFEditorCommand::plain(Kind::superscriptText)},
      {Control::clearFormatting, UDFEditorCommand::plain(Kind::clearFormatting)},
      {Control::alignLeft, UDFEditorCommand::align(UDFAlignment::left)},
      {Control::alignCenter, UDFEditorCommand::align(UDFAlignment::center)},
      {Control::alignRight, UDFEditorCommand::align(UDFAlignment::right)},
      {Control::justify, UDFEditorCommand::align(UDFAlignment::justify)},
      {Control::bulletedList, UDFEditorCommand::toggleBulletList(UDFBulletType::ellipse)},
      {Control::numberedList, UDFEditorCommand::toggleNumberedList(UDFNumberType::numberDot)},
      {Control::decreaseIndent, UDFEditorCommand::plain(Kind::decreaseIndent)},
      {Control::increaseIndent, UDFEditorCommand::plain(Kind::increaseIndent)},
      {Control::pageBreak, UDFEditorCommand::plain(Kind::insertPageBreak)},
  };
  for (const auto &[control, command] : cases) {
    f.forget();
    // A click on a control cut off by the window's edge reaches it all the same.
    f.toolbar().mainRow()->reveal(f.button(control));
    click(f.button(control));
    EXPECT_EQ(f.bridge.scripts, std::vector<QString>{command.script()}) << f.button(control)->symbol().toStdString();
  }
  // Menus, a popover and the find switch send nothing on their own click.
  for (const Control control :
       {Control::changeCase, Control::textColor, Control::highlightColor, Control::lineSpacing, Control::find}) {
    f.forget();
    f.toolbar().mainRow()->reveal(f.button(control));
    click(f.button(control));
    if (QWidget *popup = QApplication::activePopupWidget()) {
      popup->close();
    }
    EXPECT_TRUE(f.bridge.scripts.empty()) << f.button(control)->symbol().toStdString();
  }
}

// The menus offer the workspace's tables exactly, in order, and send what each entry names.
TEST(UDFFormattingToolbarView, MenusOfferTheFixedTablesAndSendTheirValues) {
  ToolbarFixture f;
  UDFFormattingToolbarView &toolbar = f.toolbar();
  const QStringList families = {"Times New Roman", "Arial",          "Calibri", "Tahoma",
                                "Georgia",         "Helvetica Neue", "Verdana", "Courier New"};
  EXPECT_EQ(titles(toolbar.menu(Menu::fontFamily)), families);
  std::vector<UDFEditorCommand> familyCommands;
  for (const QString &family : families) {
    familyCommands.push_back(UDFEditorCommand::fontFamily(family));
  }
  EXPECT_EQ(chooseEach(f, toolbar.menu(Menu::fontFamily)), scriptsOf(familyCommands));

  const std::vector<int> sizes = {8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 28, 36};
  QStringList sizeTitles;
  std::vector<UDFEditorCommand> sizeCommands;
  for (const int size : sizes) {
    sizeTitles << QString::number(size) + QStringLiteral(" pt");
    sizeCommands.push_back(UDFEditorCommand::fontSize(size));
  }
  EXPECT_EQ(titles(toolbar.menu(Menu::fontSize)), sizeTitles);
  EXPECT_EQ(chooseEach(f, toolbar.menu(Menu::fontSize)), scriptsOf(sizeCommands));

  const std::vector<std::pair<QString, QString>> textColors = {
      {"Siyah", "#000000"}, {"Koyu Gri", "#334155"}, {"Lacivert", "#1E3A8A"}, {"Kırmızı", "#B91C1C"},
      {"Yeşil", "#15803D"}, {"Turuncu", "#C2410C"},  {"Mor", "#6D28D9"}};
  const std::vector<std::pair<QString, QString>> highlights = {{"Yok", "transparent"},   {"Sarı", "#FEF08A"},
                                                               {"Açık Mavi", "#DBEAFE"}, {"Açık Yeşil", "#DCFCE7"},
                                                               {"Pembe", "#FCE7F3"},     {"Açık Gri", "#E2E8F0"}};
  const auto colorCase = [&](Menu menu, const std::vector<std::pair<QString, QString>> &table, bool highlight) {
    QStringList names;
    std::vector<UDFEditorCommand> commands;
    for (const auto &[name, hex] : table) {
      names << name;
      commands.push_back(highlight ? UDFEditorCommand::highlightColor(hex) : UDFEditorCommand::textColor(hex));
    }
    EXPECT_EQ(titles(toolbar.menu(menu)), names);
    EXPECT_EQ(chooseEach(f, toolbar.menu(menu)), scriptsOf(commands));
  };
  colorCase(Menu::textColor, textColors, false);
  colorCase(Menu::highlightColor, highlights, true);

  EXPECT_EQ(titles(toolbar.menu(Menu::lineSpacing)), (QStringList{"1.00x", "1.15x", "1.25x", "1.50x", "2.00x"}));
  EXPECT_EQ(
      chooseEach(f, toolbar.menu(Menu::lineSpacing)),
      scriptsOf({UDFEditorCommand::lineSpacing(1.0), UDFEditorCommand::lineSpacing(1.15), UDFEditorCommand::lineSpacing(1.25),
                 UDFEditorCommand::lineSpacing(1.5), UDFEditorCommand::lineSpacing(2.0)}));
  // The caret's spacing marks no entry and changes none.
  UDFEditorSelectionState spaced;
  spaced.lineSpacing = 2.0;
  f.report(spaced);
  EXPECT_EQ(titles(toolbar.menu(Menu::lineSpacing)), (QStringList{"1.00x", "1.15x", "1.25x", "1.50x", "2.00x"}));
  for (const QAction *action : toolbar.menu(Menu::lineSpacing)->actions()) {
    EXPECT_FALSE(action->isChecked());
  }

  EXPECT_EQ(chooseEach(f, toolbar.menu(Menu::changeCase)),
            scriptsOf({UDFEditorCommand::transformCase("upper"), UDFEditorCommand::transformCase("lower"),
                       UDFEditorCommand::transformCase("title")}));
}

// A click changes nothing of the toolbar's own: switches and labels follow the page's reports,
// updated in place on the same widgets, and exactly one alignment is lit for any caret.
TEST(UDFFormattingToolbarView, SwitchesFollowThePagesReportsInPlace) {
  ToolbarFixture f;
  UDFFormattingToolbarView &toolbar = f.toolbar();
  const QList<QWidget *> widgetsBefore = toolbar.findChildren<QWidget *>();

  click(f.button(Control::bold));
  EXPECT_FALSE(f.button(Control::bold)->isActive()) << "nothing changes before the page reports";
  UDFEditorSelectionState caret;
  caret.bold = true;
  caret.italic = true;
  caret.isSuperscript = true;
  caret.bulleted = true;
  f.report(caret);
  EXPECT_TRUE(f.button(Control::bold)->isActive());
  EXPECT_TRUE(f.button(Control::italic)->isActive());
  EXPECT_TRUE(f.button(Control::superscript)->isActive());
  EXPECT_TRUE(f.button(Control::bulletedList)->isActive());
  EXPECT_FALSE(f.button(Control::underline)->isActive());
  EXPECT_FALSE(f.button(Control::numberedList)->isActive());
  // Clicking the lit switch sends the same command; it stays lit until the page says otherwise.
  f.forget();
  click(f.button(Control::bold));
  EXPECT_EQ(f.bridge.executed, std::vector<Kind>{Kind::bold});
  EXPECT_TRUE(f.button(Control::bold)->isActive());
  caret.bold = false;
  f.report(caret);
  EXPECT_FALSE(f.button(Control::bold)->isActive());

  const std::vector<std::pair<UDFAlignment, Control>> alignments = {{UDFAlignment::left, Control::alignLeft},
                                                                    {UDFAlignment::center, Control::alignCenter},
                                                                    {UDFAlignment::right, Control::alignRight},
                                                                    {UDFAlignment::justify, Control::justify}};
  for (const auto &[alignment, lit] : alignments) {
    caret.alignment = alignment;
    f.report(caret);
    for (const auto &[other, control] : alignments) {
      EXPECT_EQ(f.button(control)->isActive(), control == lit);
    }
  }

  // A family outside the menu and a size outside the list still show, the family cut to its width.
  caret.fontFamily = QStringLiteral("Bookman Old Style Condensed Extra Long Family");
  caret.fontSize = 15;
  f.report(caret);
  EXPECT_EQ(toolbar.fontFamilyButton()->text(), caret.fontFamily);
  EXPECT_TRUE(toolbar.fontFamilyButton()->shownText().endsWith(QChar(0x2026)));
  EXPECT_EQ(toolbar.fontSizeButton()->text(), QStringLiteral("15"));

  // The table row comes with the caret into a table and goes with it.
  EXPECT_FALSE(toolbar.tableTools()->isVisible());
  caret.inTable = true;
  f.report(caret);
  EXPECT_TRUE(toolbar.tableTools()->isVisible());
  caret.inTable = false;
  f.report(caret);
  EXPECT_FALSE(toolbar.tableTools()->isVisible());

  EXPECT_EQ(toolbar.findChildren<QWidget *>(), widgetsBefore) << "a report must not build controls anew";
}

// Assistive technology hears whether a switch is on, and its toggle acts as a click: one command
// to the page, with the shown state left to the page's next report.
TEST(UDFFormattingToolbarView, SwitchesTellAssistiveTechnologyTheirStateAndToggleAsAClick) {
  ToolbarFixture f;
  QAccessibleInterface *bold = QAccessible::queryAccessibleInterface(f.button(Control::bold));
  ASSERT_NE(bold, nullptr);
  EXPECT_TRUE(bold->state().checkable);
  EXPECT_FALSE(bold->state().checked);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(f.button(Control::clearFormatting))->state().checkable)
      << "an action that is never on is no switch";
  UDFEditorSelectionState caret;
  caret.bold = true;
  f.report(caret);
  EXPECT_TRUE(bold->state().checked);

  QAccessibleActionInterface *actions = bold->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_FALSE(actions->actionNames().isEmpty());
  f.forget();
  actions->doAction(actions->actionNames().first());
  EXPECT_EQ(f.bridge.executed, std::vector<Kind>{Kind::bold});
  EXPECT_TRUE(f.button(Control::bold)->isActive());
  EXPECT_TRUE(bold->state().checked) << "the page has not reported yet";
  caret.bold = false;
  f.report(caret);
  EXPECT_FALSE(bold->state().checked);
}

// A click on the toolbar must not take the focus from the page, or its selection is lost. The
// find button is the one that hands the keyboard on: to the find field it opens, and back to
// the page when it closes it.
TEST(UDFFormattingToolbarView, NoControlTakesTheFocusFromThePage) {
  ToolbarFixture f;
  f.view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.view));
  f.page->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), f.page);
  UDFEditorSelectionState caret;
  caret.inTable = true;
  f.report(caret);
  for (QWidget *widget : f.toolbar().findChildren<QWidget *>()) {
    if (widget->window() == f.view.window()) {
      EXPECT_EQ(widget->focusPolicy() & Qt::ClickFocus, 0) << widget->metaObject()->className();
    }
  }
  for (QWidget *widget :
       std::vector<QWidget *>{f.button(Control::bold), f.button(Control::justify), f.toolbar().tableTools()->addRowBelowButton(),
                              f.toolbar().tableTools()->deleteTableButton()}) {
    f.toolbar().mainRow()->reveal(widget);
    click(widget);
    EXPECT_EQ(QApplication::focusWidget(), f.page) << widget->metaObject()->className();
  }
  f.toolbar().mainRow()->reveal(f.button(Control::find));
  click(f.button(Control::find));
  EXPECT_EQ(QApplication::focusWidget(), f.view.findBar()->searchField());
  click(f.button(Control::find));
  EXPECT_EQ(QApplication::focusWidget(), f.page);
}

// Tooltips carry this desktop's shortcuts from the command table; the colour names, the font
// names, the sizes and "Aa" read the same in both languages.
TEST(UDFFormattingToolbarView, TextsInBothLanguages) {
  ToolbarFixture f;
  UDFFormattingToolbarView &toolbar = f.toolbar();
  struct Case {
    Control control;
    const char16_t *en;
    const char16_t *tr;
  };
  const std::vector<Case> cases = {
      {Control::undo, u"Undo (Ctrl+Z)", u"Geri Al (Ctrl+Z)"},
      {Control::redo, u"Redo (Ctrl+Shift+Z)", u"Yinele (Ctrl+Shift+Z)"},
      {Control::bold, u"Bold (Ctrl+B)", u"Kalın (Ctrl+B)"},
      {Control::italic, u"Italic (Ctrl+I)", u"İtalik (Ctrl+I)"},
      {Control::underline, u"Underline (Ctrl+U)", u"Altı Çizili (Ctrl+U)"},
      {Control::strikethrough, u"Strikethrough", u"Üzeri Çizili"},
      {Control::clearFormatting, u"Clear Formatting", u"Biçimlendirmeyi Temizle"},
      {Control::changeCase, u"Change Case (Turkish locale-aware)", u"Büyük/Küçük Harf Dönüştür (Türkçe İ/ı Uyumlu)"},
      {Control::highlightColor, u"Highlight Color", u"Vurgu Rengi"},
      {Control::justify, u"Justify", u"İki Yana Yasla"},
      {Control::lineSpacing, u"Line Spacing", u"Satır Aralığı"},
      {Control::pageBreak, u"Insert Page Break", u"Sayfa Sonu Ekle"},
      {Control::field, u"Insert Dynamic UYAP Field", u"UYAP Dinamik Alan Ekle (<field>)"},
      {Control::find, u"Find & Replace (Ctrl+F)", u"Bul ve Değiştir (Ctrl+F)"},
  };
  const QStringList colorNames = titles(toolbar.menu(Menu::textColor));
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::tr), VelkLanguage(VelkLanguage::en)}) {
    f.model->setLanguage(language);
    const bool turkish = language == VelkLanguage(VelkLanguage::tr);
    for (const Case &c : cases) {
      EXPECT_EQ(f.button(c.control)->toolTip(), QString::fromUtf16(turkish ? c.tr : c.en));
    }
    EXPECT_EQ(toolbar.tableButton()->text(), turkish ? QStringLiteral("Tablo") : QStringLiteral("Table"));
    EXPECT_EQ(toolbar.imageButton()->text(), turkish ? QStringLiteral("Görsel") : QStringLiteral("Image"));
    const QStringList cases = turkish ? QStringList{"BÜYÜK HARF (Türkçe İ/I)", "küçük harf (Türkçe i/ı)",
                                                    "Başlık Düzeni (İlk Harfler Büyük)"}
                                      : QStringList{"UPPERCASE (Turkish İ/I)", "lowercase (Turkish i/ı)", "Title Case"};
    EXPECT_EQ(titles(toolbar.menu(Menu::changeCase)), cases);
    EXPECT_EQ(titles(toolbar.menu(Menu::textColor)), colorNames);
    EXPECT_EQ(f.button(Control::changeCase)->text(), QStringLiteral("Aa"));
    const QStringList shadings = turkish ? QStringList{"Dolgusuz", "Başlık Grisi", "Açık Mavi", "Açık Sarı"}
                                         : QStringList{"Clear", "Header Gray", "Soft Blue", "Soft Yellow"};
    EXPECT_EQ(titles(toolbar.tableTools()->shadingMenu()), shadings);
    EXPECT_EQ(toolbar.tableTools()->title()->text(), turkish ? QStringLiteral("Tablo Araçları") : QStringLiteral("Table Tools"));
    EXPECT_EQ(toolbar.tableTools()->addRowBelowButton()->text(),
              turkish ? QStringLiteral("+ Satır (Alt)") : QStringLiteral("+ Row Below"));
    EXPECT_EQ(toolbar.tableTools()->deleteTableButton()->text(),
              turkish ? QStringLiteral("Tabloyu Sil") : QStringLiteral("Delete Table"));
  }
}

// The table popover starts at 3 by 3 with borders, keeps what was chosen from one opening to
// the next, and stays within 1–20 rows and 1–10 columns.
TEST(UDFFormattingToolbarView, TablePopoverInsertsTheChosenTableAndRemembersIt) {
  ToolbarFixture f;
  UDFFormattingToolbarView &toolbar = f.toolbar();
  UDFInsertTablePopover *popover = toolbar.tablePopover();
  toolbar.mainRow()->reveal(toolbar.tableButton());
  click(toolbar.tableButton());
  ASSERT_TRUE(popover->isVisible());
  EXPECT_EQ(popover->rowsStepper()->title()->text(), QStringLiteral("Rows: 3"));
  EXPECT_EQ(popover->columnsStepper()->title()->text(), QStringLiteral("Columns: 3"));
  EXPECT_TRUE(popover->bordersToggle()->isChecked());
  f.forget();
  click(popover->insertButton());
  EXPECT_EQ(f.bridge.scripts, std::vector<QString>{UDFEditorCommand::insertTable(3, 3, true).script()});
  EXPECT_FALSE(popover->isVisible());
  EXPECT_FALSE(toolbar.state().showTablePopover());

  click(toolbar.tableButton());
  ASSERT_TRUE(popover->isVisible());
  click(popover->rowsStepper()->incrementButton());
  click(popover->rowsStepper()->incrementButton());
  click(popover->columnsStepper()->incrementButton());
  click(popover->bordersToggle());
  EXPECT_EQ(popover->rowsStepper()->title()->text(), QStringLiteral("Rows: 5"));
  f.forget();
  click(popover->insertButton());
  EXPECT_EQ(f.bridge.scripts, std::vector<QString>{UDFEditorCommand::insertTable(5, 4, false).script()});
  click(toolbar.tableButton());
  ASSERT_TRUE(popover->isVisible());
  EXPECT_EQ(popover->rowsStepper()->title()->text(), QStringLiteral("Rows: 5"));
  EXPECT_EQ(popover->columnsStepper()->title()->text(), QStringLiteral("Columns: 4"));
  EXPECT_FALSE(popover->bordersToggle()->isChecked());

  // The steppers stop at their ends.
  for (int i = 0; i < 25; ++i) {
    click(popover->rowsStepper()->incrementButton());
    click(popover->columnsStepper()->incrementButton());
  }
  EXPECT_EQ(toolbar.state().newTableRows(), 20);
  EXPECT_EQ(toolbar.state().newTableCols(), 10);
  EXPECT_FALSE(popover->rowsStepper()->incrementButton()->isEnabled());
  for (int i = 0; i < 25; ++i) {
    click(popover->rowsStepper()->decrementButton());
    click(popover->columnsStepper()->decrementButton());
  }
  EXPECT_EQ(toolbar.state().newTableRows(), 1);
  EXPECT_EQ(toolbar.state().newTableCols(), 1);
  EXPECT_FALSE(popover->columnsStepper()->decrementButton()->isEnabled());
  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(popover->rowsStepper()->title()->text(), QStringLiteral("Satır: 1"));
  EXPECT_EQ(popover->heading()->text(), QStringLiteral("UYAP Tablosu Ekle"));

  // Without a page nothing is sent, and the popover still closes.
  f.model->setActiveEditorBridge(nullptr);
  f.forget();
  click(popover->insertButton());
  EXPECT_TRUE(f.bridge.scripts.empty());
  EXPECT_FALSE(popover->isVisible());
}

TEST(UDFFormattingToolbarView, FieldPopoverSendsTheFieldAsTyped) {
  ToolbarFixture f;
  UDFFormattingToolbarView &toolbar = f.toolbar();
  UDFInsertFieldPopover *popover = toolbar.fieldPopover();
  toolbar.mainRow()->reveal(f.button(Control::field));
  click(f.button(Control::field));
  ASSERT_TRUE(popover->isVisible());
  EXPECT_EQ(popover->nameField()->text(), QStringLiteral("DosyaNo"));
  EXPECT_EQ(popover->valueField()->text(), QStringLiteral("2026/123 Esas"));
  popover->nameField()->setFocus();
  popover->nameField()->selectAll();
  QTest::keyClick(popover->nameField(), Qt::Key_Backspace);
  f.forget();
  click(popover->insertButton());
  EXPECT_EQ(f.bridge.scripts, std::vector<QString>{UDFEditorCommand::insertField(QString(), "2026/123 Esas").script()});
  EXPECT_FALSE(popover->isVisible());
  click(f.button(Control::field));
  EXPECT_EQ(popover->nameField()->text(), QString()) << "the last texts stay";
  EXPECT_EQ(popover->valueField()->text(), QStringLiteral("2026/123 Esas"));
  popover->close();
  EXPECT_FALSE(toolbar.state().showFieldPopover());
}

TEST(UDFFormattingToolbarView, TableToolsSendTheirCommands) {
  ToolbarFixture f;
  UDFEditorSelectionState caret;
  caret.inTable = true;
  f.report(caret);
  UDFTableToolsRow *row = f.toolbar().tableTools();
  const std::vector<std::pair<QWidget *, UDFEditorCommand>> cases = {
      {row->addRowBelowButton(), UDFEditorCommand::tableAddRow(true)},
      {row->addRowAboveButton(), UDFEditorCommand::tableAddRow(false)},
      {row->addColumnButton(), UDFEditorCommand::tableAddColumn(true)},
      {row->bordersButton(), UDFEditorCommand::plain(Kind::tableToggleBorders)},
      {row->deleteRowButton(), UDFEditorCommand::plain(Kind::tableDeleteRow)},
      {row->deleteColumnButton(), UDFEditorCommand::plain(Kind::tableDeleteColumn)},
      {row->deleteTableButton(), UDFEditorCommand::plain(Kind::tableDelete)},
  };
  for (const auto &[button, command] : cases) {
    f.forget();
    click(button);
    EXPECT_EQ(f.bridge.scripts, std::vector<QString>{command.script()});
  }
  EXPECT_EQ(chooseEach(f, row->shadingMenu()),
            scriptsOf({UDFEditorCommand::tableCellFill(QString()), UDFEditorCommand::tableCellFill("#EEF2F8"),
                       UDFEditorCommand::tableCellFill("#DBEAFE"), UDFEditorCommand::tableCellFill("#FEF9C3")}));
  // Every tool fits the window's smallest width.
  for (QWidget *tool : row->findChildren<QWidget *>()) {
    EXPECT_TRUE(row->rect().contains(tool->geometry())) << tool->metaObject()->className();
  }
}

// The controls stay where the pointer expects them whatever the caret's font: a shorter family
// name or a one-digit size moves neither the size box nor the switches after it.
TEST(UDFFormattingToolbarView, ShorterFontLabelsMoveNoControl) {
  ToolbarFixture f;
  const auto placesOf = [&f] {
    std::vector<QRect> places;
    for (QWidget *control : std::initializer_list<QWidget *>{f.toolbar().fontSizeButton(), f.button(Control::bold),
                                                             f.button(Control::italic), f.button(Control::find)}) {
      // Within the row: the strip may scroll it as a whole, which moves nothing under the row.
      places.push_back(QRect(control->mapTo(f.toolbar().mainRow()->scrollArea()->widget(), QPoint(0, 0)), control->size()));
    }
    return places;
  };
  const auto caretIn = [&f](const char *family, int size) {
    UDFEditorSelectionState caret;
    caret.fontFamily = QString::fromLatin1(family);
    caret.fontSize = size;
    f.report(caret);
    QCoreApplication::processEvents();
  };
  caretIn("Times New Roman", 12);
  const std::vector<QRect> first = placesOf();
  for (const auto &[family, size] :
       std::vector<std::pair<const char *, int>>{{"Arial", 9}, {"Tahoma", 36}, {"Times New Roman", 8}}) {
    SCOPED_TRACE(family);
    caretIn(family, size);
    EXPECT_EQ(placesOf(), first);
  }
  caretIn("A family name far too long to be shown whole in the toolbar", 12);
  EXPECT_EQ(placesOf(), first);
  EXPECT_TRUE(f.toolbar().fontFamilyButton()->shownText().endsWith(QStringLiteral("…")));
  caretIn("Arial", 9);
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    f.model->setLanguage(language);
    QApplication::processEvents();
    EXPECT_EQ(placesOf(), first);
    const QString path = folder + QStringLiteral("/toolbar-short-font-") + language.rawValue() + QStringLiteral(".png");
    EXPECT_TRUE(f.toolbar().grab().save(path)) << path.toStdString();
  }
}

// The find switch works without a page and shows the find bar's state.
TEST(UDFFormattingToolbarView, FindSwitchShowsTheFindBar) {
  ToolbarFixture f;
  f.model->setActiveEditorBridge(nullptr);
  UDFToolbarIconButton *find = f.button(Control::find);
  f.toolbar().mainRow()->reveal(find);
  click(find);
  EXPECT_TRUE(f.model->viewState().showFindBar());
  EXPECT_TRUE(find->isActive());
  f.model->viewState().setShowFindBar(false);
  EXPECT_FALSE(find->isActive());
}

// Showing documents and the page's reports of their carets put fonts, sizes and switches into
// the toolbar; none of that may come back to the page or mark a document changed.
TEST(UDFFormattingToolbarView, ShowingTabsAndCaretsSendsNothingAndLeavesThemClean) {
  ToolbarFixture f;
  finish(f.model->createNewBlankDocument());
  UDFEditorSelectionState caret;
  caret.fontFamily = QStringLiteral("Arial");
  caret.fontSize = 20;
  caret.bold = true;
  caret.inTable = true;
  caret.alignment = UDFAlignment::justify;
  f.forget();
  for (int round = 0; round < 2; ++round) {
    for (size_t row : {0u, 1u}) {
      UDFDocumentTabChip *chip = f.view.tabStrip()->chip(static_cast<int>(row));
      click(chip);
      ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->activeTab() == f.model->tabs()[row]; }, 5000));
      f.report(caret);
      caret.fontSize += 1;
      caret.inTable = !caret.inTable;
    }
  }
  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_TRUE(f.bridge.executed.empty());
  for (const UDFDocumentTab *tab : f.model->tabs()) {
    EXPECT_FALSE(tab->isDirty()) << tab->title().toStdString();
  }
}

// A window narrower than the row cuts it (at the smallest width with wide fonts, or at twice the
// scale): the chevron beside the cut edge brings the rest in until the last control is wholly
// visible, and the one at the other edge goes back.
TEST(UDFFormattingToolbarView, EveryControlIsReachableWhenTheRowIsCut) {
  StudioFixture f;
  UDFFormattingToolbarView toolbar(*f.model, UDFFormattingVocabulary::workspace());
  toolbar.resize(700, toolbar.sizeHint().height());
  toolbar.show();
  QCoreApplication::processEvents();
  UDFToolbarScrollStrip *strip = toolbar.mainRow();
  QWidget *viewport = strip->scrollArea()->viewport();
  const auto visible = [viewport](QWidget *widget) {
    const QRect shown(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    return viewport->rect().contains(shown);
  };
  QWidget *last = toolbar.button(Control::find);
  QWidget *first = toolbar.button(Control::undo);
  EXPECT_TRUE(visible(first));
  EXPECT_FALSE(visible(last));
  EXPECT_FALSE(strip->backButton()->isVisible());
  ASSERT_TRUE(strip->forwardButton()->isVisible());
  for (int clicks = 0; clicks < 5 && strip->forwardButton()->isVisible(); ++clicks) {
    click(strip->forwardButton());
  }
  EXPECT_FALSE(strip->forwardButton()->isVisible());
  EXPECT_TRUE(strip->backButton()->isVisible());
  EXPECT_TRUE(visible(last));
  for (int clicks = 0; clicks < 5 && strip->backButton()->isVisible(); ++clicks) {
    click(strip->backButton());
  }
  EXPECT_TRUE(visible(first));
}

// At the window's smallest size the row is cut: the arrow beside its cut edge shows whole from
// the start, and again when a wider window is made the smallest.
TEST(UDFFormattingToolbarView, TheArrowShowsWholeWheneverTheRowIsCut) {
  ToolbarFixture f;
  UDFToolbarScrollStrip *strip = f.toolbar().mainRow();
  for (const int width : {1020, 1360, 1020}) {
    f.view.resize(width, 680);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const bool cut = strip->scrollArea()->widget()->width() > strip->scrollArea()->viewport()->width();
    EXPECT_EQ(cut, width == 1020);
    const QWidget *arrow = strip->forwardButton();
    EXPECT_EQ(arrow->isVisible(), cut) << width;
    if (cut) {
      EXPECT_EQ(arrow->size(), arrow->sizeHint()) << width;
      EXPECT_LE(arrow->geometry().right(), strip->width()) << width;
      EXPECT_GE(arrow->geometry().left(), strip->scrollArea()->geometry().right()) << width;
    }
    EXPECT_FALSE(strip->backButton()->isVisible()) << width;
  }
}
