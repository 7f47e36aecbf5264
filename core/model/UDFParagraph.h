// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFAlignment.h"
#include "core/model/UDFBulletType.h"
#include "core/model/UDFInlineNode.h"
#include "core/model/UDFLineFeedPlacement.h"
#include "core/model/UDFNumberType.h"
#include "core/model/UDFPreservedAttributes.h"
#include "core/model/UDFPreservedElement.h"
#include "core/model/UDFTabStop.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// A paragraph: its layout, list membership, default font and inline content.
struct UDFParagraph {
  UDFAlignment alignment = UDFAlignment::left;
  double leftIndent = 0.0;
  double rightIndent = 0.0;
  double firstLineIndent = 0.0;
  // How much further in than the first line the paragraph's other lines start (the file's
  // "Hanging"): wrapped lines of a "LABEL<tab>: value" column stand under the value.
  double hanging = 0.0;
  double lineSpacing = 1.0;
  double spaceAbove = 0.0;
  double spaceBelow = 0.0;
  std::vector<UDFTabStop> tabSet{};
  bool numbered = false;
  std::optional<UDFNumberType> numberType{};
  bool bulleted = false;
  std::optional<UDFBulletType> bulletType{};
  std::optional<qint64> listId{};
  qint64 listLevel = 0;
  std::optional<QString> resolver{};
  std::optional<QString> family{};
  std::optional<double> size{};
  std::vector<UDFInlineNode> inlines{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};
  // Child elements the reader passes over; position: the inline nodes before each.
  std::vector<UDFPreservedElement> preservedElements{};
  // Where the file put the paragraph's line feed; a paragraph built or edited here has it where
  // the writer puts it.
  UDFLineFeedPlacement lineFeed{};

  // The plain texts of the inlines joined without separator.
  QString plainText() const;

  // Whether the file gave the paragraph a tab set that holds no stop (TabSet="", kept as the
  // file spelt it): the court's editor moves each of its tabs a few points on, where a paragraph
  // without a tab set has the default stops.
  bool hasEmptyTabSet() const;

  // The run that closes the paragraph: its last inline when that is a run without text. A
  // file's element that covers the paragraph's line feed (or an empty paragraph's only element)
  // reads as one; it holds no text, only the formatting the file gave the paragraph's end, by
  // which the court's editor sizes an empty line. Null when there is none.
  const UDFTextRun *closingRun() const;

  // The field that ends the paragraph over its line feed: its last inline, when that is a field
  // whose value ends in a line feed, as the court's editor writes a line that holds a field to be
  // filled in later. That line feed is the paragraph's own and opens no line; the line's end takes
  // the field's face, as a closing run's. Null when the paragraph ends otherwise.
  const UDFField *fieldOverLineFeed() const;

  bool operator==(const UDFParagraph &other) const;
};
