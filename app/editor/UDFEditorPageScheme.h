// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QUrl>
#include <QUuid>

// The URL scheme from which the editor web view loads its page. Every load gets a URL of its
// own (tab id and load revision), so that a late answer for an earlier page never stands in
// for the current one.
namespace UDFEditorPageScheme {

inline constexpr char kScheme[] = "velkudf-editor";

// Registers the scheme; must run before the application object exists. A second call does
// nothing.
void registerScheme();

QUrl pageUrl(const QUuid &tabId, int loadRevision);

}
