// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackSheetState.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/feedback/VelkFeedbackService.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QPointer>

namespace {

// Screenshots come from anywhere: decoding one may claim no more than this.
constexpr int thumbnailDecodeLimitMB = 128;

}

// The network manager is a child of this object, so Qt deletes it along with the state and callers
// never own it. The base address stays optional here and is resolved anew for each submission.
VelkFeedbackSheetState::VelkFeedbackSheetState(QString appName, VelkAppVersion version, VelkLanguage language,
                                               std::optional<QString> baseURL, QObject *parent)
    : QObject(parent), m_appName(std::move(appName)), m_version(std::move(version)), m_language(language),
      m_baseURL(std::move(baseURL)), m_session(new QNetworkAccessManager(this)) {}

// QObject's destructor first nulls every QPointer to the object, then emits destroyed(), then
// deletes the children. The abort that submit() ties to destroyed() therefore still finds the
// network manager alive, and runSubmission() sees a null self.
VelkFeedbackSheetState::~VelkFeedbackSheetState() = default;

// Stores the value before emitting, so slots read the new kind, and stays silent when nothing
// changed, so a slot that sets the same kind again cannot loop.
void VelkFeedbackSheetState::setKind(VelkFeedbackKind kind) {
  if (kind != m_kind) {
    m_kind = kind;
    Q_EMIT kindChanged();
  }
}

// Passing nullopt clears the error. It differs from an empty string, so going from one to the
// other still emits.
void VelkFeedbackSheetState::setError(std::optional<QString> message) {
  if (message != m_errorMessage) {
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
  }
}

void VelkFeedbackSheetState::setHint(std::optional<QString> hint) {
  if (hint != m_statusHint) {
    m_statusHint = std::move(hint);
    Q_EMIT statusHintChanged();
  }
}

void VelkFeedbackSheetState::setSubmitting(bool submitting) {
  if (submitting != m_isSubmitting) {
    m_isSubmitting = submitting;
    Q_EMIT isSubmittingChanged();
  }
}

// More than a query: a full list also sets the error the user sees, so call it only when about to
// attach something.
bool VelkFeedbackSheetState::isFull() {
  if (m_screenshots.size() < VelkFeedbackService::maxScreenshots) {
    return false;
  }
  setError(VelkFeedbackError::tooManyScreenshots(VelkFeedbackService::maxScreenshots).description());
  return true;
}

// Clears the old error first, because isFull() may set a new one. An empty clipboard produces a
// hint rather than an error.
void VelkFeedbackSheetState::pasteFromClipboard() {
  setError(std::nullopt);
  if (isFull()) {
    return;
  }
  std::optional<VelkFeedbackScreenshot> shot = VelkFeedbackService::readScreenshotFromClipboard();
  if (!shot) {
    setHint(velkText(QStringLiteral("No image found on the clipboard right now. Take a screenshot first, then click Paste."),
                     QStringLiteral("Panoda görsel bulunamadı. Önce ekran görüntüsü alıp ardından Panodan Yapıştır'a tıklayın."),
                     m_language));
    return;
  }
  // An image of exactly the limit passes. The division turns bytes into whole mebibytes for the
  // message: 8388608 would read as 8.
  if (shot->data.size() > VelkFeedbackService::maxScreenshotBytes) {
    setError(VelkFeedbackError::screenshotTooLarge(VelkFeedbackService::maxScreenshotBytes / (1024 * 1024)).description());
    return;
  }
  m_screenshots.append(std::move(*shot));
  Q_EMIT screenshotsChanged();
  setHint(velkText(QStringLiteral("Screenshot pasted from clipboard."), QStringLiteral("Panodaki ekran görüntüsü eklendi."),
                   m_language));
}

// addScreenshotFiles() does not clear an old error itself, so this has to run before it.
void VelkFeedbackSheetState::beginFileChoice() { setError(std::nullopt); }

// Unusable files are skipped while a full list ends the loop. With room for two and four readable
// files chosen, two are attached, then the third pass sets the error and stops.
void VelkFeedbackSheetState::addScreenshotFiles(const QStringList &paths) {
  const qint64 limit = VelkFeedbackService::maxScreenshotBytes;
  const QString tooLarge = VelkFeedbackError::screenshotTooLarge(limit / (1024 * 1024)).description();
  for (const QString &path : paths) {
    if (isFull()) {
      break;
    }
    const QFileInfo info(path);
    // Devices and pipes have no size to check and may never end: only regular files count.
    if (!info.isFile()) {
      continue;
    }
    // Turns away a large file before it is opened; the length check after reading covers one that
    // grew since.
    if (info.size() > limit) {
      setError(tooLarge);
      continue;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      continue;
    }
    // The file may have grown since it was measured: read one byte past the limit at most.
    const QByteArray bytes = file.read(limit + 1);
    // A failed read and an empty file both give no bytes, and both are skipped without a message.
    if (bytes.isEmpty()) {
      continue;
    }
    if (bytes.size() > limit) {
      setError(tooLarge);
      continue;
    }
    // A fresh id per entry lets the same file be attached twice and each copy be removed
    // separately. The signal follows every file, so listeners run in the middle of the loop.
    m_screenshots.append({QUuid::createUuid(), info.fileName(), mimeTypeFor(path), bytes});
    Q_EMIT screenshotsChanged();
  }
}

// The id is read again after the list has changed, so it must not refer to an element of that
// list. An unknown id emits nothing.
void VelkFeedbackSheetState::removeScreenshot(const QUuid &id) {
  const auto removed = m_screenshots.removeIf([&id](const VelkFeedbackScreenshot &shot) { return shot.id == id; });
  m_thumbnails.remove(id);
  if (removed > 0) {
    Q_EMIT screenshotsChanged();
  }
}

// Goes by the last suffix alone, not by the content: photo.final.JPEG gives image/jpeg. Any other
// suffix, or none, gives image/png.
QString VelkFeedbackSheetState::mimeTypeFor(const QString &path) {
  const QString extension = QFileInfo(path).suffix().toLower();
  if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
    return QStringLiteral("image/jpeg");
  }
  if (extension == QLatin1String("webp")) {
    return QStringLiteral("image/webp");
  }
  if (extension == QLatin1String("gif")) {
    return QStringLiteral("image/gif");
  }
  return QStringLiteral("image/png");
}

QImage VelkFeedbackSheetState::thumbnail(const VelkFeedbackScreenshot &screenshot) {
  if (const auto found = m_thumbnails.constFind(screenshot.id); found != m_thumbnails.constEnd()) {
    return *found;
  }
  QBuffer buffer;
  buffer.setData(screenshot.data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(thumbnailDecodeLimitMB);
  const QSize full = reader.size();
  // An invalid size means the format cannot tell it before decoding, and the image is then read
  // unscaled. Otherwise 1920x1080 becomes 241x136, covering the 224x136 tile with the excess in
  // width.
  if (full.isValid()) {
    // Decoded straight at the tile's size where the format allows it (filling the tile).
    reader.setScaledSize(full.scaled(thumbnailPixels, Qt::KeepAspectRatioByExpanding));
  }
  QImage image = reader.read();
  // A null image from a failed decode is cached too, so bad bytes are not decoded again each time
  // the tile is drawn.
  m_thumbnails.insert(screenshot.id, image);
  return image;
}

void VelkFeedbackSheetState::submitFeedback() {
  setError(std::nullopt);
  // Must come before runSubmission(): that coroutine starts at once and, when a check fails,
  // finishes before returning, having already set the flag back to false.
  setSubmitting(true);
  // Filled by position, so the order must match the struct's fields; swapping two of the adjacent
  // strings would still compile.
  VelkFeedbackSubmission submission{m_appName, m_version, m_kind,        email,      senderName,
                                    subject,   message,   m_screenshots, m_language, m_baseURL};
  // The returned task is dropped on purpose: a QCoro coroutine keeps running without it.
  runSubmission(std::move(submission));
}

QCoro::Task<> VelkFeedbackSheetState::runSubmission(VelkFeedbackSubmission submission) {
  // The request is tied to this object: destroying it aborts the request, and the outcome
  // is then dropped instead of written into freed state.
  const QPointer<VelkFeedbackSheetState> self(this);
  const VelkFeedbackResult result = co_await VelkFeedbackService::submit(std::move(submission), m_session, this);
  if (!self) {
    co_return;
  }
  // Sending ends before the outcome is announced, so slots on receiptChanged or
  // errorMessageChanged already see isSubmitting() as false.
  setSubmitting(false);
  if (result.ok()) {
    m_receipt = *result;
    Q_EMIT receiptChanged();
  } else {
    setError(result.error().description());
  }
}

// Passes on the kind but none of the typed text or screenshots.
void VelkFeedbackSheetState::openInBrowser() const {
  VelkFeedbackService::openInBrowser(m_appName, m_version, m_kind, m_language, m_baseURL);
}

// Keeps the kind, e-mail and name for the next note. Everything but the error is reset before the
// first signal, so a slot on screenshotsChanged already finds no receipt and an empty subject and
// message.
void VelkFeedbackSheetState::sendAnotherNote() {
  m_receipt.reset();
  subject.clear();
  message.clear();
  m_screenshots.clear();
  m_thumbnails.clear();
  Q_EMIT screenshotsChanged();
  setError(std::nullopt);
  Q_EMIT receiptChanged();
}
