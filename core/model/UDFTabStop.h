// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFTextWriter.h"
#include "core/model/UDFTabAlignment.h"
#include "core/model/UDFTabLeader.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// One tab stop of a paragraph. `alignment` and `leader` are UYAP's integer codes, kept
// and written unchanged, also those that name no UDFTabAlignment or UDFTabLeader.
struct UDFTabStop {
  double position = 0.0;
  qint64 alignment = 0;
  qint64 leader = 0;

  // A stop with the codes of `alignment` and `leader`.
  static UDFTabStop make(double position, UDFTabAlignment alignment, UDFTabLeader leader = UDFTabLeader::none);

  // What the codes name; nothing for a code that names nothing.
  std::optional<UDFTabAlignment> namedAlignment() const;
  std::optional<UDFTabLeader> namedLeader() const;

  // "position:alignment:leader" with one decimal for the position ("72.5:2:1"), or as many as
  // it takes to keep the position a file gave ("538.58709:1:0"): a stop on the text area's
  // edge that a save moved by a hundredth of a point past it would wrap the text it ends.
  QString uyapEncoded() const;
  // The same text appended to `out`.
  void appendUyapEncoded(UDFTextWriter &out) const;

  // Reads a comma-separated tab set; never fails, skips pieces it cannot read.
  static std::vector<UDFTabStop> parseTabSet(const std::optional<QString> &text);

  // A paragraph without a tab set has a stop every this many points from its left indent, as
  // the court's editor lays such a paragraph's label column out.
  static constexpr double defaultInterval = 72.0;
  // A tab that finds no stop after it in its paragraph's tab set (one that holds no stop, or
  // past its last) moves this many points on.
  static constexpr double stepWithoutStops = 5.0;
  // In a centred or right-aligned paragraph every tab moves this many points on, whatever its
  // stops.
  static constexpr double stepCentredOrRight = 10.0;

  bool operator==(const UDFTabStop &) const = default;
};
