// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QUuid>
#include <QtGlobal>

#include <optional>

// Which sheet the studio window shows, and which showing of it: every presentation has a
// generation of its own, so work started for one showing can tell that the sheet on screen
// is another one.
struct UDFStudioPresentation {
  enum class Sheet { none, settings, sign, kvkk, diff, caseFolderHub, placeholderWizard };

  Sheet sheet = Sheet::none;
  quint64 generation = 0;
  // The tab shown when the sheet came up: the document a sheet that works on one acts on, even
  // when another tab is shown by the time it acts (a file handed over from a second start).
  std::optional<QUuid> document;

  bool shows(Sheet which) const { return sheet == which; }
  bool operator==(const UDFStudioPresentation &) const = default;
};
