// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkBudgetSummaryModel.h"

#include <QWidget>

class QVBoxLayout;

// The read-only spending summary of one application.
class VelkAppBudgetSummaryBlock final : public QWidget {
  Q_OBJECT
public:
  explicit VelkAppBudgetSummaryBlock(QWidget *parent = nullptr);
  void setModel(const VelkBudgetSummaryModel &model);
  const VelkBudgetSummaryModel &model() const { return m_model; }

private:
  VelkBudgetSummaryModel m_model;
  QVBoxLayout *m_layout;
};
