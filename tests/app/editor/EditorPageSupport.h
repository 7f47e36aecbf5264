// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/editor/UDFEditorSelectionState.h"
#include "core/model/UDFDocument.h"

#include <QJsonObject>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class UDFEditorWebView;

// One editor web view shared by the page tests (starting the web engine's renderer is the
// slow part), with the messages it received.
namespace EditorPageSupport {

struct Messages {
  std::vector<std::pair<qint64, qint64>> content; // words, chars
  // Whether each content message said that the content differs from what the file holds.
  std::vector<bool> modified;
  std::vector<UDFEditorSelectionState> selections;
};

UDFEditorWebView &view();
Messages &messages();

// Loads `document` as a new tab's page and waits for it; false when it did not load.
// `showsSavedContent`: the document is what its file holds.
bool load(const UDFDocument &document, int zoomPercent = 100, bool darkPaper = false, bool showsSavedContent = true);

// Loads raw HTML built around `bodyHTML` by the shell from an empty document whose body is
// replaced by the given markup (for markup the renderer never writes).
bool loadBodyMarkup(const QString &bodyHTML);

// Runs `script` in the page and waits for its result.
QVariant run(const QString &script);
// The same in another editor view's page.
QVariant runIn(UDFEditorWebView &editor, const QString &script);

// The page's snapshot through the controller; nothing when it gave none.
std::optional<QString> snapshot();
// The snapshot that names the blocks unchanged since the load (applied with the
// controller's loaded page).
std::optional<QString> changedBlocksSnapshot();

// `document` as its page states it (the full snapshot applied to it): the document that a
// load of it names blocks of.
UDFDocument settled(const UDFDocument &document);

// What a save of the page as it is now makes of `document`, the document it was loaded from: its
// snapshot of the blocks changed since the load, applied with that load as the application does.
// Its save must keep a line feed at the end of every paragraph but the last of each zone
// (ParagraphLineFeeds), or the court's editor joins the lines.
UDFDocument savedByThePage(const UDFDocument &document);

// The words and characters of the page's content as the saved document counts them: the
// page's snapshot applied to `base`, counted by the core.
std::pair<qint64, qint64> savedCounts(const UDFDocument &base = UDFDocument{});

// The counts of the "contentChanged" message that an input event makes the page post.
std::pair<qint64, qint64> postedCountsAfterInput();

// Puts the caret (or a selection from `start` to `end`) into the text of the first element
// that `selector` matches, counting characters of its text.
void select(const QString &selector, int start, int end = -1);

// Selects from `start` characters into the text of the element `first` finds to `end` characters
// into the text of the element `last` finds (its end where it holds fewer), as Shift and the arrow
// keys select it.
void selectAcross(const QString &first, int start, const QString &last, int end);

// Puts the caret at the start of the line (paragraph) that `selector` finds, before all it holds:
// a line may open with a tab box, which `select` cannot stand before, or hold nothing.
void caretAtLineStart(const QString &selector);

// Presses each key with its modifiers on the focused page and waits until the page has seen
// them all: key events reach the page on another channel than scripts do, so a script run
// right after them may come first.
void pressKeys(const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> &presses);

// Gives the shared view another width for the rest of the scope (a page narrower than the
// sheet lays the sheet out fitted to it), and each time waits until the page has taken it in.
class ViewWidth {
public:
  explicit ViewWidth(int width);
  ~ViewWidth();
  ViewWidth(const ViewWidth &) = delete;
  ViewWidth &operator=(const ViewWidth &) = delete;

  void set(int width);

private:
  int m_before;
};

// Follows, in the page, the texts it keeps for the application's pulls to take in pieces: from
// then on window.__pullsKept lists every pull whose text the page kept, and window.__piecesPending
// names those whose last piece is not taken yet (by pull, the text's length).
void followPulledTexts();

// Zooms the page and waits until its transition is over and the sheet is drawn at the zoom.
void zoomTo(int percent);

// Waits `milliseconds` with the event loop running.
void wait(int milliseconds);

// A document opened from a real sample.
UDFDocument sample(const QString &fileName);

// The text of every text inline of the body's paragraphs, one line per paragraph.
QString bodyText(const QString &snapshotJSON);

// The body's paragraphs as the page shows them, in order (those of table cells included), one
// line each, a tab box read as a tab.
QStringList shownLines();
// The same in another editor view's page.
QStringList shownLinesIn(UDFEditorWebView &editor);
}
