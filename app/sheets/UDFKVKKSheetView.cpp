// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFKVKKSheetView.h"

#include "app/sheets/KVKKSheetUIState.h"
#include "app/sheets/UDFCapsuleLabel.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkKitTextStyles.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr int kCardSymbolSide = 24;
constexpr qreal kCategoryBadgeOpacity = 0.24;
constexpr qreal kFindingRowRadius = 10;
constexpr int kScanningBarWidth = 60;

// One finding's row: a rounded panel in the first surface colour.
class FindingRow final : public QWidget {
public:
  FindingRow() = default;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VelkGlassTokens::surface1());
    painter.drawPath(VelkGlassShapes::roundedRect(rect(), kFindingRowRadius));
  }
};

}

UDFKVKKSheetView::UDFKVKKSheetView(UDFStudioViewModel &viewModel, const UDFSheetState &sheetState, const QColor &accent,
                                   QWidget *parent)
    : UDFSheetFrame(VelkProductPalette::deepIndigo, parent), m_accent(accent),
      m_state(new KVKKSheetUIState(viewModel, sheetState.presentation(), this)), m_texts(m_state->texts()) {
  QVBoxLayout *column = this->column();

  m_close = UDFSheetParts::closeButton(m_texts);
  connect(m_close, &QAbstractButton::clicked, m_state, &KVKKSheetUIState::close);
  addHeader(UDFSheetParts::header(QStringLiteral("shield.lefthalf.filled.badge.checkmark"), VelkGlassTokens::success(),
                                  UDFSheetParts::kHeaderSymbolSide,
                                  m_texts.t(QStringLiteral("KVKK Personal Data Redaction Shield"),
                                            QStringLiteral("KVKK Kişisel Veri Anonimleştirme Kalkanı")),
                                  TypeSize::title3, UDFSheetParts::documentLine(m_texts, m_state->document()), {m_close}));

  m_content = new QStackedWidget;
  m_scanning = new QWidget;
  auto *scanningRow = new QHBoxLayout(m_scanning);
  scanningRow->setContentsMargins(Spacing::wide, Spacing::wide, Spacing::wide, Spacing::wide);
  scanningRow->setSpacing(Spacing::medium);
  auto *progress = new QProgressBar;
  progress->setRange(0, 0);
  progress->setTextVisible(false);
  progress->setFixedWidth(kScanningBarWidth);
  scanningRow->addWidget(progress, 0, Qt::AlignTop);
  scanningRow->addWidget(UDFSheetParts::text(m_texts.t(QStringLiteral("Scanning TCKN, IBAN, phone & email…"),
                                                       QStringLiteral("T.C. Kimlik, IBAN, telefon ve e-posta taranıyor…")),
                                             TypeSize::callout, QFont::Normal, VelkGlassTokens::textSecondary()),
                         1, Qt::AlignTop);

  m_noneFound = new QWidget;
  auto *noneColumn = new QVBoxLayout(m_noneFound);
  noneColumn->setContentsMargins(Spacing::wide, Spacing::wide, Spacing::wide, Spacing::wide);
  auto *noneContent = new QWidget;
  auto *noneRow = new QHBoxLayout(noneContent);
  noneRow->setContentsMargins(0, 0, 0, 0);
  noneRow->setSpacing(Spacing::large);
  noneRow->addWidget(
      UDFSheetParts::symbol(QStringLiteral("checkmark.seal.fill"), VelkGlassTokens::success(), kCardSymbolSide, this), 0,
      Qt::AlignTop);
  auto *noneTexts = new QVBoxLayout;
  noneTexts->setSpacing(Spacing::xxSmall);
  noneTexts->addWidget(UDFSheetParts::text(
      m_texts.t(QStringLiteral("✓ 0 Personal Data Matches Found"), QStringLiteral("✓ 0 Kişisel Veri Eşleşmesi Bulundu")),
      TypeSize::headline, QFont::DemiBold, VelkGlassTokens::textPrimary()));
  QLabel *noneDetail = UDFSheetParts::text(
      m_texts.t(
          QStringLiteral("No valid T.C. Kimlik No, Turkish IBAN, mobile phone, or email address was detected in this document."),
          QStringLiteral("Bu belgede geçerli T.C. Kimlik No, TR IBAN, cep telefonu veya e-posta adresi tespit edilmedi.")),
      TypeSize::small, QFont::Normal, VelkGlassTokens::textSecondary());
  noneDetail->setWordWrap(true);
  noneTexts->addWidget(noneDetail);
  noneRow->addLayout(noneTexts, 1);
  noneColumn->addWidget(new VelkGlassCard(Spacing::xLarge, VelkGlassTokens::Radius::card, noneContent));
  noneColumn->addStretch(1);

  auto *listColumn = new QWidget;
  m_rows = new QVBoxLayout(listColumn);
  m_rows->setContentsMargins(Spacing::wide, Spacing::xLarge, Spacing::wide, Spacing::xLarge);
  m_rows->setSpacing(Spacing::small);
  m_introduction = UDFSheetParts::text({}, TypeSize::small, QFont::Normal, VelkGlassTokens::textSecondary());
  m_introduction->setWordWrap(true);
  m_rows->addWidget(m_introduction);
  m_list = UDFSheetParts::scrollingColumn(listColumn);
  m_content->addWidget(m_scanning);
  m_content->addWidget(m_noneFound);
  m_content->addWidget(m_list);
  column->addWidget(m_content, 1);
  m_leftOutNotice = UDFSheetParts::text({}, TypeSize::small, QFont::Normal, VelkGlassTokens::textSecondary());
  m_leftOutNotice->setWordWrap(true);
  m_leftOutNotice->setContentsMargins(Spacing::wide, 0, Spacing::wide, Spacing::medium);
  column->addWidget(m_leftOutNotice);

  column->addWidget(UDFSheetParts::divider());
  auto *footer = new QHBoxLayout;
  footer->setContentsMargins(Spacing::wide, Spacing::large, Spacing::wide, Spacing::large);
  footer->setSpacing(Spacing::medium);
  footer->addStretch(1);
  m_footerClose = new VelkGlassButton(m_texts.t(QStringLiteral("Close"), QStringLiteral("Kapat")), VelkGlassButtonStyle{false});
  connect(m_footerClose, &QAbstractButton::clicked, m_state, &KVKKSheetUIState::close);
  footer->addWidget(m_footerClose);
  auto *create = new VelkGlassLabelButton(QStringLiteral("shield.checkered"), {});
  create->setButtonStyle(VelkPrimaryButtonStyle{});
  m_create = create;
  connect(m_create, &QAbstractButton::clicked, m_state, &KVKKSheetUIState::createAnonymizedCopy);
  footer->addWidget(m_create);
  column->addLayout(footer);

  connect(m_state, &KVKKSheetUIState::findingsChanged, this, &UDFKVKKSheetView::showFindings);
  connect(m_state, &KVKKSheetUIState::selectionChanged, this, &UDFKVKKSheetView::showSelection);
  showFindings();
  m_state->scan();
}

QWidget *UDFKVKKSheetView::shownContent() const { return m_content->currentWidget(); }

QList<QWidget *> UDFKVKKSheetView::rows() const {
  QList<QWidget *> result;
  for (int i = 1; i < m_rows->count(); ++i) {
    if (QWidget *row = m_rows->itemAt(i)->widget()) {
      result.append(row);
    }
  }
  return result;
}

void UDFKVKKSheetView::showFindings() {
  while (m_rows->count() > 1) {
    QLayoutItem *item = m_rows->takeAt(1);
    delete item->widget();
    delete item;
  }
  m_checkBoxes.clear();
  const std::vector<UDFKVKKFinding> &findings = m_state->findings();
  const QString count = QString::number(findings.size());
  m_introduction->setText(m_texts.t(
      QStringLiteral("Detected ") + count +
          QStringLiteral(
              " personal data item(s). Anonymization creates a new clean tab without modifying your original signed file."),
      count + QStringLiteral(" kişisel veri tespit edildi. Anonimleştirme orijinal belgenize dokunmadan yeni bir temiz sekmede "
                             "kopya oluşturur.")));
  for (const UDFKVKKFinding &finding : findings) {
    m_rows->addWidget(makeRow(finding));
  }
  m_rows->addStretch(1);
  m_content->setCurrentWidget(!m_state->scanned() ? m_scanning : findings.empty() ? m_noneFound : m_list);
  m_create->setVisible(!findings.empty() || !m_state->leftOut().empty());
  showLeftOut();
  showSelection();
}

void UDFKVKKSheetView::showLeftOut() {
  const std::vector<UDFKVKKLeftOutEntry> &leftOut = m_state->leftOut();
  m_leftOutNotice->setVisible(!leftOut.empty());
  if (leftOut.empty()) {
    return;
  }
  QStringList english;
  QStringList turkish;
  bool verificationCode = false;
  for (const UDFKVKKLeftOutEntry &entry : leftOut) {
    english.append(entry.lineEN());
    turkish.append(entry.lineTR());
    verificationCode = verificationCode || (entry.kind == UDFKVKKLeftOutEntry::Kind::documentProperties &&
                                            entry.keys.contains(QStringLiteral("uyapdogrulamakodu"), Qt::CaseInsensitive));
  }
  QString en = QStringLiteral("The copy leaves out: ") + english.join(QStringLiteral("; ")) + QLatin1Char('.');
  QString tr = QStringLiteral("Kopyaya alınmayacak: ") + turkish.join(QStringLiteral("; ")) + QLatin1Char('.');
  if (verificationCode) {
    en += QStringLiteral(" With the verification code anyone could fetch the unmasked original from UYAP.");
    tr += QStringLiteral(" Doğrulama koduyla herkes belgenin maskesiz aslını UYAP'tan alabilirdi.");
  }
  m_leftOutNotice->setText(m_texts.t(en, tr));
}

QWidget *UDFKVKKSheetView::makeRow(const UDFKVKKFinding &finding) {
  auto *row = new FindingRow;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(Spacing::large, Spacing::medium, Spacing::large, Spacing::medium);
  layout->setSpacing(Spacing::large);
  const QString id = finding.id();
  const QString category = m_texts.t(UDFKVKK::labelEN(finding.category), UDFKVKK::labelTR(finding.category));
  auto *box = new QCheckBox;
  box->setAccessibleName(category + QStringLiteral(": ") + finding.maskedPreview);
  box->setChecked(m_state->isSelected(id));
  connect(box, &QCheckBox::toggled, m_state, [state = m_state, id](bool on) { state->setSelected(id, on); });
  m_checkBoxes.insert(id, box);
  layout->addWidget(box, 0, Qt::AlignVCenter);
  auto *lines = new QVBoxLayout;
  lines->setSpacing(Spacing::xxSmall);
  auto *first = new QHBoxLayout;
  first->setSpacing(Spacing::small);
  QColor badgeFill = m_accent;
  badgeFill.setAlphaF(kCategoryBadgeOpacity);
  first->addWidget(new UDFCapsuleLabel(category, VelkGlassShapes::designFont(TypeSize::caption, QFont::Bold),
                                       VelkGlassTokens::textBright(), badgeFill, Spacing::small, Spacing::hairline));
  first->addWidget(VelkKitTextStyles::label(finding.maskedPreview, UDFSheetParts::monoFont(TypeSize::callout, QFont::DemiBold),
                                            VelkGlassTokens::textPrimary()));
  first->addStretch(1);
  lines->addLayout(first);
  lines->addWidget(UDFSheetParts::text(QStringLiteral("→ ") + UDFKVKK::redactionPlaceholder(finding.category) +
                                           QStringLiteral(" (") + QString::number(finding.occurrences) + QStringLiteral("×)"),
                                       TypeSize::small, QFont::Normal, VelkGlassTokens::textSecondary()));
  layout->addLayout(lines, 1);
  return row;
}

void UDFKVKKSheetView::showSelection() {
  for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it) {
    const QSignalBlocker quiet(it.value());
    it.value()->setChecked(m_state->isSelected(it.key()));
  }
  const QString count = QString::number(m_state->selectedIDs().size());
  m_create->setText(m_texts.t(QStringLiteral("Create Anonymized Copy (") + count + QStringLiteral(")"),
                              QStringLiteral("Anonim Kopya Oluştur (") + count + QStringLiteral(")")));
  m_create->setShortcut(QKeySequence());
  m_create->setEnabled(m_state->canCreateCopy());
  m_create->updateGeometry();
}
