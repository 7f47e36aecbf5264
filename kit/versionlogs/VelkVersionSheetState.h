// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>

// Whether the version badge button's sheet is shown.
class VelkVersionSheetState final : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  bool isPresented() const { return m_isPresented; }
  void setPresented(bool presented);

Q_SIGNALS:
  void isPresentedChanged();

private:
  bool m_isPresented = false;
};
