// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QKeySequence>
#include <QString>

#include <functional>

class UDFStudioViewModel;

// One command of the studio as every control that offers it shows and runs it: the menus,
// the header bar, the toolbar and the inspector read the same row.
struct UDFStudioCommand {
  enum class ID {
    newBlankDocument,
    openDocument,
    importScanAsText,
    embedScanPages,
    save,
    saveAs,
    exportPDF,
    exportDOCX,
    exportRTF,
    exportHTML,
    exportMarkdown,
    exportText,
    print,
    closeTab,
    nextTab,
    undo,
    redo,
    bold,
    italic,
    underline,
    findAndReplace,
    insertTable,
    insertImage,
    insertPageBreak,
    sign,
    maskPersonalData,
    compareDocuments,
    fillPlaceholders,
    caseFolder,
    scanToEditableText,
    scanToEmbeddedPages,
    zoomIn,
    zoomOut,
    actualSize,
    toggleInspector,
    toggleNightPaper,
    settings,
  };

  using StatePredicate = std::function<bool(const UDFStudioViewModel &)>;
  using Run = std::function<void(UDFStudioViewModel &)>;

  ID id;
  QString titleEN;
  QString titleTR;
  QKeySequence shortcut;
  // A symbol name of the kit's symbol table; empty when no control shows one.
  QString symbol;
  // Absent: always enabled.
  StatePredicate enabled;
  // Absent: the command is not a switch.
  StatePredicate checked;
  Run run;
  // The command brings the studio window up before it runs (it asks or opens something).
  bool showsWindow = false;
  // The longer text of a button's tool tip; empty: the title.
  QString helpEN;
  QString helpTR;

  QString title(VelkLanguage language) const;
  // The help text followed by the shortcut as this desktop writes it ("Ctrl+S").
  QString toolTip(VelkLanguage language) const;
  bool isEnabled(const UDFStudioViewModel &model) const { return !enabled || enabled(model); }
  bool isChecked(const UDFStudioViewModel &model) const { return checked && checked(model); }
};
