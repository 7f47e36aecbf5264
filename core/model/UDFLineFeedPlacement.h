// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Where a paragraph's line feed stands in the text pool of the file it was read from. A save
// lays an unedited paragraph out as its file did, so that no offset after it moves and every
// element covers what it covered.
class UDFLineFeedPlacement {
public:
  enum Case : int {
    // After the paragraph's elements, or under the element of its closing run: where the writer
    // puts the line feed of any paragraph.
    afterElements,
    // Under the element of its last text run, with the run's text: the court's editor gives a
    // paragraph mark the face of the run before it that way ("Katip 166943\n" as one run). The
    // model holds the mark as a closing run in that face.
    inLastRun,
    // Nowhere: the text of the next paragraph follows the last element straight on, as after a
    // field that ends a line of a form ("İŞLEMİ YAPAN\t: " and the field).
    none,
  };

  constexpr UDFLineFeedPlacement(Case value = afterElements) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  static std::optional<UDFLineFeedPlacement> fromRawValue(QStringView raw);

  QString rawValue() const;

private:
  Case m_case;
};
