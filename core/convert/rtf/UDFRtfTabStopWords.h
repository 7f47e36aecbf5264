// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFEnumTable.h"
#include "core/model/UDFTabAlignment.h"
#include "core/model/UDFTabLeader.h"

#include <array>
#include <string_view>

// The control words that state a tab stop's alignment and leader before its `\tx`, for the reader
// and the writer alike. A left stop and a stop without a leader state none (the empty word), and
// a bar stop is `\tb` in place of `\tx`. Where one case has more than one word, the first is the
// one written, and each is read: Word's middle dots have no leader of their own, and are read as
// dots.
namespace UDFRtfTabStopWords {

inline constexpr std::string_view barPosition = "tb";
inline constexpr std::string_view position = "tx";

inline constexpr std::array<UDFEnumTable::Row<UDFTabAlignment::Case, std::string_view>, 5> alignments{{
    {UDFTabAlignment::left, ""},
    {UDFTabAlignment::right, "tqr"},
    {UDFTabAlignment::center, "tqc"},
    {UDFTabAlignment::decimal, "tqdec"},
    {UDFTabAlignment::bar, ""},
}};

inline constexpr std::array<UDFEnumTable::Row<UDFTabLeader::Case, std::string_view>, 7> leaders{{
    {UDFTabLeader::none, ""},
    {UDFTabLeader::dots, "tldot"},
    {UDFTabLeader::hyphens, "tlhyph"},
    {UDFTabLeader::underline, "tlul"},
    {UDFTabLeader::thickLine, "tlth"},
    {UDFTabLeader::equals, "tleq"},
    {UDFTabLeader::dots, "tlmdot"},
}};

}
