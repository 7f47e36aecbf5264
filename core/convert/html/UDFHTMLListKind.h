// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFBulletType.h"
#include "core/model/UDFNumberType.h"

#include <QString>
#include <QStringView>

// The kind of list another program's list item belongs to, in the model's list styles.
struct UDFHTMLListKind {
  bool numbered = false;
  UDFNumberType numberType = UDFNumberType::numberDot;
  UDFBulletType bulletType = UDFBulletType::ellipse;

  // An item of an ol (`ordered`) or ul, by its CSS list-style-type, else the list's type
  // attribute ("1", "a", "A", "i", "I").
  static UDFHTMLListKind ofList(bool ordered, const QString &listStyleType, const QString &typeAttribute);

  // A Word list paragraph, by the label Word wrote before its text ("1.", "b)", "iv.", "·",
  // "§"): a number or letters make it numbered in their style, anything else is a bullet.
  static UDFHTMLListKind ofWordLabel(QStringView label);

  bool operator==(const UDFHTMLListKind &) const = default;
};
