// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFWelcomeAndTemplatesView.h"

#include "app/sheets/UDFAdaptiveGridLayout.h"
#include "app/sheets/UDFCapsuleLabel.h"
#include "app/sheets/UDFCardButton.h"
#include "app/sheets/UDFSealMark.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFSignatureSeals.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/identity/VelkAppIdentity.h"
#include "kit/ui/brand/VelkBrandMark.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/layout/VelkFlowLayout.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
using VelkGlassShapes::designFont;

constexpr int kPageMargin = 28;
constexpr int kSectionGap = 22;
constexpr int kBrandMarkSide = 62;
constexpr qreal kHeadlinePoints = 19;
constexpr int kRecentColumnWidth = 256;
constexpr int kTemplateColumnWidth = 250;
constexpr int kGridGap = Spacing::large;
constexpr int kRecentSymbolSide = 20;
constexpr int kTemplateSymbolSide = 18;
constexpr int kTemplateTileSide = 32;
constexpr qreal kTemplateTileOpacity = 0.16;
constexpr int kSubtitleLines = 2;

using UDFSheetParts::symbol;

QLabel *textLabel(const QString &text, qreal points, QFont::Weight weight, const QColor &color) {
  return UDFSheetParts::text(text, points, weight, color);
}

// One line of outside text that ends in an ellipsis when the card is too narrow for it.
class OneLineLabel final : public QLabel {
public:
  OneLineLabel(QString text, const QFont &font, const QColor &color) : m_full(std::move(text)) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    UDFSheetParts::setTextColor(this, color);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setText(m_full);
  }

protected:
  void resizeEvent(QResizeEvent *event) override {
    QLabel::resizeEvent(event);
    setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
  }

private:
  QString m_full;
};

// The template's symbol on a rounded tile of the accent colour.
class SymbolTile final : public QWidget {
public:
  SymbolTile(QString symbolName, const QColor &accent) : m_symbol(std::move(symbolName)), m_accent(accent) {
    setFixedSize(kTemplateTileSide, kTemplateTileSide);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QColor tile = m_accent;
    tile.setAlphaF(kTemplateTileOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawPath(VelkGlassShapes::roundedRect(rect(), VelkGlassTokens::Radius::control));
    const QPixmap symbol = VelkSymbols::tinted(m_symbol, m_accent, kTemplateSymbolSide, devicePixelRatioF());
    const QRectF target((width() - kTemplateSymbolSide) / 2.0, (height() - kTemplateSymbolSide) / 2.0, kTemplateSymbolSide,
                        kTemplateSymbolSide);
    painter.drawPixmap(target, symbol, QRectF(symbol.rect()));
  }

private:
  QString m_symbol;
  QColor m_accent;
};

}

UDFWelcomeAndTemplatesView::UDFWelcomeAndTemplatesView(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent)
    : QWidget(parent), m_viewModel(viewModel), m_accent(accent), m_scroll(UDFSheetParts::scrollingColumn(new QWidget)) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scroll);
  connect(&viewModel.recentDocuments(), &UDFRecentDocuments::entriesChanged, this, &UDFWelcomeAndTemplatesView::refresh);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFWelcomeAndTemplatesView::refresh);
  connect(&viewModel.signatureSeals(), &UDFSignatureSeals::sealChanged, this, [this](const QString &path) {
    if (const QPointer<QLabel> mark = m_sealMarks.value(path); mark != nullptr) {
      showMark(mark, true, m_viewModel.signatureSeals().seal(path));
    }
  });
  rebuild();
}

void UDFWelcomeAndTemplatesView::showMark(QLabel *label, bool isSigned, UDFSignatureSeal seal) const {
  const UDFSealMark mark = UDFSealMark::of(isSigned, seal, m_accent);
  label->setPixmap(VelkSymbols::tinted(mark.symbol, mark.color, kRecentSymbolSide, label->devicePixelRatioF()));
  label->setToolTip(mark.description(m_viewModel.language()));
  label->setAccessibleName(label->toolTip());
}

void UDFWelcomeAndTemplatesView::refresh() {
  // Every opened document is recorded as recent while the page is hidden behind it: building the
  // page then cost the window tens of milliseconds of the open, for nothing anyone sees.
  if (!isVisible()) {
    m_stale = true;
    return;
  }
  rebuild();
}

void UDFWelcomeAndTemplatesView::showEvent(QShowEvent *event) {
  if (m_stale) {
    m_stale = false;
    rebuild();
  }
  QWidget::showEvent(event);
}

QAbstractButton *UDFWelcomeAndTemplatesView::clearHistoryButton() const { return m_clearHistory; }

QString UDFWelcomeAndTemplatesView::recentDetailLine(const UDFRecentDocumentEntry &entry, VelkLanguage language) {
  const QString words = velkText(QStringLiteral("words"), QStringLiteral("kelime"), language);
  const QString size = language.locale().formattedDataSize(entry.fileSizeBytes, 1, QLocale::DataSizeSIFormat);
  return QString::number(entry.wordCount) + QLatin1Char(' ') + words + QStringLiteral(" · ") + size;
}

void UDFWelcomeAndTemplatesView::rebuild() {
  const int scrolled = m_scroll->verticalScrollBar()->value();
  m_heroActions.clear();
  m_recentCards.clear();
  m_sealMarks.clear();
  m_templateCards.clear();

  auto *canvas = new QWidget;
  auto *centring = new QHBoxLayout(canvas);
  centring->setContentsMargins(0, 0, 0, 0);
  auto *column = new QWidget(canvas);
  column->setMaximumWidth(kMaximumColumnWidth);
  auto *sections = new QVBoxLayout(column);
  sections->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  sections->setSpacing(kSectionGap);
  sections->addWidget(makeHeroCard());
  if (!m_viewModel.recentDocuments().entries().empty()) {
    sections->addWidget(makeRecentDocumentsSection());
  } else {
    m_recentSection = nullptr;
    m_clearHistory = nullptr;
  }
  sections->addWidget(makeTemplatesSection());
  sections->addStretch(1);
  // The column takes the width the page lays it out at, up to its maximum, and the stretches
  // share the rest: aligned instead, it would be laid out at its own size hint while the scroll
  // area measured the page's height at the full width, so the last template row was cut off
  // and the wheel did nothing.
  centring->addStretch(0);
  centring->addWidget(column, 1);
  centring->addStretch(0);

  // The old page goes with its buttons; replacing it from inside one of its own clicks must
  // wait until that click has returned.
  if (QWidget *old = m_scroll->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  m_scroll->setWidget(canvas);
  canvas->setAutoFillBackground(false);
  m_scroll->verticalScrollBar()->setValue(scrolled);
}

QAbstractButton *UDFWelcomeAndTemplatesView::addHeroAction(const QString &symbol, const QString &en, const QString &tr,
                                                           bool primary) {
  auto *button = new VelkGlassLabelButton(symbol, m_viewModel.t(en, tr));
  // The titles are shown as they are: an ampersand in them is no mnemonic.
  button->setShortcut(QKeySequence());
  if (primary) {
    button->setButtonStyle(VelkPrimaryButtonStyle{});
  }
  m_heroActions.append(button);
  return button;
}

QWidget *UDFWelcomeAndTemplatesView::makeHeroCard() {
  auto *content = new QWidget;
  auto *row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::section);
  auto *mark = new VelkBrandMark(kBrandMarkSide, VelkBrandMarkStyle::app(VelkAppIdentity(VelkAppIdentity::velkUDF).id()));
  row->addWidget(mark, 0, Qt::AlignTop);

  auto *texts = new QWidget;
  auto *stack = new QVBoxLayout(texts);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(Spacing::xSmall);
  m_headline = textLabel(
      m_viewModel.t(QStringLiteral("Open, Edit & Verify UYAP .udf Documents Natively on Linux"),
                    QStringLiteral("UYAP .udf Belgelerini Linux'ta Doğal ve Hızlı Açın, Düzenleyin ve Doğrulayın")),
      kHeadlinePoints, QFont::Bold, VelkGlassTokens::textPrimary());
  m_headline->setWordWrap(true);
  stack->addWidget(m_headline);
  QLabel *subline = textLabel(
      m_viewModel.t(QStringLiteral("100% offline & private · Zero Java required · Full UYAP 1.8 XML compatibility · "
                                   "Cryptographic sign.sgn verification · Export to PDF & DOCX"),
                    QStringLiteral("%100 çevrimdışı ve gizli · Java gerektirmez · Tam UYAP 1.8 XML uyumu · "
                                   "Kriptografik sign.sgn e-imza doğrulama · PDF ve Word (.docx) dönüşümü")),
      TypeSize::control, QFont::Normal, VelkGlassTokens::textSecondary());
  subline->setWordWrap(true);
  stack->addWidget(subline);
  stack->addSpacing(Spacing::xxSmall);

  auto *actions = new QWidget;
  auto *flow = new VelkFlowLayout(Spacing::medium, Spacing::medium, actions);
  UDFStudioViewModel &model = m_viewModel;
  QAbstractButton *open = addHeroAction(QStringLiteral("folder.fill"), QStringLiteral("Open .udf / .docx File…"),
                                        QStringLiteral(".udf / .docx Dosyası Aç…"), true);
  connect(open, &QAbstractButton::clicked, this, [&model] { model.presentOpenPanel(); });
  QAbstractButton *blank = addHeroAction(QStringLiteral("doc.badge.plus"), QStringLiteral("New Blank A4 Document"),
                                         QStringLiteral("Yeni Boş A4 Belge"), false);
  connect(blank, &QAbstractButton::clicked, this, [&model] { model.createNewBlankDocument(); });
  QAbstractButton *hub = addHeroAction(QStringLiteral("folder.badge.magnifyingglass"),
                                       QStringLiteral("Case Folder Search & Batch"),
                                       QStringLiteral("Dava Klasörü Ara & Toplu İşle"), false);
  connect(hub, &QAbstractButton::clicked, this,
          [&model] { model.presenter().present(UDFStudioPresentation::Sheet::caseFolderHub); });
  QAbstractButton *scan = addHeroAction(QStringLiteral("text.viewfinder"), QStringLiteral("TIF/PDF → UDF (OCR)"),
                                        QStringLiteral("TIF/PDF → UDF (OCR)"), false);
  connect(scan, &QAbstractButton::clicked, this,
          [&model] { model.documentOperations().presentImportScanPanel(UDFScanImportMode::ocrEditableText); });
  QAbstractButton *register_ = addHeroAction(QStringLiteral("checkmark.circle"), QStringLiteral("Set Default for .udf"),
                                             QStringLiteral(".udf İçin Varsayılan Yap"), false);
  connect(register_, &QAbstractButton::clicked, this, [&model] { model.registerAsDefaultUDFApp(); });
  for (QAbstractButton *button : m_heroActions) {
    flow->addWidget(button);
  }
  stack->addWidget(actions);
  row->addWidget(texts, 1);
  return new VelkGlassCard(Spacing::section, VelkGlassTokens::Radius::sheet, content);
}

QWidget *UDFWelcomeAndTemplatesView::sectionHeader(const QString &symbolName, const QString &title) {
  auto *header = new QWidget;
  auto *row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::xSmall);
  QLabel *words = textLabel(title, TypeSize::subtitle, QFont::DemiBold, VelkGlassTokens::textPrimary());
  row->addWidget(symbol(symbolName, VelkGlassTokens::textPrimary(), words->fontMetrics().height(), this));
  row->addWidget(words);
  row->addStretch(1);
  return header;
}

UDFCardButton *UDFWelcomeAndTemplatesView::makeRecentCard(const UDFRecentDocumentEntry &entry) {
  auto *card = new UDFCardButton(Spacing::large, VelkGlassTokens::Radius::card, m_accent);
  auto *content = new QWidget;
  auto *row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::medium);
  auto *mark = new QLabel(this);
  mark->setFixedSize(kRecentSymbolSide, kRecentSymbolSide);
  showMark(mark, entry.isSigned, m_viewModel.signatureSeals().seal(entry.path));
  if (entry.isSigned) {
    m_sealMarks.insert(entry.path, mark);
  }
  row->addWidget(mark);
  auto *lines = new QVBoxLayout;
  lines->setSpacing(Spacing::tiny);
  lines->addWidget(
      new OneLineLabel(entry.displayName, designFont(TypeSize::control, QFont::DemiBold), VelkGlassTokens::textPrimary()));
  const QString detail = recentDetailLine(entry, m_viewModel.language());
  lines->addWidget(new OneLineLabel(detail, designFont(TypeSize::footnote, QFont::Normal), VelkGlassTokens::textSecondary()));
  row->addLayout(lines, 1);
  card->setContent(content);
  card->setAccessibleName(entry.displayName);
  card->setAccessibleDescription(detail);
  card->setToolTip(entry.path);
  // The view may be rebuilt by what the click does; the path is copied out first.
  const QString path = entry.path;
  UDFStudioViewModel &model = m_viewModel;
  connect(card, &QAbstractButton::clicked, this, [&model, path] { model.openSingleFile(path); });
  return card;
}

QWidget *UDFWelcomeAndTemplatesView::makeRecentDocumentsSection() {
  auto *section = new QWidget;
  auto *stack = new QVBoxLayout(section);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(Spacing::large);
  QWidget *header = sectionHeader(QStringLiteral("clock.arrow.circlepath"),
                                  m_viewModel.t(QStringLiteral("Recent UDF Documents"), QStringLiteral("Son Açılan Belgeler")));
  auto *clear = new QPushButton(m_viewModel.t(QStringLiteral("Clear History"), QStringLiteral("Geçmişi Temizle")));
  clear->setFlat(true);
  clear->setAutoDefault(false);
  clear->setCursor(Qt::PointingHandCursor);
  clear->setFont(designFont(TypeSize::body, QFont::Normal));
  clear->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 2px 4px; }"
                                      "QPushButton:focus { color: %2; }")
                           .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textMuted()),
                                VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary())));
  UDFStudioViewModel &model = m_viewModel;
  connect(clear, &QAbstractButton::clicked, this, [&model] { model.recentDocuments().clear(); });
  static_cast<QHBoxLayout *>(header->layout())->addWidget(clear);
  m_clearHistory = clear;
  stack->addWidget(header);

  auto *grid = new UDFAdaptiveGridLayout(kRecentColumnWidth, kGridGap);
  QStringList signedFiles;
  for (const UDFRecentDocumentEntry &entry : m_viewModel.recentDocuments().entries()) {
    UDFCardButton *card = makeRecentCard(entry);
    m_recentCards.append(card);
    grid->addWidget(card);
    if (entry.isSigned) {
      signedFiles.append(entry.path);
    }
  }
  stack->addLayout(grid);
  // A seal recorded when the file was opened says nothing of the file as it is now: each is checked
  // again on workers (a file unchanged since its last check is not read again), and its mark shows
  // what the check finds.
  m_viewModel.signatureSeals().check(signedFiles, this);
  m_recentSection = section;
  return section;
}

QWidget *UDFWelcomeAndTemplatesView::makeTemplatesSection() {
  auto *section = new QWidget;
  auto *stack = new QVBoxLayout(section);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(Spacing::large);
  stack->addWidget(
      sectionHeader(QStringLiteral("text.document.fill"), m_viewModel.t(QStringLiteral("Legal & Petition Templates"),
                                                                        QStringLiteral("Hazır Dilekçe & Hukuk Şablonları"))));
  auto *grid = new UDFAdaptiveGridLayout(kTemplateColumnWidth, kGridGap);
  UDFStudioViewModel &model = m_viewModel;
  for (const UDFDocumentTemplate &documentTemplate : UDFTemplateLibrary::allTemplates()) {
    auto *card = new UDFCardButton(Spacing::xLarge, VelkGlassTokens::Radius::card, m_accent);
    auto *content = new QWidget;
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(Spacing::small);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(new SymbolTile(documentTemplate.sfSymbol, m_accent));
    top->addStretch(1);
    top->addWidget(new UDFCapsuleLabel(documentTemplate.category, designFont(TypeSize::caption, QFont::DemiBold),
                                       VelkGlassTokens::textSecondary(), VelkGlassTokens::surface2(), Spacing::snug,
                                       Spacing::tiny),
                   0, Qt::AlignTop);
    lines->addLayout(top);
    const QString title = m_viewModel.t(documentTemplate.titleEN, documentTemplate.titleTR);
    QLabel *titleLabel = textLabel(title, TypeSize::headline + 0.5, QFont::DemiBold, VelkGlassTokens::textPrimary());
    titleLabel->setWordWrap(true);
    lines->addWidget(titleLabel);
    QLabel *subtitle = textLabel(m_viewModel.t(documentTemplate.subtitleEN, documentTemplate.subtitleTR), TypeSize::small,
                                 QFont::Normal, VelkGlassTokens::textSecondary());
    subtitle->setWordWrap(true);
    subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    subtitle->setMaximumHeight(subtitle->fontMetrics().lineSpacing() * kSubtitleLines);
    lines->addWidget(subtitle);
    lines->addStretch(1);
    card->setContent(content);
    card->setAccessibleName(title);
    const UDFDocumentTemplate chosen = documentTemplate;
    connect(card, &QAbstractButton::clicked, this, [&model, chosen] { model.createFromTemplate(chosen); });
    m_templateCards.append(card);
    grid->addWidget(card);
  }
  stack->addLayout(grid);
  return section;
}
