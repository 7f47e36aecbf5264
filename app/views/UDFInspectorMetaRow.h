// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class QLabel;
class UDFSelectableText;

// One label and value row of an inspector card: the label muted on the left, the value on the
// right, wrapped when long and selectable.
class UDFInspectorMetaRow final : public QWidget {
  Q_OBJECT
public:
  UDFInspectorMetaRow(const QString &label, const QString &value, QWidget *parent = nullptr);

  QString label() const;
  QString value() const;
  void setLabel(const QString &label);
  void setValue(const QString &value);

private:
  QLabel *m_label;
  UDFSelectableText *m_value;
};
