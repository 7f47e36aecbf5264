// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QAbstractButton;
class QPlainTextEdit;
class UDFDocumentOperations;
class UDFDocumentTab;
class UDFInspectorMetaRow;
class UDFStudioTexts;

// The inspector's figures about the document and its content.xml text. The words and
// characters follow the page's count messages; the other figures and the XML are worked out
// again only when the tab's document or load revision changes, off the GUI thread.
class UDFInspectorXMLSection final : public QWidget {
  Q_OBJECT
public:
  // `operations` copies the XML.
  UDFInspectorXMLSection(UDFDocumentOperations &operations, const UDFStudioTexts &texts, UDFDocumentTab &tab,
                         QWidget *parent = nullptr);

  // The statistics rows in order: format version, words, characters, paragraphs, tables,
  // images, estimated pages.
  UDFInspectorMetaRow *statisticsRow(int index) const;
  QString shownXML() const;
  QAbstractButton *copyButton() const { return m_copy; }
  // How many times the figures and the XML were worked out.
  int computations() const { return m_computations; }
  // Whether the last computation has been shown.
  bool isCurrent() const { return m_shownGeneration == m_generation; }

private:
  void scheduleRecompute();
  QCoro::Task<void> recompute();
  void showCounts();

  UDFDocumentOperations &m_operations;
  const UDFStudioTexts &m_texts;
  QPointer<UDFDocumentTab> m_tab;
  std::vector<UDFInspectorMetaRow *> m_rows;
  QPlainTextEdit *m_xml;
  QAbstractButton *m_copy;
  bool m_recomputeScheduled = false;
  int m_computations = 0;
  quint64 m_generation = 0;
  quint64 m_shownGeneration = 0;
};
