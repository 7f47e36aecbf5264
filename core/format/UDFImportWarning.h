// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <optional>
#include <vector>

// Content of an imported file that the document model could not take over. The import still
// succeeds; the user is told what is missing instead of finding out from the printed page.
struct UDFImportWarning {
  enum class Kind {
    imageDropped,
    imageUnrecognised,
    tableFlattened,
    mergedCellsSplit,
    headerFooterDropped,
    notesDropped,
    commentsDropped,
    objectDropped,
    misplacedContentDropped,
    deepNestingFlattened,
    controlCharactersReplaced,
    paperSizeUnsupported,
    lineSpacingApproximated,
    tabLeadersNotDrawn,
    headerVariantDropped,
    footerVariantDropped,
    firstPageHeaderDropped,
    firstPageFooterDropped,
    headerPageNumberMoved,
    textAfterPageNumberSeparated,
    pageCountDropped,
    linesBelowPageNumberMoved,
    pageNumbersNotArabic,
    fileTruncated,
    sectionPageSetupDropped,
    linkedImageDropped,
  };

  Kind kind = Kind::imageDropped;

  bool operator==(const UDFImportWarning &) const = default;

  // The user-facing Turkish text.
  QString describe() const;
  // The same in English, for the window's English interface; nothing for a kind that has no
  // English text yet, which the window then shows in Turkish.
  std::optional<QString> describeInEnglish() const;

  // Adds a warning of `kind` unless `warnings` already holds one: a file with a hundred
  // pictures gets one line about pictures, not a hundred.
  static void add(std::vector<UDFImportWarning> &warnings, Kind kind);
};
