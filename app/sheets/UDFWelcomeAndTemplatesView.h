// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFSignatureSeal.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class UDFCardButton;
class UDFStudioViewModel;
struct UDFRecentDocumentEntry;
class VelkLanguage;

// The start page of the studio window while no document is shown: the hero card with the
// brand mark and five actions, the recent documents (only while there are any) and the gallery
// of built-in templates. Every action is a call into the view model; the page keeps no state
// of its own and is built anew whenever the recent documents or the language change (while it is
// hidden behind a document, once it shows again).
class UDFWelcomeAndTemplatesView final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kMaximumColumnWidth = 1080;

  UDFWelcomeAndTemplatesView(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent = nullptr);

  // The hero card's actions in order: open, new blank, case folder, scan import, default app.
  const QList<QAbstractButton *> &heroActions() const { return m_heroActions; }
  QLabel *headline() const { return m_headline; }
  // None while the recent section is absent.
  QWidget *recentSection() const { return m_recentSection; }
  QAbstractButton *clearHistoryButton() const;
  const QList<UDFCardButton *> &recentCards() const { return m_recentCards; }
  const QList<UDFCardButton *> &templateCards() const { return m_templateCards; }

  // The second line of a recent document's card: words, then the file's size.
  static QString recentDetailLine(const UDFRecentDocumentEntry &entry, VelkLanguage language);

protected:
  void showEvent(QShowEvent *event) override;

private:
  void refresh();
  void rebuild();
  QWidget *makeHeroCard();
  QWidget *makeRecentDocumentsSection();
  QWidget *makeTemplatesSection();
  QAbstractButton *addHeroAction(const QString &symbol, const QString &en, const QString &tr, bool primary);
  UDFCardButton *makeRecentCard(const UDFRecentDocumentEntry &entry);
  // Shows on `label` the mark of a recent file and what it says.
  void showMark(QLabel *label, bool isSigned, UDFSignatureSeal seal) const;
  QWidget *sectionHeader(const QString &symbolName, const QString &title);

  UDFStudioViewModel &m_viewModel;
  QColor m_accent;
  QScrollArea *m_scroll;
  QList<QAbstractButton *> m_heroActions;
  QLabel *m_headline = nullptr;
  QPointer<QWidget> m_recentSection;
  QPointer<QAbstractButton> m_clearHistory;
  QList<UDFCardButton *> m_recentCards;
  QList<UDFCardButton *> m_templateCards;
  // The marks of the signed recent files, by path, each showing what the check of its signature
  // has found so far.
  QHash<QString, QPointer<QLabel>> m_sealMarks;
  // Whether the page missed a change while it was hidden.
  bool m_stale = false;
};
