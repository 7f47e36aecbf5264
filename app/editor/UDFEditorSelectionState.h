// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFAlignment.h"

#include <QString>
#include <QtGlobal>

// The formatting at the caret and the live counts, as the editor page reports them.
struct UDFEditorSelectionState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  bool isSubscript = false;
  bool isSuperscript = false;
  UDFAlignment alignment = UDFAlignment::left;
  QString fontFamily = QStringLiteral("Times New Roman");
  qint64 fontSize = 12;
  double lineSpacing = 1.15;
  bool numbered = false;
  bool bulleted = false;
  bool inTable = false;
  qint64 wordCount = 0;
  qint64 charCount = 0;

  bool operator==(const UDFEditorSelectionState &) const = default;
};
