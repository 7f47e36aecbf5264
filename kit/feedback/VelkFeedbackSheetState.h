// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/feedback/VelkFeedbackReceipt.h"
#include "kit/feedback/VelkFeedbackSubmission.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include <optional>

class QNetworkAccessManager;

// The working state of the feedback sheet: the note being written, its attachments, the
// running submission and its outcome.
class VelkFeedbackSheetState final : public QObject {
  Q_OBJECT

public:
  VelkFeedbackSheetState(QString appName, VelkAppVersion version, VelkLanguage language, std::optional<QString> baseURL,
                         QObject *parent = nullptr);
  ~VelkFeedbackSheetState() override;

  VelkFeedbackKind kind() const { return m_kind; }
  void setKind(VelkFeedbackKind kind);
  QString email, senderName, subject, message; // bound to the fields as the user types
  const QList<VelkFeedbackScreenshot> &screenshots() const { return m_screenshots; }
  bool isSubmitting() const { return m_isSubmitting; }
  const std::optional<QString> &errorMessage() const { return m_errorMessage; }
  const std::optional<QString> &statusHint() const { return m_statusHint; }
  const std::optional<VelkFeedbackReceipt> &receipt() const { return m_receipt; }

  void pasteFromClipboard();
  // The file choice opened: an earlier error goes, whether files are then chosen or not.
  void beginFileChoice();
  // Attaches the chosen files in order. Only regular files are read, and no more of them than
  // the size limit allows.
  void addScreenshotFiles(const QStringList &paths);
  void removeScreenshot(const QUuid &id);
  // Sends the note as it is now; the outcome arrives later through the signals. A state
  // destroyed meanwhile aborts the request and hears nothing of it.
  void submitFeedback();
  void openInBrowser() const;
  void sendAnotherNote();

  // A small picture of the screenshot for its tile, decoded once (with a cap on memory);
  // a null image when its bytes are not a picture.
  QImage thumbnail(const VelkFeedbackScreenshot &screenshot);
  static constexpr QSize thumbnailPixels{224, 136};
  static QString mimeTypeFor(const QString &path);

Q_SIGNALS:
  void kindChanged();
  void screenshotsChanged();
  void isSubmittingChanged();
  void errorMessageChanged();
  void statusHintChanged();
  void receiptChanged();

private:
  QCoro::Task<> runSubmission(VelkFeedbackSubmission submission);
  void setError(std::optional<QString> message);
  void setHint(std::optional<QString> hint);
  void setSubmitting(bool submitting);
  bool isFull();

  QString m_appName;
  VelkAppVersion m_version;
  VelkLanguage m_language;
  std::optional<QString> m_baseURL;
  QNetworkAccessManager *m_session;
  VelkFeedbackKind m_kind = VelkFeedbackKind::feature;
  QList<VelkFeedbackScreenshot> m_screenshots;
  bool m_isSubmitting = false;
  std::optional<QString> m_errorMessage;
  std::optional<QString> m_statusHint;
  std::optional<VelkFeedbackReceipt> m_receipt;
  QHash<QUuid, QImage> m_thumbnails;
};
