// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIDirectRoute.h"

#include "kit/ai/VelkAIHttp.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

// Chooses the access manager for a request by its host, and creates a proxy-free one the first
// time a loopback host is asked for. Copies of a route point to the same Direct, so that manager
// lives until the last copy is gone.
struct VelkAIDirectRoute::Direct {
  // Made on first use, on the thread that sends the loopback requests.
  std::unique_ptr<QNetworkAccessManager> manager;
};

VelkAIDirectRoute::VelkAIDirectRoute() : m_direct(std::make_shared<Direct>()) {}

VelkAIDirectRoute::~VelkAIDirectRoute() = default;

QNetworkAccessManager *VelkAIDirectRoute::managerFor(const QUrl &url, QNetworkAccessManager *shared) const {
  if (!VelkAIHttp::isLoopbackHost(url.host())) {
    return shared;
  }
  if (!m_direct->manager) {
    m_direct->manager = std::make_unique<QNetworkAccessManager>();
    // NoProxy is set explicitly, since a fresh manager would follow the application-wide proxy.
    m_direct->manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  }
  return m_direct->manager.get();
}
