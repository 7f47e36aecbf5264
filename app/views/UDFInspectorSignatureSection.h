// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFArchiveEntrySummary.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QLabel;
class QVBoxLayout;
class UDFDocumentTab;
class UDFSelectableText;
class UDFStudioPresenter;
class UDFStudioTexts;
class UDFStudioToast;
class UDFSymbolView;

// The inspector's signature section: what the check of the tab's signature found (or, once a
// signed document is edited, that the signature stays with the saved file), its signers, the
// hash of content.xml with a copy button, and the entries of the UDF archive.
class UDFInspectorSignatureSection final : public QWidget {
  Q_OBJECT
public:
  // The sign button presents the sign sheet through `presenter`; a copied hash is told by `toast`.
  UDFInspectorSignatureSection(UDFStudioPresenter &presenter, UDFStudioToast &toast, const UDFStudioTexts &texts,
                               UDFDocumentTab &tab, const QColor &accent, QWidget *parent = nullptr);

  const UDFSymbolView *statusSymbol() const { return m_statusSymbol; }
  QString statusTitle() const;
  QString detailMessage() const;
  QAbstractButton *signButton() const { return m_sign; }
  QAbstractButton *copyHashButton() const { return m_copyHash; }
  QString shownHash() const;
  // The signers' cards, in the report's order; the archive's card when the document has entries.
  const std::vector<QWidget *> &signerCards() const { return m_signerCards; }
  QWidget *archiveCard() const { return m_archiveCard; }

private:
  void showReport();
  void showStatus(const struct UDFSignatureReport &report);
  void showArchive();
  QWidget *signerCard(const struct UDFSignerInfo &signer);
  QWidget *makeArchiveCard(const std::vector<UDFArchiveEntrySummary> &entries);
  void copyHash();

  UDFStudioPresenter &m_presenter;
  UDFStudioToast &m_toast;
  const UDFStudioTexts &m_texts;
  QPointer<UDFDocumentTab> m_tab;
  QColor m_accent;
  QVBoxLayout *m_column;
  UDFSymbolView *m_statusSymbol;
  QLabel *m_statusTitle;
  QLabel *m_detail;
  QAbstractButton *m_sign;
  QAbstractButton *m_copyHash;
  UDFSelectableText *m_hash;
  QWidget *m_hashCard;
  std::vector<QWidget *> m_signerCards;
  QWidget *m_archiveCard = nullptr;
  std::vector<UDFArchiveEntrySummary> m_shownEntries;
};
