// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFParagraphTextReplacement.h"

#include <optional>

namespace UDFParagraphTextReplacement {

namespace {

// The characters a node shows in the plain text when it can hold part of a replaced text: text
// runs, and the explicit space elements that editors put between runs (a number written with
// them between its digit groups is still one value).
std::optional<QString> replaceableText(const UDFInlineNode &node) {
  if (const UDFTextRun *run = node.asText()) {
    return run->text;
  }
  if (const UDFInlineSpace *space = node.asSpace()) {
    return space->text.isEmpty() ? QStringLiteral(" ") : space->text;
  }
  return std::nullopt;
}

// Puts the rewritten characters of one node back; returns whether the node lost all of
// them. A space element that now holds other text becomes a text run with its font, so that a
// space element only ever holds white space.
bool store(UDFInlineNode &node, const QString &before, QString after) {
  if (after == before) {
    return false;
  }
  if (after.isEmpty()) {
    return true;
  }
  if (UDFTextRun *run = node.asText()) {
    run->text = std::move(after);
  } else if (const UDFInlineSpace *space = node.asSpace()) {
    UDFTextRun run;
    run.family = space->family;
    run.size = space->size;
    run.text = std::move(after);
    node = UDFInlineNode::text(std::move(run));
  }
  return false;
}

}

int replace(std::vector<UDFInlineNode> &inlines, const Finder &find) {
  int count = 0;
  std::vector<bool> emptiedNodes(inlines.size(), false);
  for (std::size_t k = 0; k < inlines.size();) {
    if (UDFField *field = inlines[k].asField()) {
      std::vector<QString> value{field->value};
      count += UDFTextReplacement::replaceAcrossPieces(value, field->value, find(field->value));
      field->value = std::move(value.front());
      ++k;
      continue;
    }
    std::size_t end = k;
    std::vector<QString> texts;
    QString joined;
    while (end < inlines.size()) {
      std::optional<QString> text = replaceableText(inlines[end]);
      if (!text) {
        break;
      }
      joined += *text;
      texts.push_back(std::move(*text));
      ++end;
    }
    if (end == k) {
      ++k;
      continue;
    }
    const std::vector<UDFTextReplacement::Occurrence> occurrences = find(joined);
    if (!occurrences.empty()) {
      const std::vector<QString> before = texts;
      count += UDFTextReplacement::replaceAcrossPieces(texts, joined, occurrences);
      for (std::size_t r = k; r < end; ++r) {
        emptiedNodes[r] = store(inlines[r], before[r - k], std::move(texts[r - k]));
      }
    }
    k = end;
  }
  std::vector<UDFInlineNode> kept;
  kept.reserve(inlines.size());
  for (std::size_t k = 0; k < inlines.size(); ++k) {
    if (!emptiedNodes[k]) {
      kept.push_back(std::move(inlines[k]));
    }
  }
  inlines = std::move(kept);
  return count;
}

}
