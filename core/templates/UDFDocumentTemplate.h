// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QDateTime>
#include <QString>

// One record of the template catalogue: the texts of its card and its builder.
struct UDFDocumentTemplate {
  // Makes a new document dated at `now` (the legal templates print that day).
  using Builder = UDFDocument (*)(const QDateTime &now);

  QString id;
  QString titleTR;
  QString titleEN;
  QString subtitleTR;
  QString subtitleEN;
  QString sfSymbol;
  QString category;
  Builder buildAt = nullptr;

  // A new document dated today.
  UDFDocument build() const { return buildAt(QDateTime::currentDateTime()); }
};
