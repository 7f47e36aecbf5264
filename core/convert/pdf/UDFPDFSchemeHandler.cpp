// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFSchemeHandler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

#include <utility>

UDFPDFSchemeHandler::UDFPDFSchemeHandler(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}

UDFPDFSchemeHandler::UDFPDFSchemeHandler(const QUrl &pageUrl, QByteArray html, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent) {
  serve(pageUrl, std::move(html));
}

void UDFPDFSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job) {
  const auto page = m_pages.constFind(job->requestUrl());
  if (page == m_pages.cend() || job->requestMethod() != QByteArrayLiteral("GET")) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The job reads the buffer until it is done; as the job's child the buffer lives as long. The
  // buffer shares the page's bytes: no copy of a long page is made for it.
  auto *buffer = new QBuffer(job);
  buffer->setData(*page);
  buffer->open(QIODevice::ReadOnly);
  job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
}

QByteArray UDFPDFSchemeHandler::serve(const QUrl &pageUrl, QByteArray html) {
  QByteArray &served = m_pages[pageUrl];
  return std::exchange(served, std::move(html));
}

QByteArray UDFPDFSchemeHandler::withdraw(const QUrl &pageUrl) { return m_pages.take(pageUrl); }
