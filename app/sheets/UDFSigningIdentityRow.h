// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSigningIdentitySummary.h"

#include <QAbstractButton>
#include <QColor>

// One signing identity of the sign sheet, chosen by a click or the space bar: its kind's
// symbol, the common name over where it lives and who issued it, and a check mark on the
// chosen one. Every text is drawn as plain text.
class UDFSigningIdentityRow final : public QAbstractButton {
  Q_OBJECT
public:
  UDFSigningIdentityRow(UDFSigningIdentitySummary identity, QColor accent, QWidget *parent = nullptr);

  const UDFSigningIdentitySummary &identity() const { return m_identity; }
  bool isSelected() const { return m_selected; }
  void setSelected(bool selected);
  // The second line: where the identity lives, then its issuer.
  QString detailLine() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  UDFSigningIdentitySummary m_identity;
  QColor m_accent;
  bool m_selected = false;
};
