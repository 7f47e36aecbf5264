// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ClientSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Runs a chat stream to its end on the event loop, and builds the event lines that a scripted
// server can send as deltas.
StreamOutcome drain(VelkAIChatStream &stream) {
  auto reader = [](VelkAIChatStream &s) -> QCoro::Task<StreamOutcome> {
    StreamOutcome outcome;
    while (std::optional<QString> fragment = co_await s.next()) {
      outcome.fragments.append(*fragment);
    }
    // Asked for after next() has come back empty, so it tells how the stream ended.
    outcome.failure = s.failure();
    co_return outcome;
  };
  return runTask(reader(stream));
}

QByteArray sseDelta(const QString &text) {
  const QJsonObject event{{QStringLiteral("choices"),
                           QJsonArray{QJsonObject{{QStringLiteral("delta"), QJsonObject{{QStringLiteral("content"), text}}}}}}};
  return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}
