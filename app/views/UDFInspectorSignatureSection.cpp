// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFInspectorSignatureSection.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFEditedSignatureNotice.h"
#include "app/studio/UDFInspectorTexts.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioToast.h"
#include "app/views/UDFInspectorMetaRow.h"
#include "app/views/UDFInspectorParts.h"
#include "app/views/UDFSelectableText.h"
#include "app/views/UDFSymbolView.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr int kStatusSymbolSide = 16;
constexpr int kSignerSymbolSide = 13;
constexpr int kCopySymbolSide = 12;

// The signer's name beside its symbol, in the accent colour; the name is plain text.
QWidget *signerNameRow(const QString &name, const QColor &accent, QWidget *parent) {
  auto *row = new QWidget(parent);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(Spacing::xSmall);
  layout->addWidget(new UDFSymbolView(QStringLiteral("person.badge.shield.checkmark.fill"), accent, kSignerSymbolSide, row), 0,
                    Qt::AlignTop);
  QLabel *label = UDFInspectorParts::plainLabel(name, VelkGlassShapes::designFont(TypeSize::control, QFont::DemiBold), accent,
                                                row);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(label, 1);
  return row;
}

}

UDFInspectorSignatureSection::UDFInspectorSignatureSection(UDFStudioPresenter &presenter, UDFStudioToast &toast,
                                                           const UDFStudioTexts &texts, UDFDocumentTab &tab, const QColor &accent,
                                                           QWidget *parent)
    : QWidget(parent), m_presenter(presenter), m_toast(toast), m_texts(texts), m_tab(&tab), m_accent(accent),
      m_column(new QVBoxLayout(this)) {
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(UDFInspectorParts::kSectionSpacing);

  QVBoxLayout *status = nullptr;
  m_column->addWidget(UDFInspectorParts::card(Spacing::small, status, this));
  auto *titleRow = new QHBoxLayout;
  titleRow->setSpacing(Spacing::small);
  m_statusSymbol = new UDFSymbolView(QString(), VelkGlassTokens::textMuted(), kStatusSymbolSide, this);
  m_statusTitle = UDFInspectorParts::plainLabel(QString(), VelkGlassShapes::designFont(TypeSize::headline, QFont::Bold),
                                                VelkGlassTokens::textPrimary(), this);
  m_statusTitle->setWordWrap(true);
  titleRow->addWidget(m_statusSymbol, 0, Qt::AlignVCenter);
  titleRow->addWidget(m_statusTitle, 1);
  status->addLayout(titleRow);
  m_detail = UDFInspectorParts::plainLabel(QString(), VelkGlassShapes::designFont(TypeSize::body, QFont::Normal),
                                           VelkGlassTokens::textSecondary(), this);
  m_detail->setWordWrap(true);
  status->addWidget(m_detail);
  auto *sign = new VelkGlassLabelButton(QStringLiteral("signature"), QString(), this);
  sign->setButtonStyle(VelkPrimaryButtonStyle{});
  sign->setFocusPolicy(Qt::NoFocus);
  sign->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // It spans the card and yields (its title elided) rather than widen the sidebar.
  sign->setMinimumWidth(1);
  sign->setTitleFont(VelkGlassShapes::designFont(TypeSize::body, QFont::Medium));
  m_sign = sign;
  status->addSpacing(Spacing::xxSmall);
  status->addWidget(m_sign);

  QVBoxLayout *hash = nullptr;
  m_hashCard = UDFInspectorParts::card(Spacing::small, hash, this);
  m_column->addWidget(m_hashCard);
  auto *hashRow = new QHBoxLayout;
  hashRow->addWidget(UDFInspectorParts::plainLabel(QStringLiteral("content.xml SHA-256"),
                                                   VelkGlassShapes::designFont(TypeSize::body, QFont::DemiBold),
                                                   VelkGlassTokens::textPrimary(), this));
  hashRow->addStretch(1);
  auto *copy = new QToolButton(this);
  copy->setAutoRaise(true);
  copy->setFocusPolicy(Qt::NoFocus);
  copy->setCursor(Qt::PointingHandCursor);
  copy->setIcon(VelkSymbols::tinted(QStringLiteral("doc.on.doc"), accent, kCopySymbolSide, 2.0));
  copy->setIconSize(QSize(kCopySymbolSide, kCopySymbolSide));
  copy->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
  m_copyHash = copy;
  hashRow->addWidget(m_copyHash);
  hash->addLayout(hashRow);
  m_hash = new UDFSelectableText(UDFInspectorParts::monospaced(TypeSize::caption, QFont::Normal),
                                 VelkGlassTokens::textSecondary(), Qt::AlignLeft, this);
  hash->addWidget(m_hash);

  connect(m_sign, &QAbstractButton::clicked, this, [this] { m_presenter.present(UDFStudioPresentation::Sheet::sign); });
  connect(m_copyHash, &QAbstractButton::clicked, this, &UDFInspectorSignatureSection::copyHash);
  connect(&tab, &UDFDocumentTab::signatureChanged, this, &UDFInspectorSignatureSection::showReport);
  connect(&tab, &UDFDocumentTab::documentChanged, this, &UDFInspectorSignatureSection::showArchive);
  connect(&tab, &UDFDocumentTab::dirtyChanged, this, [this] {
    if (m_tab != nullptr) {
      showStatus(m_tab->signatureReport());
    }
  });
  showReport();
  showArchive();
}

QString UDFInspectorSignatureSection::statusTitle() const { return m_statusTitle->text(); }

QString UDFInspectorSignatureSection::detailMessage() const { return m_detail->text(); }

QString UDFInspectorSignatureSection::shownHash() const { return m_hash->text(); }

void UDFInspectorSignatureSection::showReport() {
  if (m_tab == nullptr) {
    return;
  }
  const UDFSignatureReport &report = m_tab->signatureReport();
  showStatus(report);
  m_sign->setText(m_texts.t(QStringLiteral("Sign with Smart Card / .p12…"), QStringLiteral("Akıllı Kart / .p12 ile İmzala…")));
  m_sign->updateGeometry();
  m_copyHash->setToolTip(m_texts.t(QStringLiteral("Copy SHA-256 hash"), QStringLiteral("SHA-256 özetini kopyala")));
  m_hash->setText(report.contentXMLSHA256);

  for (QWidget *card : m_signerCards) {
    delete card;
  }
  m_signerCards.clear();
  int at = m_column->indexOf(m_hashCard);
  for (const UDFSignerInfo &signer : report.signers) {
    QWidget *card = signerCard(signer);
    m_column->insertWidget(at++, card);
    m_signerCards.push_back(card);
  }
}

void UDFInspectorSignatureSection::showStatus(const UDFSignatureReport &report) {
  const VelkLanguage language = m_texts.language();
  // The check speaks for the saved file: once the page has changed, the signers and the hash
  // below still describe that file, but the verdict no longer holds for what is on screen.
  if (UDFEditedSignatureNotice::applies(report, m_tab->isDirty())) {
    m_statusSymbol->setSymbol(UDFEditedSignatureNotice::symbol(),
                              UDFInspectorParts::toneColor(UDFInspectorTexts::StatusTone::warning));
    m_statusTitle->setText(UDFEditedSignatureNotice::title(language));
    m_detail->setText(UDFEditedSignatureNotice::explanation(language));
    m_detail->setVisible(true);
    return;
  }
  m_statusSymbol->setSymbol(UDFInspectorTexts::signatureStatusSymbol(report.status),
                            UDFInspectorParts::toneColor(UDFInspectorTexts::signatureStatusTone(report.status)));
  m_statusTitle->setText(UDFInspectorTexts::signatureStatusTitle(report.status, language));
  const QString detail = UDFInspectorTexts::signatureDetail(report, language);
  m_detail->setText(detail);
  m_detail->setVisible(!detail.isEmpty());
}

QWidget *UDFInspectorSignatureSection::signerCard(const UDFSignerInfo &signer) {
  QVBoxLayout *content = nullptr;
  VelkGlassCard *glass = UDFInspectorParts::card(Spacing::xSmall, content, this);
  content->addWidget(signerNameRow(signer.commonName, m_accent, glass));
  const auto addRow = [&](const QString &en, const QString &tr, const QString &value) {
    content->addWidget(new UDFInspectorMetaRow(m_texts.t(en, tr), value, glass));
  };
  const VelkLanguage language = m_texts.language();
  if (signer.organization) {
    addRow(QStringLiteral("Organization"), QStringLiteral("Kurum"), *signer.organization);
  }
  if (signer.issuer) {
    addRow(QStringLiteral("CA Issuer"), QStringLiteral("Sertifika Makamı"), *signer.issuer);
  }
  if (signer.serialNumber) {
    addRow(QStringLiteral("Serial"), QStringLiteral("Seri No"), *signer.serialNumber);
  }
  if (signer.signingTime) {
    addRow(QStringLiteral("Signed At"), QStringLiteral("İmza Zamanı"),
           UDFInspectorTexts::formatDate(*signer.signingTime, language));
  }
  if (signer.validFrom && signer.validUntil) {
    addRow(QStringLiteral("Validity"), QStringLiteral("Geçerlilik"),
           UDFInspectorTexts::formatShortDate(*signer.validFrom, language) + QStringLiteral(" \u2013 ") +
               UDFInspectorTexts::formatShortDate(*signer.validUntil, language));
  }
  return glass;
}

void UDFInspectorSignatureSection::showArchive() {
  if (m_tab == nullptr) {
    return;
  }
  std::vector<UDFArchiveEntrySummary> entries = m_tab->document().archiveEntries();
  if (entries == m_shownEntries) {
    return;
  }
  m_shownEntries = std::move(entries);
  delete m_archiveCard;
  m_archiveCard = m_shownEntries.empty() ? nullptr : makeArchiveCard(m_shownEntries);
  if (m_archiveCard != nullptr) {
    m_column->addWidget(m_archiveCard);
  }
}

QWidget *UDFInspectorSignatureSection::makeArchiveCard(const std::vector<UDFArchiveEntrySummary> &entries) {
  QVBoxLayout *content = nullptr;
  VelkGlassCard *glass = UDFInspectorParts::card(Spacing::small, content, this);
  content->addWidget(UDFInspectorParts::plainLabel(
      m_texts.t(QStringLiteral("UDF Archive Contents"), QStringLiteral("UDF Arşiv İçeriği")),
      VelkGlassShapes::designFont(TypeSize::callout, QFont::DemiBold), VelkGlassTokens::textPrimary(), glass));
  for (const UDFArchiveEntrySummary &entry : entries) {
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, Spacing::hairline, 0, Spacing::hairline);
    auto *names = new QVBoxLayout;
    names->setSpacing(Spacing::hairline);
    QLabel *name = UDFInspectorParts::plainLabel(entry.name, UDFInspectorParts::monospaced(TypeSize::body, QFont::Medium),
                                                 VelkGlassTokens::textPrimary(), glass);
    name->setWordWrap(true);
    names->addWidget(name);
    names->addWidget(UDFInspectorParts::plainLabel(QStringLiteral("CRC ") + entry.crc32Hex,
                                                   UDFInspectorParts::monospaced(TypeSize::caption2, QFont::Normal),
                                                   VelkGlassTokens::textMuted(), glass));
    row->addLayout(names, 1);
    row->addWidget(UDFInspectorParts::plainLabel(UDFInspectorTexts::byteCount(entry.uncompressedSize, m_texts.language()),
                                                 UDFInspectorParts::monospaced(TypeSize::footnote, QFont::Normal),
                                                 VelkGlassTokens::textSecondary(), glass),
                   0, Qt::AlignVCenter);
    content->addLayout(row);
  }
  return glass;
}

void UDFInspectorSignatureSection::copyHash() {
  const QString hash = m_tab == nullptr ? QString() : m_tab->signatureReport().contentXMLSHA256;
  QGuiApplication::clipboard()->clear();
  QGuiApplication::clipboard()->setText(hash);
  m_toast.showToast(m_texts.t(QStringLiteral("SHA-256 hash copied"), QStringLiteral("SHA-256 özeti kopyalandı")), false);
}
