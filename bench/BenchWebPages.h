// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWebEnginePage;
class QWebEngineView;
class UDFEditorWebView;
struct UDFDocument;

// Loading and driving pages in the web engine for the editor page's benchmarks: the editor's own
// web view, and a plain view on an off-the-record profile of its own for the standalone page
// (served the same way as the editor's: by a scheme handler at a fresh URL).
namespace BenchWebPages {

// Runs the event loop until `done` holds or `timeoutMs` passes; whether it holds.
bool waitUntil(const std::function<bool()> &done, int timeoutMs);

// Runs the event loop for `milliseconds`, never sleeping while events wait (the web engine's
// browser side runs on this thread).
void pause(int milliseconds);

// Loads `document` into the editor as a new tab and waits until the page is ready.
bool openInEditor(UDFEditorWebView &editor, const UDFDocument &document);

// Copies the whole body of the page the editor shows, as Ctrl+A and Ctrl+C do; whether the
// clipboard came to hold markup.
bool copyWholeBody(UDFEditorWebView &editor);

// A shown web view with an off-the-record profile of its own, parented to nothing.
QWebEngineView *newPlainView();

// Loads `html` into a view made by newPlainView at a fresh URL and waits until it is ready.
bool openPlain(QWebEngineView &view, const QString &html);

// Runs `script` in `page` and waits for its result.
QVariant run(QWebEnginePage &page, const QString &script);

// Where the caret stands in the page's viewport, in CSS pixels.
struct CaretLine {
  double top = 0;
  double height = 0;
};

// Makes the zone of `zoneSelector` editable and puts the caret into its middle paragraph,
// scrolled into view; nothing when the zone holds no paragraph.
std::optional<CaretLine> putCaretIntoMiddle(QWebEnginePage &page, const QString &zoneSelector);

// The same at the end of the zone's last line (its last paragraph outside tables).
std::optional<CaretLine> putCaretAtEnd(QWebEnginePage &page, const QString &zoneSelector);
}
