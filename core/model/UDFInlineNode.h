// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFField.h"
#include "core/model/UDFInlineImage.h"
#include "core/model/UDFPreservedAttributes.h"
#include "core/model/UDFTextRun.h"

#include <QString>

#include <optional>
#include <variant>

// One tab character and the font it is set in.
struct UDFInlineTab {
  std::optional<QString> family{};
  std::optional<double> size{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};

  // The bold, italic, underline and strike-through the court's editor writes on a tab element
  // itself (kept among its preserved attributes), as a run without text: its gap carries these
  // lines as a run's text would, so that "DAVALI<tab/><tab/>:" stays underlined to the colon.
  UDFTextRun formatting() const;

  bool operator==(const UDFInlineTab &other) const;
};

// An explicit space element; `text` holds the characters it covers.
struct UDFInlineSpace {
  QString text = QStringLiteral(" ");
  std::optional<QString> family{};
  std::optional<double> size{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};

  bool operator==(const UDFInlineSpace &other) const;
};

// One piece of a paragraph: text, image, tab, space or field.
struct UDFInlineNode {
  enum class Kind { text, image, tab, space, field };

  // The alternatives in the order of `Kind`.
  std::variant<UDFTextRun, UDFInlineImage, UDFInlineTab, UDFInlineSpace, UDFField> value{};

  static UDFInlineNode text(UDFTextRun run) { return {std::move(run)}; }
  static UDFInlineNode image(UDFInlineImage image) { return {std::move(image)}; }
  static UDFInlineNode tab(UDFInlineTab tab = {}) { return {std::move(tab)}; }
  static UDFInlineNode space(UDFInlineSpace space) { return {std::move(space)}; }
  static UDFInlineNode field(UDFField field) { return {std::move(field)}; }

  Kind kind() const { return static_cast<Kind>(value.index()); }

  // The payload of the case, or null when the node holds another case.
  const UDFTextRun *asText() const { return std::get_if<UDFTextRun>(&value); }
  UDFTextRun *asText() { return std::get_if<UDFTextRun>(&value); }
  const UDFInlineImage *asImage() const { return std::get_if<UDFInlineImage>(&value); }
  UDFInlineImage *asImage() { return std::get_if<UDFInlineImage>(&value); }
  const UDFInlineTab *asTab() const { return std::get_if<UDFInlineTab>(&value); }
  UDFInlineTab *asTab() { return std::get_if<UDFInlineTab>(&value); }
  const UDFInlineSpace *asSpace() const { return std::get_if<UDFInlineSpace>(&value); }
  UDFInlineSpace *asSpace() { return std::get_if<UDFInlineSpace>(&value); }
  const UDFField *asField() const { return std::get_if<UDFField>(&value); }
  UDFField *asField() { return std::get_if<UDFField>(&value); }

  // The node as plain text: the run's text, nothing for an image, a tab character, the
  // space's text (one blank when empty), a field's value or "{name}" when it has none.
  QString plainText() const;

  bool operator==(const UDFInlineNode &other) const { return value == other.value; }
};
