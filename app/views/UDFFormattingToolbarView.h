// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFFormattingVocabulary.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class FormattingToolbarUIState;
class QMenu;
class UDFHairline;
class UDFInsertFieldPopover;
class UDFInsertTablePopover;
class UDFStudioViewModel;
class UDFTableToolsRow;
class UDFToolbarIconButton;
class UDFToolbarPillButton;
class UDFToolbarPopover;
class UDFToolbarScrollStrip;

// The formatting toolbar over the page: undo and redo, font, character style, colour,
// alignment, lists and spacing, the insert group and the find switch in one row that scrolls
// sideways, and the table tools below it while the caret is in a table. It shows the caret's
// formatting as the page reports it and turns each click into one command for the page; it
// changes nothing of its own on a click: the switches follow the page's next report, updated
// in place. Its controls take no focus, so the page keeps its selection.
class UDFFormattingToolbarView final : public QWidget {
  Q_OBJECT
public:
  enum class Control {
    undo,
    redo,
    bold,
    italic,
    underline,
    strikethrough,
    subscript,
    superscript,
    clearFormatting,
    changeCase,
    textColor,
    highlightColor,
    alignLeft,
    alignCenter,
    alignRight,
    justify,
    bulletedList,
    numberedList,
    decreaseIndent,
    increaseIndent,
    lineSpacing,
    pageBreak,
    field,
    find,
  };
  enum class Menu { fontFamily, fontSize, changeCase, textColor, highlightColor, lineSpacing };

  static constexpr qreal kGroundOpacity = 0.14;
  // The line spacings offered, in menu order.
  static const std::vector<double> &lineSpacings();

  UDFFormattingToolbarView(UDFStudioViewModel &viewModel, UDFFormattingVocabulary vocabulary, QWidget *parent = nullptr);
  ~UDFFormattingToolbarView() override;

  FormattingToolbarUIState &state() const { return *m_state; }
  UDFToolbarIconButton *button(Control control) const { return m_buttons.at(control); }
  QMenu *menu(Menu menu) const { return m_menus.at(menu); }
  UDFToolbarPillButton *fontFamilyButton() const { return m_family; }
  UDFToolbarPillButton *fontSizeButton() const { return m_size; }
  UDFToolbarPillButton *tableButton() const { return m_table; }
  UDFToolbarPillButton *imageButton() const { return m_image; }
  UDFInsertTablePopover *tablePopover() const { return m_tablePopover; }
  UDFInsertFieldPopover *fieldPopover() const { return m_fieldPopover; }
  UDFToolbarScrollStrip *mainRow() const { return m_mainRow; }
  UDFTableToolsRow *tableTools() const { return m_tableTools; }

private:
  struct IconEntry;

  QWidget *buildMainRow();
  QWidget *group(int spacing, const std::vector<QWidget *> &items, QWidget *parent);
  UDFToolbarIconButton *iconButton(const IconEntry &entry, QWidget *parent);
  QMenu *listMenu(Menu which, UDFToolbarIconButton *button);
  void fillMenus();
  void showSelection();
  const IconEntry &entry(Control control) const;
  void showPopover(QWidget *anchor, UDFToolbarPopover *popover, bool shown);
  void applyLanguage();

  UDFStudioViewModel &m_viewModel;
  UDFFormattingVocabulary m_vocabulary;
  FormattingToolbarUIState *m_state;
  std::vector<IconEntry> m_entries;
  std::map<Control, UDFToolbarIconButton *> m_buttons;
  std::map<Menu, QMenu *> m_menus;
  UDFToolbarPillButton *m_family = nullptr;
  UDFToolbarPillButton *m_size = nullptr;
  UDFToolbarPillButton *m_table = nullptr;
  UDFToolbarPillButton *m_image = nullptr;
  UDFToolbarScrollStrip *m_mainRow = nullptr;
  UDFHairline *m_tableToolsLine = nullptr;
  UDFTableToolsRow *m_tableTools = nullptr;
  UDFInsertTablePopover *m_tablePopover = nullptr;
  UDFInsertFieldPopover *m_fieldPopover = nullptr;
};
