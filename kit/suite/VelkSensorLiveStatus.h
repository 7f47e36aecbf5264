// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkPidLiveness.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// What the sensor HUD publishes about the machine's load, temperatures, power and health.
// Values are carried as the sender wrote them.
struct VelkSensorLiveStatus {
  QDateTime timestamp;
  std::int32_t senderPID = 0;
  double cpuTotalPercent = 0;
  double gpuTotalPercent = 0;
  double memoryUsedPercent = 0;
  std::int64_t swapUsedBytes = 0;
  // The optional readings separate "no value" from a real 0, which the plain percentages above
  // cannot do: their default is 0 as well.
  std::optional<double> cpuTempCelsius;
  std::optional<double> gpuTempCelsius;
  std::optional<double> socTempCelsius;
  std::optional<std::int64_t> fanMaxRPM;
  std::optional<double> systemWatts;
  std::int64_t healthScore = 0;
  QString thermalState;
  std::optional<std::int64_t> nvmeHealthPercent;

  // Doubles compare exactly, and a figure that is not a number makes a record unequal even to its
  // own copy.
  bool operator==(const VelkSensorLiveStatus &) const = default;

  // The processor's temperature, else the chip's, else the graphics processor's.
  std::optional<double> headlineTempCelsius() const {
    // The tests ask whether a reading is present, not whether it is non-zero, so a processor
    // reading of 0.0 still wins. With no processor value, 61 for the chip and 70 for the graphics
    // processor, the result is 61; with all three absent it is empty.
    return cpuTempCelsius ? cpuTempCelsius : socTempCelsius ? socTempCelsius : gpuTempCelsius;
  }

  bool isFresh(const QDateTime &now, double maxAgeSeconds,
               const VelkPidLiveness::SignalProbe &probe = VelkPidLiveness::systemSignalProbe) const {
    return VelkPidLiveness::isFresh(timestamp, senderPID, now, maxAgeSeconds, probe);
  }

  // The visitor is handed the optionals themselves, not their contents, so it has to deal with an
  // absent reading on its own.
  template <class V, class S> static void fields(V &v, S &s) {
    v("timestamp", s.timestamp);
    v("senderPID", s.senderPID);
    v("cpuTotalPercent", s.cpuTotalPercent);
    v("gpuTotalPercent", s.gpuTotalPercent);
    v("memoryUsedPercent", s.memoryUsedPercent);
    v("swapUsedBytes", s.swapUsedBytes);
    v("cpuTempCelsius", s.cpuTempCelsius);
    v("gpuTempCelsius", s.gpuTempCelsius);
    v("socTempCelsius", s.socTempCelsius);
    v("fanMaxRPM", s.fanMaxRPM);
    v("systemWatts", s.systemWatts);
    v("healthScore", s.healthScore);
    v("thermalState", s.thermalState);
    v("nvmeHealthPercent", s.nvmeHealthPercent);
  }
};
