// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QUrl>

#include <memory>

class QNetworkAccessManager;

// Which access manager carries a request. Services on this machine's loopback are reached
// directly through a manager of our own that uses no proxy; everything else goes through the
// host's manager, whose proxy or proxy factory stays exactly as the host set it (installing a
// factory of ours would delete the host's). Copies share the direct manager.
class VelkAIDirectRoute {
public:
  VelkAIDirectRoute();
  ~VelkAIDirectRoute();
  VelkAIDirectRoute(const VelkAIDirectRoute &) = default;
  VelkAIDirectRoute &operator=(const VelkAIDirectRoute &) = default;

  // The manager for `url`: ours for loopback hosts, else `shared` (which may be null).
  QNetworkAccessManager *managerFor(const QUrl &url, QNetworkAccessManager *shared) const;

private:
  struct Direct;
  std::shared_ptr<Direct> m_direct;
};
