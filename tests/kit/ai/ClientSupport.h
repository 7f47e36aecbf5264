// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "ScriptedServerSupport.h"

#include "kit/ai/VelkAIChatStream.h"

#include <QString>
#include <QStringList>

#include <optional>

// Everything a stream gave: its fragments in order and how it ended.
struct StreamOutcome {
  QStringList fragments;
  std::optional<VelkAIFailure> failure;
};

// Reads `stream` to its end through its awaitable interface.
StreamOutcome drain(VelkAIChatStream &stream);

// Server-sent event lines for OpenAI-style deltas.
QByteArray sseDelta(const QString &text);
