// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>
#include <QString>

// What the formatting toolbar's insert group remembers between openings of its two popovers:
// whether each is open, the size and borders of the next table, and the name and value of the
// next field. Created by the toolbar and kept as long as it lives; nothing resets it.
class FormattingToolbarUIState final : public QObject {
  Q_OBJECT
public:
  static constexpr int kMinTableRows = 1;
  static constexpr int kMaxTableRows = 20;
  static constexpr int kMinTableColumns = 1;
  static constexpr int kMaxTableColumns = 10;

  using QObject::QObject;

  bool showTablePopover() const { return m_showTablePopover; }
  int newTableRows() const { return m_newTableRows; }
  int newTableCols() const { return m_newTableCols; }
  bool newTableBordered() const { return m_newTableBordered; }
  bool showFieldPopover() const { return m_showFieldPopover; }
  const QString &fieldName() const { return m_fieldName; }
  const QString &fieldValue() const { return m_fieldValue; }

  void setShowTablePopover(bool show);
  // Rows and columns stay within their ranges whatever is asked.
  void setNewTableRows(int rows);
  void setNewTableCols(int cols);
  void setNewTableBordered(bool bordered);
  void setShowFieldPopover(bool show);
  void setFieldName(const QString &name);
  void setFieldValue(const QString &value);

Q_SIGNALS:
  void tablePopoverChanged();
  void newTableChanged();
  void fieldPopoverChanged();
  void fieldChanged();

private:
  bool m_showTablePopover = false;
  int m_newTableRows = 3;
  int m_newTableCols = 3;
  bool m_newTableBordered = true;
  bool m_showFieldPopover = false;
  QString m_fieldName = QStringLiteral("DosyaNo");
  QString m_fieldValue = QStringLiteral("2026/123 Esas");
};
