// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

// Why feedback was not sent. Validation errors come before any network activity; a server's
// refusal and a failure to reach the server are never mistaken for one another.
struct VelkFeedbackError {
  enum class Code {
    tooManyScreenshots, // limit: the maximum count
    screenshotTooLarge, // limit: the maximum in megabytes
    serverRejected,     // detail: the server's message, or "HTTP <status>"
    networkFailure,     // detail: the transport's description; host: the host contacted
    invalidEndpoint,
    invalidEmail,
    messageTooShort,
  };

  Code code = Code::invalidEndpoint;
  qint64 limit = 0;
  QString detail;
  QString host;

  static VelkFeedbackError tooManyScreenshots(qint64 max) { return {Code::tooManyScreenshots, max, {}, {}}; }
  static VelkFeedbackError screenshotTooLarge(qint64 maxMB) { return {Code::screenshotTooLarge, maxMB, {}, {}}; }
  static VelkFeedbackError serverRejected(const QString &text) { return {Code::serverRejected, 0, text, {}}; }
  static VelkFeedbackError networkFailure(const QString &text, const QString &host) {
    return {Code::networkFailure, 0, text, host};
  }
  static VelkFeedbackError simple(Code code) { return {code, 0, {}, {}}; }

  // The text for people, in the given language or in the current interface language.
  QString describe(VelkLanguage language) const;
  QString description() const { return describe(VelkLanguage::current()); }

  bool operator==(const VelkFeedbackError &) const = default;
};
