// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "kit/feedback/VelkFeedbackError.h"
#include "kit/feedback/VelkFeedbackReceipt.h"
#include "kit/feedback/VelkFeedbackSubmission.h"
#include "kit/identity/VelkAppBundleInfo.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

class QNetworkAccessManager;
class QObject;

using VelkFeedbackResult = UDFResult<VelkFeedbackReceipt, VelkFeedbackError>;
using VelkFeedbackFields = QList<QPair<QString, QString>>;

// Feedback to the makers: the web feedback page, and one multipart POST of a submission.
namespace VelkFeedbackService {

inline constexpr qint64 maxScreenshots = 5;
inline constexpr qint64 maxScreenshotBytes = 5 * 1024 * 1024;
// Replies beyond this are cut off: a feedback receipt is a few hundred bytes.
inline constexpr qint64 maxReplyBytes = 1024 * 1024;
inline constexpr int requestTimeoutMs = 25'000;

// The makers' web site.
QString defaultBaseURL();
inline QString baseURLDefaultsKey() { return QStringLiteral("com.quorvane.feedbackBaseURL"); }
inline const char *baseURLEnvironmentVariable() { return "QUORVANE_FEEDBACK_BASE_URL"; }

// The first non-blank of the override, the environment variable and the stored setting,
// trimmed of white space and of every "/" at either end; else the makers' site.
QString resolvedBaseURL(const std::optional<QString> &override);
// `text` as a URL we are willing to contact: https, or http to a loopback host only.
std::optional<QUrl> trustedURL(const QString &text);

// The feedback page of the site for the context, or none when the base address is not one
// we contact.
std::optional<QUrl> webFeedbackURL(const QString &appName, const VelkAppVersion &version, VelkFeedbackKind kind,
                                   VelkLanguage language, const std::optional<QString> &baseURL);
// Opens that page in the user's browser; does nothing without one.
void openInBrowser(const QString &appName, const VelkAppVersion &version, VelkFeedbackKind kind, VelkLanguage language,
                   const std::optional<QString> &baseURL);

QString normalizedAppSlug(QStringView name);
// "Linux 6.1.0 (x86_64)".
QString currentOSDescription();

QByteArray buildMultipartBody(const QString &boundary, const VelkFeedbackFields &fields,
                              const QList<VelkFeedbackScreenshot> &screenshots);
// The first check the submission fails, in the order e-mail, message, screenshots.
std::optional<VelkFeedbackError> validate(const VelkFeedbackSubmission &submission);
// A value that can go into a header line: control characters removed.
QByteArray headerSafe(const QString &value);

// Checks, then sends the submission once through `session`. When `lifetime` is destroyed
// while the request runs, the request is aborted (the result is then a network failure
// that its owner is no longer there to see).
QCoro::Task<VelkFeedbackResult> submit(VelkFeedbackSubmission submission, QNetworkAccessManager *session,
                                       QObject *lifetime = nullptr);

// An image on the clipboard as PNG: PNG data as it is, else TIFF data or any image the
// clipboard holds, re-encoded. None when there is no image.
std::optional<VelkFeedbackScreenshot> readScreenshotFromClipboard();

// The running application's display name, else its name, else its process name (each
// trimmed, blank ones skipped); else `fallback` unchanged.
QString resolvedCurrentAppName(const VelkAppBundleInfo &info, const QString &fallback);

}
