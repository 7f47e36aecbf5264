// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

#include <chrono>

// How much of an answer the AI services keep, and how long they wait. Answers come from
// servers outside the program: every body is read to a cap instead of whole.
namespace VelkAILimits {
// A whole chat or agent answer.
inline constexpr qint64 chatBodyBytes = 16 * 1024 * 1024;
// The error body of a streamed answer.
inline constexpr qint64 streamErrorBytes = 8192;
// One line of a streamed answer.
inline constexpr qsizetype streamLineBytes = 4 * 1024 * 1024;
// The catalogue document.
inline constexpr qint64 catalogBodyBytes = 8 * 1024 * 1024;
// Model lists of local servers and answers of the companion browser.
inline constexpr qint64 localServiceBodyBytes = 4 * 1024 * 1024;
} // namespace VelkAILimits

// Time-outs of chat requests; tests shorten them.
struct VelkAIChatTimeouts {
  std::chrono::milliseconds oneShot{90000};
  std::chrono::milliseconds streamed{180000};
};
