// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <vector>

// What the words right before a number call it. A number that looks like a telephone number
// may be a tax number ("Vergi Kimlik No: 5345678901"), and a landline written without its
// area code's 0, or without an area code at all, is a telephone number only under a label.
enum class UDFKVKKNumberLabel { none, telephone, tax };

// Labels are read word by word, as lawyers and forms write them: "Tel:", "telefon numarası",
// "Cep Telefonu", a form's element names in camel case ("sabitTel", "evTel", "vergiKimlikNo"),
// abbreviations with dots ("V.K.N.", "V.D.", "V. D."), in any letter case, Turkish dotted and dotless i
// alike.
namespace UDFKVKKNumberLabels {

// How far before a number, in UTF-16 units, its label may begin: the number's own list before
// it ("Tel/Fax:2519212-2537869-2515170") and a tax office's name ("Vergi Dairesi: Büyük
// Mükellefler - ...") included.
inline constexpr qsizetype reach = 96;

// The label of the number that starts at `start`, read back over its line. The nearest label
// word decides: a telephone word ("tel", "telefon", "sabit", "ev", "iş", "gsm", "cep", "faks")
// with nothing but number words ("no", "numarası") between it and the number, unless a tax word
// stands right before it ("VKN/Tel"); or a tax word ("vergi", "VKN", "V.K.N.", "VN", "V.D.")
// with at most four words (an office's name) between. Numbers listed after a label share it.
UDFKVKKNumberLabel before(const QString &text, qsizetype start);

// Where every telephone word of the text starts, ascending: the numbers such a word labels
// begin within `reach` of it.
std::vector<qsizetype> telephoneWordStarts(const QString &text);

}
