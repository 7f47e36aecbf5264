// SPDX-License-Identifier: LicenseRef-Proprietary
// The multipart submission: checks, form fields, the request and what its reply means.
#include "kit/feedback/VelkFeedbackService.h"

#include "kit/Localization/VelkGraphemeText.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/foundation/VelkSignalOrDeletion.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUuid>

#include <qcoro/qcoronetworkreply.h>

#include <cmath>
#include <memory>

namespace VelkFeedbackService {

namespace {

// Turns a submission into one HTTP POST and the answer into a receipt or an error. submit() drives
// the rest in a fixed order: check the input, settle the address, build the body, post it, gather
// the reply within a size limit, then judge it by status code. Failures in the first two steps
// return before anything is sent. One boundary string goes into both the header and the body, and
// the two must match or the server cannot split the parts.
constexpr char crlf[] = "\r\n";

// A quote would end the quoted filename early and a line break would start a new header line, so
// all three characters are dropped.
QString cleanedFilename(QString name) {
  name.remove(QLatin1Char('"'));
  name.remove(QLatin1Char('\r'));
  name.remove(QLatin1Char('\n'));
  return name;
}

bool isPlausibleEmail(const QString &email) {
  return email.contains(QLatin1Char('@')) && email.contains(QLatin1Char('.')) && VelkGraphemeText(email).length() >= 5;
}

// Needs at least three characters after trimming. A subject such as Hi is replaced by the app
// name, a dash and the kind's title in the user's language.
QString subjectFor(const VelkFeedbackSubmission &s) {
  const QString trimmed = s.subject.trimmed();
  if (VelkGraphemeText(trimmed).length() > 2) {
    return trimmed;
  }
  return s.appName + QStringLiteral(" \u2014 ") + s.kind.title(s.language);
}

// Trims the user's text here, leaving the submission as typed. Empty values stay in the list and
// are left out later by buildMultipartBody(). A request for a new app gets a fixed slug, though
// the current app's name is still sent.
VelkFeedbackFields formFields(const VelkFeedbackSubmission &s) {
  const QString slug = s.kind == VelkFeedbackKind::newApp ? QStringLiteral("new_app") : normalizedAppSlug(s.appName);
  return {
      {QStringLiteral("type"), s.kind.rawValue()},
      {QStringLiteral("program_slug"), slug},
      {QStringLiteral("program_name"), s.appName},
      {QStringLiteral("email"), s.email.trimmed()},
      {QStringLiteral("sender_name"), s.senderName.trimmed()},
      {QStringLiteral("subject"), subjectFor(s)},
      {QStringLiteral("message"), s.message.trimmed()},
      {QStringLiteral("app_version"), s.version.shortVersion},
      {QStringLiteral("os_info"), currentOSDescription()},
      {QStringLiteral("locale"), s.language.rawValue()},
      {QStringLiteral("source"), QStringLiteral("desktop_app")},
  };
}

QNetworkRequest requestFor(const QUrl &endpoint, const QString &boundary, const QString &appName) {
  QNetworkRequest request(endpoint);
  request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary.toUtf8());
  request.setRawHeader("Accept", "application/json");
  // The app name comes from the caller, so control characters are removed before it enters a
  // header.
  request.setRawHeader("User-Agent", headerSafe(QStringLiteral("Quorvane/") + appName + QStringLiteral(" VelkKit")));
  // Counts time without any bytes moving, not the length of the whole request, so a slow but
  // steady upload is not cut off.
  request.setTransferTimeout(requestTimeoutMs);
  // A redirect to another origin must not receive the user's report.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  return request;
}

// The reply's body, read as it arrives and cut off past the limit.
struct BoundedBody {
  QByteArray bytes;
  bool overflowed = false;

  // Runs on each readyRead and once more at the end. It asks for one byte beyond the limit, so
  // that an overlong body can be told from one that just fits: with a limit of 100 and 60 held it
  // requests 41, and a total of 101 overflows.
  void take(QNetworkReply &reply) {
    if (overflowed) {
      return;
    }
    bytes += reply.read(maxReplyBytes + 1 - bytes.size());
    if (bytes.size() > maxReplyBytes) {
      // Set before abort(), which emits signals at once and may lead back here. The bytes are
      // dropped too, so an overlong body is later read as an empty one.
      overflowed = true;
      bytes.clear();
      reply.abort();
    }
  }
};

// Cuts the reply's signals before letting it go, and defers deletion because the coroutine may be
// resuming from inside one of those signals.
struct ReplyDeleter {
  void operator()(QNetworkReply *reply) const {
    reply->disconnect();
    reply->deleteLater();
  }
};

// Starts from a complete default receipt and replaces each field only when the JSON holds the
// expected type. An empty or unreadable body after a success status therefore still yields a
// usable receipt.
VelkFeedbackReceipt receiptFrom(const QByteArray &body, const VelkFeedbackSubmission &s) {
  VelkFeedbackReceipt receipt{QStringLiteral("VELK-FB-OK"), s.screenshots.size(),
                              velkText(QStringLiteral("Thank you! Your feedback has been received."),
                                       QStringLiteral("Teşekkürler! Geri bildiriminiz bize ulaştı."), s.language)};
  const QJsonDocument document = QJsonDocument::fromJson(body);
  if (!document.isObject()) {
    return receipt;
  }
  const QJsonObject object = document.object();
  if (const QJsonValue code = object.value(QLatin1String("reference_code")); code.isString()) {
    receipt.referenceCode = code.toString();
  }
  if (const QJsonValue count = object.value(QLatin1String("attachments_count")); count.isDouble()) {
    const double value = count.toDouble();
    // Accepts only whole numbers that fit in qint64, since casting a double outside that range is
    // undefined. 3.0 becomes 3, while 2.5 leaves the number of screenshots sent.
    if (std::trunc(value) == value && std::abs(value) < 9.2e18) {
      receipt.attachmentsCount = static_cast<qint64>(value);
    }
  }
  if (const QJsonValue message = object.value(QLatin1String("message")); message.isString()) {
    receipt.message = message.toString();
  }
  return receipt;
}

// Prefers the server's own message and falls back to the status, for example HTTP 503, when it is
// absent, empty or not a string.
VelkFeedbackError refusalFrom(int status, const QByteArray &body) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  if (document.isObject()) {
    const QJsonValue message = document.object().value(QLatin1String("message"));
    if (message.isString() && !message.toString().isEmpty()) {
      return VelkFeedbackError::serverRejected(message.toString());
    }
  }
  return VelkFeedbackError::serverRejected(QStringLiteral("HTTP ") + QString::number(status));
}

}

// Each part is a delimiter line, its headers, a blank line and the content. The boundary must not
// occur in the content, which is why submit() makes a random one for each request.
QByteArray buildMultipartBody(const QString &boundary, const VelkFeedbackFields &fields,
                              const QList<VelkFeedbackScreenshot> &screenshots) {
  const QByteArray delimiter = "--" + boundary.toUtf8() + crlf;
  QByteArray body;
  for (const auto &[name, value] : fields) {
    if (value.isEmpty()) {
      continue;
    }
    body += delimiter;
    body += "Content-Disposition: form-data; name=\"" + name.toUtf8() + "\"" + crlf + crlf;
    body += value.toUtf8() + crlf;
  }
  for (const VelkFeedbackScreenshot &shot : screenshots) {
    body += delimiter;
    body += "Content-Disposition: form-data; name=\"screenshots[]\"; filename=\"" + cleanedFilename(shot.filename).toUtf8() +
            "\"" + crlf;
    body += "Content-Type: " + shot.mimeType.toUtf8() + crlf + crlf;
    // Image bytes go in raw, without encoding. The line break after them belongs to the next
    // delimiter, not to the image.
    body += shot.data + crlf;
  }
  // The two trailing dashes mark the end of the last part; without them the body counts as
  // incomplete.
  body += "--" + boundary.toUtf8() + "--" + crlf;
  return body;
}

// Reports only the first problem found, in the order e-mail, message, count, size. Text is trimmed
// as in formFields(), so ten spaces do not pass as a message.
std::optional<VelkFeedbackError> validate(const VelkFeedbackSubmission &s) {
  using Code = VelkFeedbackError::Code;
  if (!isPlausibleEmail(s.email.trimmed())) {
    return VelkFeedbackError::simple(Code::invalidEmail);
  }
  if (VelkGraphemeText(s.message.trimmed()).length() < 10) {
    return VelkFeedbackError::simple(Code::messageTooShort);
  }
  if (s.screenshots.size() > maxScreenshots) {
    return VelkFeedbackError::tooManyScreenshots(maxScreenshots);
  }
  // VelkFeedbackSheetState checks sizes when attaching, but submit() takes any submission, so the
  // limit is applied again here.
  for (const VelkFeedbackScreenshot &shot : s.screenshots) {
    if (shot.data.size() > maxScreenshotBytes) {
      return VelkFeedbackError::screenshotTooLarge(maxScreenshotBytes / (1024 * 1024));
    }
  }
  return std::nullopt;
}

// Removes control characters, including tabs and line breaks, which could otherwise split a
// header. Everything else is kept as UTF-8.
QByteArray headerSafe(const QString &value) {
  QString kept;
  kept.reserve(value.size());
  for (const QChar c : value) {
    if (c.category() != QChar::Other_Control) {
      kept.append(c);
    }
  }
  return kept.toUtf8();
}

// The submission is taken by value because the coroutine outlives the call; a reference could
// dangle after the first wait. session must not be null, while lifetime may be, and then no
// owner's end aborts the request.
QCoro::Task<VelkFeedbackResult> submit(VelkFeedbackSubmission submission, QNetworkAccessManager *session, QObject *lifetime) {
  if (std::optional<VelkFeedbackError> invalid = validate(submission)) {
    co_return *invalid;
  }
  const std::optional<QUrl> endpoint = trustedURL(resolvedBaseURL(submission.baseURL) + QStringLiteral("/api/v1/feedback"));
  if (!endpoint) {
    co_return VelkFeedbackError::simple(VelkFeedbackError::Code::invalidEndpoint);
  }
  const QString boundary = QStringLiteral("VelkFeedback-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  const QByteArray body = buildMultipartBody(boundary, formFields(submission), submission.screenshots);

  std::unique_ptr<QNetworkReply, ReplyDeleter> reply(session->post(requestFor(*endpoint, boundary, submission.appName), body));
  if (lifetime != nullptr) {
    // The reply is the receiver, so Qt drops this connection by itself when the reply goes first.
    QObject::connect(lifetime, &QObject::destroyed, reply.get(), &QNetworkReply::abort);
  }
  // Shared with the readyRead slot, so the buffer lives as long as either the slot or this
  // coroutine needs it.
  auto received = std::make_shared<BoundedBody>();
  QNetworkReply *raw = reply.get();
  QObject::connect(raw, &QIODevice::readyRead, raw, [received, raw] { received->take(*raw); });
  // A reply that has already finished will not emit finished again, so waiting for it would never
  // end.
  if (!raw->isFinished()) {
    // The owner's end aborts the request, or deletes it with the network access manager it
    // owns: either ends the wait, and a deleted reply is not looked at again.
    VelkSignalOrDeletion ending(raw, &QNetworkReply::finished);
    // False means the reply was deleted during the wait. It is then released from the unique_ptr
    // so that ReplyDeleter does not touch it.
    if (!co_await ending) {
      (void)reply.release();
      co_return VelkFeedbackError::networkFailure(QStringLiteral("Operation canceled"), endpoint->host());
    }
  }
  // Picks up bytes that arrived without a further readyRead.
  received->take(*raw);

  const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // No status means no HTTP answer came, as with a failed lookup or an early abort. A 404 does
  // have one, so it goes on to refusalFrom() although Qt also reports it as an error.
  if (!status.isValid()) {
    co_return VelkFeedbackError::networkFailure(raw->errorString(), endpoint->host());
  }
  const int code = status.toInt();
  if (code >= 200 && code <= 299) {
    co_return receiptFrom(received->bytes, submission);
  }
  co_return refusalFrom(code, received->bytes);
}

}
