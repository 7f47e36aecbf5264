// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One document of a case folder that contains the searched phrase at least once.
struct UDFCaseSearchHit {
  QString filePath;
  QString fileName;
  QString relativePath; // below the searched folder, or the file name
  int matchCount = 0;   // non-overlapping occurrences, at least 1
  QStringList snippets; // at most three distinct excerpts, in the order of their matches
  bool isSigned = false;

  // Computed, never stored.
  QString id() const { return filePath; }

  bool operator==(const UDFCaseSearchHit &) const = default;

  // Exactly the six fields, under their own names.
  QJsonObject toJson() const;
  // All six keys are required and typed.
  static std::optional<UDFCaseSearchHit> fromJson(const QJsonObject &json);
};

// What a folder search gives: how many UDF files were collected (unreadable ones included),
// the ones that could not be opened and so were not searched, and the hits, most matches
// first.
struct UDFCaseSearchResult {
  int scannedCount = 0;
  QStringList unreadable; // "<relative path>: <description>", in processing order
  std::vector<UDFCaseSearchHit> hits;

  bool operator==(const UDFCaseSearchResult &) const = default;
};
