// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFDiffReport.h"

#include "core/analysis/UDFJsonFields.h"
#include "core/analysis/UDFMarkdownText.h"

#include <QJsonArray>

namespace {

// Renders a finished comparison as Markdown and carries it to JSON and back. The Markdown holds
// the titles, a summary of counts and a fenced diff block in which each line has a two-character
// prefix. In JSON the lines use their own conversion, and reading is all or nothing: one bad field
// or line rejects the whole report. The counts are taken as stored in both directions, not
// recounted from the lines.
QString prefixOf(UDFDiffLineKind kind) {
  switch (kind) {
  case UDFDiffLineKind::unchanged:
    return QStringLiteral("  ");
  case UDFDiffLineKind::added:
    return QStringLiteral("+ ");
  case UDFDiffLineKind::removed:
    return QStringLiteral("- ");
  }
  return {};
}

} // namespace

QString UDFDiffReport::markdownSummary() const {
  QString body;
  for (const UDFDiffLine &line : lines) {
    body += prefixOf(line.kind) + line.text + u'\n';
  }
  // The fence is chosen from the body, so the body must be complete by now. Each body line ends
  // with a line feed, which puts the closing fence on a line of its own.
  const QString fence = UDFMarkdownText::fenceFor(body);
  QString out;
  out += QStringLiteral("# Belge Karşılaştırma Raporu\n\n");
  out += QStringLiteral("- **Kaynak (Eski):** ") + UDFMarkdownText::inlineText(leftTitle) + u'\n';
  out += QStringLiteral("- **Hedef (Yeni):** ") + UDFMarkdownText::inlineText(rightTitle) + u'\n';
  // Each arg() fills the lowest-numbered marker left, so the order of the calls decides which
  // count goes where: 2 added, 1 removed and 5 unchanged read "+2 eklenen, -1 silinen, 5
  // değişmeyen satır".
  out += QStringLiteral("- **Özet:** +%1 eklenen, -%2 silinen, %3 değişmeyen satır\n\n")
             .arg(addedCount)
             .arg(removedCount)
             .arg(unchangedCount);
  out += fence + QStringLiteral("diff\n");
  out += body;
  out += fence + u'\n';
  return out;
}

QJsonObject UDFDiffReport::toJson() const {
  QJsonArray lineArray;
  for (const UDFDiffLine &line : lines) {
    lineArray.append(line.toJson());
  }
  return {{QStringLiteral("leftTitle"), leftTitle},       {QStringLiteral("rightTitle"), rightTitle},
          {QStringLiteral("lines"), lineArray},           {QStringLiteral("addedCount"), addedCount},
          {QStringLiteral("removedCount"), removedCount}, {QStringLiteral("unchangedCount"), unchangedCount}};
}

std::optional<UDFDiffReport> UDFDiffReport::fromJson(const QJsonObject &json) {
  using namespace UDFJsonFields;
  const auto left = requiredString(json, u"leftTitle");
  const auto right = requiredString(json, u"rightTitle");
  const auto added = requiredInt(json, u"addedCount");
  const auto removed = requiredInt(json, u"removedCount");
  const auto unchanged = requiredInt(json, u"unchangedCount");
  const QJsonValue lineValues = json.value(u"lines");
  // The array check matters because toArray() gives an empty array for any other type, which would
  // pass for a report without lines.
  if (!left || !right || !added || !removed || !unchanged || !lineValues.isArray()) {
    return std::nullopt;
  }
  UDFDiffReport report{*left, *right, {}, *added, *removed, *unchanged};
  for (const QJsonValue &value : lineValues.toArray()) {
    const auto line = value.isObject() ? UDFDiffLine::fromJson(value.toObject()) : std::nullopt;
    if (!line) {
      return std::nullopt;
    }
    report.lines.push_back(*line);
  }
  return report;
}
