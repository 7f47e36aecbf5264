// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QString>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include <optional>

class UDFDocumentTab;

// The open documents as the services that act on them reach them: the tabs, the pull of the
// page on screen into its tab before anything reads it, and a new tab for a document the studio
// made. The studio view model is the one that holds them; its services are handed this, not the
// object that owns them.
class UDFStudioDocuments {
public:
  // What pulling the page's content into a tab came to.
  enum class EditorSync {
    nothingToPull, // no page of that tab is on screen: the model is what the user sees
    applied,
    failed, // the page is there but its content could not be read: nothing may go on
  };
  // Who tells the user that the page could not be read.
  enum class SyncFailureReport { toast, caller };

  virtual ~UDFStudioDocuments() = default;

  virtual std::optional<QUuid> activeTabID() const = 0;
  virtual UDFDocumentTab *activeTab() const = 0;
  // Null once the tab is closed.
  virtual UDFDocumentTab *tab(const QUuid &id) const = 0;
  // The one pull of the page into the model, made before anything reads or replaces a tab's
  // document: the page on screen goes into tab `id` (the active tab when none is named) when it
  // is that tab's page. A page that is there but cannot be read comes to `failed`, which a toast
  // tells the user unless `report` leaves that to the caller.
  virtual QCoro::Task<EditorSync> syncActiveDocumentFromEditor(std::optional<QUuid> id = std::nullopt,
                                                               SyncFailureReport report = SyncFailureReport::toast) = 0;
  // What the user is told when the page could not be read.
  virtual QString unreadablePageText() const = 0;
  // Adds a new dirty tab without a file for a document the studio made of the file in
  // `sourceFolder` (empty: of none), pulling the page on screen first; whether it became the
  // shown tab (not when that page could not be read).
  virtual QCoro::Task<bool> addDocumentTab(QString title, UDFDocument document, QString sourceFolder) = 0;
};
