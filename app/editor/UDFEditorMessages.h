// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/editor/UDFEditorContentState.h"
#include "app/editor/UDFEditorSelectionState.h"

#include <QJsonValue>
#include <QtGlobal>

#include <optional>

// What a "contentChanged" message tells: the live counts, and whether the content differs from
// what the file holds (false only when the page knows that it is that content again).
struct UDFEditorContentChange {
  qint64 words = 0;
  qint64 chars = 0;
  bool modified = true;
  bool operator==(const UDFEditorContentChange &) const = default;
};

// What a "copying" message tells: a copy starts, or it is done and wrote the clipboard or not.
struct UDFEditorCopyReport {
  bool done = false;
  bool wrote = false;
  bool operator==(const UDFEditorCopyReport &) const = default;
};

// Reading the bodies of the page's messages. A body that is not an object gives nothing;
// a key that is missing or of another type takes its default.
namespace UDFEditorMessages {

std::optional<UDFEditorContentChange> contentChanged(const QJsonValue &body);
// The page's answer about its content (JSON text); nothing unless an object that tells the keys
// the page has seen.
std::optional<UDFEditorContentState> contentState(const QString &json);
std::optional<UDFEditorSelectionState> selectionChanged(const QJsonValue &body);
// The share of the chosen zoom that a "sheetFitted" message says the sheet is drawn at; nothing
// unless a number above 0 and at most 1.
std::optional<double> sheetFitted(const QJsonValue &body);
std::optional<UDFEditorCopyReport> copying(const QJsonValue &body);
}
