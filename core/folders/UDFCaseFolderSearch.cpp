// SPDX-License-Identifier: LicenseRef-Proprietary
// Searching the documents of a case folder for a phrase.
#include "core/folders/UDFCaseFolderService.h"
#include "core/folders/UDFCaseFolderSupport.h"
#include "core/folders/UDFFolderOrder.h"
#include "core/folders/UDFSearchSnippet.h"
#include "core/folders/UDFTurkishTextSearch.h"
#include "core/format/UDFDocumentService.h"

#include <algorithm>

namespace UDFCaseFolderService {
namespace {

// Searches a case folder one document at a time and returns the hits ranked. The phrase is
// trimmed, the files are collected, and each document's plain text goes through one shared matcher
// and one shared snippet builder. Unreadable files are noted as text and do not stop the search.
// The hits are sorted once, after the loop, with the same order object that collected the files.
constexpr int kMaxSnippets = 3;

// The hit of one document, or nothing when the phrase does not occur in it.
std::optional<UDFCaseSearchHit> searchDocument(const UDFDocument &document, UDFTurkishTextSearch &search,
                                               UDFSearchSnippet &snippet) {
  const QString text = document.plainText();
  const std::vector<UDFTurkishTextSearch::Match> matches = search.matches(text);
  if (matches.empty()) {
    return std::nullopt;
  }
  UDFCaseSearchHit hit;
  hit.matchCount = static_cast<int>(matches.size());
  hit.isSigned = document.isSigned();
  // The builder keeps a pointer to this local text, so it must be set again for each document
  // before around is called.
  snippet.setText(text);
  for (const auto &match : matches) {
    // The cap counts stored excerpts, not matches, so repeats use up no place. Five matches with
    // excerpts A, A, B, C, D store A, B, C and still report a matchCount of 5.
    if (hit.snippets.size() >= kMaxSnippets) {
      break;
    }
    const QString excerpt = snippet.around(match.start, match.length);
    if (!hit.snippets.contains(excerpt)) {
      hit.snippets.append(excerpt);
    }
  }
  return hit;
}

// Sorts by path first and then stably by match count, so hits with equal counts stay in path
// order. For example a.udf (2), b.udf (5), c.udf (2) become b, a, c.
void sortHits(std::vector<UDFCaseSearchHit> &hits, const UDFFolderOrder &order) {
  std::vector<QString> paths;
  paths.reserve(hits.size());
  for (const UDFCaseSearchHit &hit : hits) {
    paths.push_back(hit.relativePath);
  }
  std::vector<UDFCaseSearchHit> byPath;
  byPath.reserve(hits.size());
  for (const std::size_t index : order.ascendingIndices(paths)) {
    // Each index occurs once, so no hit is moved from twice.
    byPath.push_back(std::move(hits[index]));
  }
  std::stable_sort(byPath.begin(), byPath.end(),
                   [](const UDFCaseSearchHit &a, const UDFCaseSearchHit &b) { return a.matchCount > b.matchCount; });
  hits = std::move(byPath);
}

} // namespace

UDFResult<UDFCaseSearchResult, UDFFolderAccessError> searchFolder(const QString &folder, const QString &query, bool caseSensitive,
                                                                  bool recursive, const UDFFolderProgress &progress,
                                                                  const UDFFolderStopRequest &shouldStop) {
  const QString phrase = query.trimmed();
  if (phrase.isEmpty()) {
    return UDFCaseSearchResult{};
  }
  const UDFFolderOrder order;
  auto collection = UDFCaseFolderSupport::collect(folder, recursive, order);
  if (!collection) {
    return collection.error();
  }
  const QStringList &files = collection->files;
  UDFTurkishTextSearch search(phrase, caseSensitive);
  UDFSearchSnippet snippet;
  UDFCaseSearchResult result;
  // Set before the loop, so a search stopped early still reports the number of collected files.
  result.scannedCount = static_cast<int>(files.size());
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString fileName = UDFCaseFolderSupport::fileName(files[i]);
    if (progress) {
      progress(static_cast<int>(i + 1), result.scannedCount, fileName);
    }
    if (shouldStop && shouldStop()) {
      // Leaves only the loop: the hits found so far are still sorted and returned as a success.
      break;
    }
    // Opened, searched and released before the next file is read.
    const auto document = UDFCaseFolderSupport::openDocument(*collection, files[i]);
    const QString relativePath = UDFCaseFolderSupport::relativePath(files[i], collection->folder);
    if (!document) {
      result.unreadable.append(relativePath + QStringLiteral(": ") + describeError(document.error()));
      continue;
    }
    if (auto hit = searchDocument(*document, search, snippet)) {
      // searchDocument knows only the document, so the path fields are filled in here; sortHits
      // later depends on relativePath.
      hit->filePath = files[i];
      hit->fileName = fileName;
      hit->relativePath = relativePath;
      result.hits.push_back(std::move(*hit));
    }
  }
  sortHits(result.hits, order);
  return result;
}

}
