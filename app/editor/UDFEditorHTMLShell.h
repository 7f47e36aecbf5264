// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

struct UDFDocument;

// The editor page: one self-contained HTML document that shows `document` as one sheet of
// its paper, with editable header, body and footer zones and the page script that makes
// them an editor (window.VelkUDF). The script is the same for every page (bundled from
// app/editor/page/ at build time); what it needs to know of the document it reads from a
// block of settings the page holds as JSON.
namespace UDFEditorHTMLShell {

// Never fails. Zoom is clamped to 50..200 percent for the initial scale.
QString buildHTML(const UDFDocument &document, int zoomPercent, bool darkPaperMode);

// The same page with `loadStamp` written into its settings, so that its snapshots may name the
// blocks left unchanged since this load (UDFEditorLoadedPage). An empty stamp gives the page
// above, whose snapshots state every block. `showsSavedContent`: the document is what its file
// holds, so that the page can tell when an undo brings it back to that.
QString buildHTML(const UDFDocument &document, int zoomPercent, bool darkPaperMode, const QString &loadStamp,
                  bool showsSavedContent);

// The document's default family as it may appear inside a quoted CSS string: letters,
// digits, blanks and "-", "_", "." only.
QString cssFontFamily(const QString &family);

}
