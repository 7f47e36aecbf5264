// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QStringList>
#include <QWidget>

class UDFDocumentTab;
class UDFStudioTexts;

// What the import of the shown document could not carry over, told again above the inspector's
// section for as long as the document is open, in the window's language: the import's toast goes
// once it is dismissed, and what it said still matters when the document is printed.
class UDFInspectorImportNotice final : public QWidget {
  Q_OBJECT
public:
  UDFInspectorImportNotice(const UDFStudioTexts &texts, const UDFDocumentTab &tab, QWidget *parent = nullptr);

  QString heading() const { return m_heading; }
  // One line for each warning, in the order of the warnings.
  const QStringList &lines() const { return m_lines; }

private:
  QString m_heading;
  QStringList m_lines;
};
