// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKNumberLabel.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <functional>

namespace UDFKVKKNumberLabels {
namespace {

enum class WordKind { telephone, tax, number, other };

// A word of a label, or a run of digits (another number of a list, or one that stands between
// a label and the number).
struct Token {
  bool isDigits = false;
  WordKind kind = WordKind::other;
  qsizetype start = 0;
};

// The words of a label name an office or a subject at most this many words long between a tax
// label and its number ("Vergi Dairesi: Büyük Mükellefler - ...").
constexpr int kMaxWordsAfterTaxLabel = 4;
// No label word is longer ("telefonlari").
constexpr qsizetype kLongestLabelWord = 11;

bool isLetter(QChar c) { return c.isLetter() || c.isMark(); }

bool isLineBreak(QChar c) {
  const char16_t u = c.unicode();
  return u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// Lower case with the dotted and dotless i taken as one letter, so that "VERGİ", "VERGI" and
// "vergi" read alike; marks (a decomposed İ's dot) are dropped.
WordKind classify(QStringView word) {
  if (word.size() > kLongestLabelWord) {
    return WordKind::other;
  }
  std::array<char16_t, kLongestLabelWord> buffer{};
  qsizetype length = 0;
  for (const QChar c : word) {
    if (c.isMark()) {
      continue;
    }
    const char16_t u = c.unicode();
    buffer[static_cast<std::size_t>(length++)] = u == u'I' || u == 0x0130 || u == 0x0131 ? u'i' : c.toLower().unicode();
  }
  const std::u16string_view folded(buffer.data(), static_cast<std::size_t>(length));
  static constexpr std::u16string_view telephoneWords[] = {
      u"tel",  u"telefon", u"telefonu", u"telefonum", u"telefonumuz", u"telefonlar", u"telefonlari", u"fax",
      u"faks", u"faksi",   u"gsm",      u"cep",       u"sabit",       u"ev",         u"iş",          u"is"};
  static constexpr std::u16string_view taxWords[] = {u"vergi", u"vkn", u"vn", u"vd"};
  static constexpr std::u16string_view numberWords[] = {u"no",      u"nu",        u"nosu", u"numara", u"numarasi",
                                                        u"numaram", u"numaramiz", u"hat",  u"hatti"};
  const auto among = [folded](const auto &words) {
    return std::find(std::begin(words), std::end(words), folded) != std::end(words);
  };
  if (among(telephoneWords)) {
    return WordKind::telephone;
  }
  if (among(taxWords)) {
    return WordKind::tax;
  }
  return among(numberWords) ? WordKind::number : WordKind::other;
}

// Single letters each followed by a dot, as one word: "V.K.N.", "V.D." and "V. D." read "VKN"
// and "VD"; a last letter without its dot counts too ("V.K.N:"). The end of the abbreviation, or
// 0 when none starts at `at`.
qsizetype abbreviationEnd(const QString &text, qsizetype at, qsizetype to, QString &letters) {
  const auto singleLetterAt = [&](qsizetype p) {
    return p < to && isLetter(text[p]) && (p + 1 >= to || !isLetter(text[p + 1])) && (p == 0 || !isLetter(text[p - 1]));
  };
  qsizetype end = 0;
  qsizetype p = at;
  while (singleLetterAt(p) && p + 1 < to && text[p + 1] == u'.') {
    letters += text[p];
    p += 2;
    end = p;
    // Many write a tax office's abbreviation with a blank after each dot ("Çankaya V. D.").
    if (p + 2 < to && text[p] == u' ' && singleLetterAt(p + 1) && text[p + 2] == u'.') {
      ++p;
    }
  }
  if (end > 0 && singleLetterAt(p)) {
    letters += text[p];
    end = p + 1;
  }
  return letters.size() >= 2 ? end : 0;
}

// The parts of a run of letters written in camel case: "sabitTel", "vergiKimlikNo", "GSMNo".
void splitCamelCase(const QString &text, qsizetype start, qsizetype end, const std::function<void(qsizetype, qsizetype)> &part) {
  qsizetype partStart = start;
  for (qsizetype k = start + 1; k < end; ++k) {
    const bool lowerToUpper = text[k - 1].isLower() && text[k].isUpper();
    const bool acronymEnds = text[k - 1].isUpper() && text[k].isUpper() && k + 1 < end && text[k + 1].isLower();
    if (lowerToUpper || acronymEnds) {
      part(partStart, k);
      partStart = k;
    }
  }
  part(partStart, end);
}

void tokenize(const QString &text, qsizetype from, qsizetype to, const std::function<void(const Token &)> &emit) {
  for (qsizetype at = from; at < to;) {
    const QChar c = text[at];
    if (c.isDigit()) {
      emit({true, WordKind::other, at});
      while (at < to && text[at].isDigit()) {
        ++at;
      }
    } else if (isLetter(c)) {
      QString letters;
      if (const qsizetype end = abbreviationEnd(text, at, to, letters)) {
        emit({false, classify(letters), at});
        at = end;
        continue;
      }
      qsizetype end = at;
      while (end < to && isLetter(text[end])) {
        ++end;
      }
      splitCamelCase(text, at, end, [&](qsizetype start, qsizetype partEnd) {
        emit({false, classify(QStringView(text).sliced(start, partEnd - start)), start});
      });
      at = end;
    } else {
      ++at;
    }
  }
}

// The characters of a number as it is written: digits and the separators inside it.
bool isNumberCharacter(QChar c) {
  return c.isDigit() || c == u' ' || c == u'.' || c == u'(' || c == u')' || c == u'+' || c == u'-';
}

bool isListSeparator(QChar c) { return c == u'-' || c == u'/' || c == u',' || c == u';'; }

// Where the list that the number at `start` belongs to begins: the numbers before it, each
// followed by a hyphen, slash, comma or semicolon ("2519212-2537869-", "0312 417 24 17 / "),
// share the label before the first.
qsizetype listStart(const QString &text, qsizetype from, qsizetype start) {
  qsizetype listed = start;
  for (;;) {
    qsizetype at = listed;
    while (at > from && text[at - 1] == u' ') {
      --at;
    }
    if (at == from || !isListSeparator(text[at - 1])) {
      return listed;
    }
    --at;
    while (at > from && text[at - 1] == u' ') {
      --at;
    }
    if (at == from || !text[at - 1].isDigit()) {
      return listed;
    }
    while (at > from && isNumberCharacter(text[at - 1])) {
      --at;
    }
    listed = at;
  }
}

// A telephone word decides for the number unless a tax word stands in its label right before it.
UDFKVKKNumberLabel telephoneOrTax(const std::vector<Token> &tokens, std::size_t telephoneWord) {
  for (std::size_t k = telephoneWord; k > 0; --k) {
    const Token &token = tokens[k - 1];
    if (token.isDigits || token.kind == WordKind::other) {
      break;
    }
    if (token.kind == WordKind::tax) {
      return UDFKVKKNumberLabel::tax;
    }
  }
  return UDFKVKKNumberLabel::telephone;
}

}

UDFKVKKNumberLabel before(const QString &text, qsizetype start) {
  qsizetype from = std::max<qsizetype>(0, start - reach);
  for (qsizetype at = start; at > from; --at) {
    if (isLineBreak(text[at - 1])) {
      from = at;
      break;
    }
  }
  // A word or an abbreviation the reach cuts in two is none: the label is read from a blank on,
  // as telephoneWordStarts reads it.
  while (from > 0 && from < start && !text[from - 1].isSpace()) {
    ++from;
  }
  std::vector<Token> tokens;
  tokenize(text, from, listStart(text, from, start), [&tokens](const Token &token) { tokens.push_back(token); });
  int wordsBetween = 0;
  for (std::size_t k = tokens.size(); k > 0; --k) {
    const Token &token = tokens[k - 1];
    if (token.isDigits) {
      return UDFKVKKNumberLabel::none;
    }
    switch (token.kind) {
    case WordKind::tax:
      return UDFKVKKNumberLabel::tax;
    case WordKind::telephone:
      return wordsBetween == 0 ? telephoneOrTax(tokens, k - 1) : UDFKVKKNumberLabel::none;
    case WordKind::number:
      break;
    case WordKind::other:
      if (++wordsBetween > kMaxWordsAfterTaxLabel) {
        return UDFKVKKNumberLabel::none;
      }
      break;
    }
  }
  return UDFKVKKNumberLabel::none;
}

std::vector<qsizetype> telephoneWordStarts(const QString &text) {
  std::vector<qsizetype> starts;
  tokenize(text, 0, text.size(), [&starts](const Token &token) {
    if (!token.isDigits && token.kind == WordKind::telephone) {
      starts.push_back(token.start);
    }
  });
  return starts;
}

}
