// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

// One image attached to feedback, sent as it is.
struct VelkFeedbackScreenshot {
  QUuid id;
  QString filename;
  QString mimeType;
  QByteArray data;

  // The byte count for people: "1.5 MB".
  QString formattedSize() const;

  bool operator==(const VelkFeedbackScreenshot &) const = default;
};
