// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkOffloadProgressBannerModel.h"

#include <QWidget>

#include <functional>

// One offload run of the memory offloader: a header row (activity mark, step badge, phase
// title, byte figures, percentage and a Cancel or dismiss button), a progress bar, a detail
// line and, in the full form, the run's four steps. Everything shown comes from the inputs;
// pressing a button only calls its action.
class VelkOffloadProgressBanner final : public QWidget {
  Q_OBJECT

public:
  VelkOffloadProgressBanner(VelkMemoryOffloadLiveProgress progress, VelkLanguage language, bool compact,
                            std::function<void()> onCancel, std::function<void()> onDismiss, QWidget *parent = nullptr);

  const VelkOffloadProgressBannerModel &model() const { return m_model; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QWidget *buildHeader(const std::function<void()> &onCancel, const std::function<void()> &onDismiss);

  VelkOffloadProgressBannerModel m_model;
};
