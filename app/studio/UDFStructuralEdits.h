// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioServices.h"
#include "core/model/UDFDocument.h"
#include "core/model/UDFDocumentStats.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

struct UDFPageFormat;

// The changes made on the shown tab's model rather than in its page: page setup, header,
// footer, page numbering and the background image, and any other change of the whole document.
// Each pulls the page first and reloads it after. Owned by the studio view model, on the GUI
// thread.
class UDFStructuralEdits final : public QObject {
  Q_OBJECT
public:
  // A change of a tab's document worked out on a worker: the changed document and how many
  // places changed (none: the tab keeps its document and its page).
  struct ModelChange {
    UDFDocument document;
    int changes = 0;
    // The changed document's counts (filled in by the change's run).
    UDFDocumentStats stats;
  };
  using ModelChanger = std::function<ModelChange(const UDFDocument &document)>;

  explicit UDFStructuralEdits(const UDFStudioServices &services) : m_services(services) {}

  QCoro::Task<void> updateActivePageFormat(std::function<void(UDFPageFormat &)> change);
  QCoro::Task<void> toggleActiveHeader();
  QCoro::Task<void> toggleActiveFooter();
  QCoro::Task<void> updateActiveHeaderText(QString text);
  QCoro::Task<void> updateActiveFooter(QString text, std::optional<QString> pageNumberSpec);
  // Changes only where the page number stands (nothing: no number); the footer's text, as
  // the page shows it, stays.
  QCoro::Task<void> updateActivePageNumbering(std::optional<QString> pageNumberSpec);
  QCoro::Task<void> presentBackgroundImagePanel();
  QCoro::Task<void> removeBackgroundImage();
  // Pulls the page of tab `tabID` (the shown tab when none is named), works `change` out on a
  // worker and, when it changed anything, puts the result in the tab and reloads its page; how
  // many places changed, nothing when it was given up (the page could not be read, the tab closed
  // or reloaded meanwhile).
  QCoro::Task<std::optional<int>> runModelChange(ModelChanger change, std::optional<QUuid> tabID = std::nullopt);

private:
  QCoro::Task<void> runStructuralEdit(std::function<void(UDFDocument &)> change, std::optional<QString> toast);

  UDFStudioServices m_services;
};
