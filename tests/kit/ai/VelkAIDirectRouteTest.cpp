// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ScriptedServerSupport.h"

#include "kit/ai/VelkAIClient.h"
#include "kit/ai/VelkAIModelRegistry.h"
#include "kit/ai/VelkAgentChatEngine.h"
#include "kit/ai/VelkCompanionBrowserBridge.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A host's own proxy choice: every request through one HTTP proxy. Knows when it is deleted.
class HostProxyFactory final : public QNetworkProxyFactory {
public:
  HostProxyFactory(quint16 port, bool *deleted) : m_port(port), m_deleted(deleted) {}
  ~HostProxyFactory() override { *m_deleted = true; }
  // The query is ignored, so loopback addresses are offered the proxy too, and a direct loopback
  // request has to be the choice of the code that sends it.
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &) override {
    return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_port)};
  }

private:
  quint16 m_port;
  bool *m_deleted;
};

} // namespace

TEST(AIDirectRoute, theHostsProxyStaysAndLoopbackBypassesIt) {
  ScriptedServer proxy; // stands in for the host's proxy, and for the local servers
  proxy.setHandler([](const ScriptedServer::Request &request) {
    if (request.method == "CONNECT") {
      return ScriptedServer::whole(403, ""); // a proxy that will not open the tunnel
    }
    return ScriptedServer::whole(200, R"({"models":[{"name":"qwen3:8b"}]})");
  });
  QNetworkAccessManager host;
  bool deleted = false;
  auto *factory = new HostProxyFactory(proxy.port(), &deleted);
  // The manager takes ownership of the factory and deletes it when another one replaces it, so the
  // flag and the pointer compared below both reveal a replacement.
  host.setProxyFactory(factory);

  QTemporaryDir folder;
  VelkAIClient client(&host, nullptr);
  VelkAgentChatEngine engine(&host, nullptr);
  VelkCompanionBrowserBridge bridge(47891, folder.path(), &host);
  VelkAIModelRegistry registry(folder.path() + QStringLiteral("/AI"), QStringLiteral("https://catalog.example.test/models.json"),
                               &host);
  registry.setBundledCatalogPath(QString());
  EXPECT_FALSE(deleted);
  EXPECT_EQ(host.proxyFactory(), factory);

  // The tunnel is refused with 403, so the result is dropped; what counts is the attempt left in
  // the proxy's record.
  runTask(registry.syncIfNeeded(true));
  // The first base is the scripted server itself and the second, on port 1, is expected to yield
  // nothing, so the one model comes from /api/tags.
  const QList<VelkAIDiscoveredLocalModel> local = runTask(
      registry.discoverLocalModels(proxy.address(), QStringLiteral("http://127.0.0.1:1/v1")));
  ASSERT_EQ(local.size(), 1);
  ASSERT_EQ(proxy.requests().size(), 2);
  EXPECT_EQ(proxy.requests().first().method, "CONNECT") << "remote requests go through the host's proxy";
  EXPECT_EQ(proxy.requests().first().target, "catalog.example.test:443");
  // A bare path marks a direct request: sent through an HTTP proxy, the target would be the full
  // address or the request would arrive as CONNECT.
  EXPECT_EQ(proxy.requests().last().target, "/api/tags") << "loopback is asked directly, not through the proxy";
}
