// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

struct UCollator;
struct UStringSearch;

// Finds a phrase in texts the way a Turkish reader compares words: İ pairs with i and I with ı
// when case does not matter, ş is never s, and a precomposed letter matches its decomposed
// form. Built once per search operation for one phrase and reused for every text.
class UDFTurkishTextSearch {
public:
  struct Match {
    qsizetype start = 0; // UTF-16 index into the text
    qsizetype length = 0;
    bool operator==(const Match &) const = default;
  };

  UDFTurkishTextSearch(const QString &phrase, bool caseSensitive);
  ~UDFTurkishTextSearch();
  UDFTurkishTextSearch(const UDFTurkishTextSearch &) = delete;
  UDFTurkishTextSearch &operator=(const UDFTurkishTextSearch &) = delete;

  // Every match in `text` from its start; the next search begins where a match ends, so
  // matches never overlap. The text is only read during the call.
  std::vector<Match> matches(const QString &text);

private:
  // The matches in a text folded as the plain phrase is.
  std::vector<Match> simpleMatches(const QString &folded) const;

  QString m_phrase;
  // The phrase folded for the plain search, when it holds only characters that search
  // covers; empty otherwise.
  QString m_simplePhrase;
  bool m_caseSensitive = false;
  UCollator *m_collator = nullptr;
  UStringSearch *m_search = nullptr;
};
