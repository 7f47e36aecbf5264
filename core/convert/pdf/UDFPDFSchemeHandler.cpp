// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFSchemeHandler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

UDFPDFSchemeHandler::UDFPDFSchemeHandler(QUrl pageUrl, QByteArray html, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), m_pageUrl(std::move(pageUrl)), m_html(std::move(html)) {}

void UDFPDFSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job) {
  if (job->requestUrl() != m_pageUrl || job->requestMethod() != QByteArrayLiteral("GET")) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The job reads the buffer until it is done; as the job's child the buffer lives as long.
  auto *buffer = new QBuffer(job);
  buffer->setData(m_html);
  buffer->open(QIODevice::ReadOnly);
  job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
}

void UDFPDFSchemeHandler::serve(QUrl pageUrl, QByteArray html) {
  m_pageUrl = std::move(pageUrl);
  m_html = std::move(html);
}
