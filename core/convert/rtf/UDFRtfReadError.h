// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why RTF bytes could not be read as styled text.
struct UDFRtfReadError {
  enum class Code {
    // The bytes do not begin with an RTF group ("{\rtf").
    notRTF,
    // Groups nest deeper than the reader follows.
    nestedTooDeep,
  };

  Code code = Code::notRTF;

  QString describe() const;
  bool operator==(const UDFRtfReadError &) const = default;
};
