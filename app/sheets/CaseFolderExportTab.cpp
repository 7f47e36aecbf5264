// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderExportTab.h"

#include "app/sheets/CaseFolderHubLook.h"
#include "app/sheets/CaseFolderHubUIState.h"
#include "app/sheets/CaseFolderPathLabel.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr qreal kExportFormPadding = 16;
constexpr qreal kExportSummaryPadding = 14;
constexpr qreal kExportCardRadius = 12;
constexpr qreal kExportTitleSize = 13.5;
constexpr int kExportTitleSymbolSide = 16;
constexpr int kExportSummarySide = 16;
constexpr int kExportFailureRows = 6;

// The formats offered, with their fixed item texts (the same in every language).
struct FormatItem {
  const char *text;
  UDFExportFormat format;
};
constexpr FormatItem kFormats[] = {
    {"PDF (.pdf)", UDFExportFormat::pdf},          {"Microsoft Word (.docx)", UDFExportFormat::docx},
    {"Zengin Metin (.rtf)", UDFExportFormat::rtf}, {"HTML (.html)", UDFExportFormat::html},
    {"Markdown (.md)", UDFExportFormat::markdown}, {"Düz Metin (.txt)", UDFExportFormat::txt},
};

QString comboStyleSheet() {
  using namespace VelkGlassTokens;
  return QStringLiteral("QComboBox { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; padding: 4px 10px; }"
                        "QComboBox:focus { border-color: %1; }"
                        "QComboBox QAbstractItemView { color: %1; background: #26264a; selection-background-color: %4; }")
      .arg(styleSheetColor(textPrimary()), styleSheetColor(surface2()), styleSheetColor(borderSubtle()),
           styleSheetColor(CaseFolderHubLook::accent()));
}

}

CaseFolderExportTab::CaseFolderExportTab(CaseFolderHubUIState &state, QWidget *parent) : QWidget(parent), m_state(state) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(Spacing::xxLarge, Spacing::xxLarge, Spacing::xxLarge, Spacing::xxLarge);
  column->setSpacing(Spacing::xLarge);

  auto *form = new VelkGlassCard(kExportFormPadding, kExportCardRadius, nullptr, this);
  auto *formColumn = static_cast<QVBoxLayout *>(form->layout());
  formColumn->setSpacing(Spacing::large);
  auto *titleRow = new QHBoxLayout;
  titleRow->setSpacing(Spacing::xSmall);
  titleRow->addWidget(UDFSheetParts::symbol(QStringLiteral("arrow.triangle.2.circlepath.doc.on.clipboard"),
                                            VelkGlassTokens::textPrimary(), kExportTitleSymbolSide, form));
  m_title = UDFSheetParts::textLabel(QString(), VelkGlassShapes::designFont(kExportTitleSize, QFont::DemiBold),
                                     VelkGlassTokens::textPrimary(), form);
  titleRow->addWidget(m_title, 1);
  formColumn->addLayout(titleRow);

  auto *formatRow = new QHBoxLayout;
  formatRow->setSpacing(Spacing::medium);
  m_formatTitle = UDFSheetParts::textLabel(QString(), VelkGlassShapes::designFont(TypeSize::control, QFont::Medium),
                                           VelkGlassTokens::textSecondary(), form);
  m_format = new QComboBox(form);
  m_format->setStyleSheet(comboStyleSheet());
  for (const FormatItem &item : kFormats) {
    m_format->addItem(QString::fromUtf8(item.text), static_cast<int>(item.format));
  }
  m_formatTitle->setBuddy(m_format);
  formatRow->addWidget(m_formatTitle);
  formatRow->addWidget(m_format);
  formatRow->addStretch(1);
  formColumn->addLayout(formatRow);

  auto *outputRow = new QHBoxLayout;
  outputRow->setSpacing(Spacing::medium);
  m_output = CaseFolderHubLook::glassButton(QStringLiteral("folder.badge.plus"), form);
  m_outputPath = new CaseFolderPathLabel(form);
  outputRow->addWidget(m_output);
  outputRow->addWidget(m_outputPath, 1);
  formColumn->addLayout(outputRow);

  m_start = CaseFolderHubLook::primaryButton(QStringLiteral("play.fill"), form);
  formColumn->addWidget(m_start, 0, Qt::AlignLeft);
  column->addWidget(form);

  m_summaryCard = new VelkGlassCard(kExportSummaryPadding, kExportCardRadius, nullptr, this);
  auto *summaryColumn = static_cast<QVBoxLayout *>(m_summaryCard->layout());
  summaryColumn->setSpacing(Spacing::medium);
  auto *summaryRow = new QHBoxLayout;
  summaryRow->setSpacing(Spacing::medium);
  m_summarySymbol = new QLabel(m_summaryCard);
  m_summarySymbol->setFixedSize(kExportSummarySide, kExportSummarySide);
  m_summarySymbol->setScaledContents(true);
  m_summaryText = UDFSheetParts::textLabel(QString(), VelkGlassShapes::designFont(TypeSize::callout, QFont::DemiBold),
                                           VelkGlassTokens::textPrimary(), m_summaryCard);
  m_reveal = CaseFolderHubLook::glassButton(QStringLiteral("folder"), m_summaryCard);
  summaryRow->addWidget(m_summarySymbol);
  summaryRow->addWidget(m_summaryText);
  summaryRow->addStretch(1);
  summaryRow->addWidget(m_reveal);
  summaryColumn->addLayout(summaryRow);
  // Files the export could not write: each with the reason, as the export reported it.
  m_failuresTitle = UDFSheetParts::textLabel(QString(), VelkGlassShapes::designFont(TypeSize::small, QFont::DemiBold),
                                             VelkGlassTokens::warning(), m_summaryCard);
  summaryColumn->addWidget(m_failuresTitle);
  m_failureModel = new QStringListModel(this);
  m_failures = new QListView(m_summaryCard);
  m_failures->setModel(m_failureModel);
  m_failures->setUniformItemSizes(true);
  m_failures->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_failures->setTextElideMode(Qt::ElideMiddle);
  m_failures->setFont(VelkGlassShapes::designFont(TypeSize::footnote, QFont::Normal));
  m_failures->setStyleSheet(
      QStringLiteral("QListView { color: %1; background: transparent; border: 1px solid %2; border-radius: 6px; }")
          .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textSecondary()),
               VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderSubtle())));
  m_failures->setFixedHeight(kExportFailureRows * QFontMetrics(m_failures->font()).height() + Spacing::small);
  summaryColumn->addWidget(m_failures);
  column->addWidget(m_summaryCard);
  column->addStretch(1);

  connect(m_format, &QComboBox::activated, this,
          [this](int index) { m_state.setExportFormat(static_cast<UDFExportFormat::Case>(m_format->itemData(index).toInt())); });
  connect(m_output, &QAbstractButton::clicked, &m_state, [this] { m_state.chooseOutputFolder(); });
  connect(m_start, &QAbstractButton::clicked, &m_state, &CaseFolderHubUIState::runBatchExport);
  connect(m_reveal, &QAbstractButton::clicked, &m_state, &CaseFolderHubUIState::revealBatchResult);
  connect(&m_state, &CaseFolderHubUIState::exportFormatChanged, this,
          [this] { m_format->setCurrentIndex(m_format->findData(static_cast<int>(m_state.exportFormat()))); });
  connect(&m_state, &CaseFolderHubUIState::runningChanged, this, &CaseFolderExportTab::refreshEnabled);
  connect(&m_state, &CaseFolderHubUIState::folderChanged, this, &CaseFolderExportTab::refreshEnabled);
  connect(&m_state, &CaseFolderHubUIState::outputFolderChanged, this, &CaseFolderExportTab::refreshOutput);
  connect(&m_state, &CaseFolderHubUIState::batchResultChanged, this, &CaseFolderExportTab::refreshResult);
  m_format->setCurrentIndex(m_format->findData(static_cast<int>(m_state.exportFormat())));
  applyLanguage();
  refreshResult();
}

void CaseFolderExportTab::applyLanguage() {
  const UDFStudioTexts &texts = m_state.texts();
  m_title->setText(texts.t(QStringLiteral("Batch Convert All .udf Documents in Folder"),
                           QStringLiteral("Klasördeki Tüm .udf Belgelerini Toplu Dönüştür")));
  m_formatTitle->setText(texts.t(QStringLiteral("Target Format"), QStringLiteral("Hedef Format")));
  m_start->setText(texts.t(QStringLiteral("Start Batch Conversion"), QStringLiteral("Toplu Dönüştürmeyi Başlat")));
  m_start->updateGeometry();
  m_reveal->setText(texts.t(QStringLiteral("Show in File Manager"), QStringLiteral("Dosya Yöneticisinde Göster")));
  m_reveal->updateGeometry();
  m_failuresTitle->setText(texts.t(QStringLiteral("Files not converted"), QStringLiteral("Dönüştürülemeyen dosyalar")));
  refreshOutput();
}

void CaseFolderExportTab::refreshEnabled() { m_start->setEnabled(m_state.canExport()); }

void CaseFolderExportTab::refreshOutput() {
  const QString &output = m_state.outputFolderPath();
  m_output->setText(output.isEmpty()
                        ? m_state.texts().t(QStringLiteral("Choose Output Folder…"), QStringLiteral("Çıktı Klasörü Seç…"))
                        : QFileInfo(output).fileName());
  m_output->updateGeometry();
  m_outputPath->setPath(output);
  m_outputPath->setVisible(!output.isEmpty());
  refreshEnabled();
}

void CaseFolderExportTab::refreshResult() {
  const std::optional<QString> &summary = m_state.batchResultSummary();
  m_summaryCard->setVisible(summary.has_value());
  // An export that left files behind never wears the success mark.
  const bool short_ = m_state.batchFellShort();
  m_summarySymbolName = short_ ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark.circle.fill");
  m_summarySymbol->setPixmap(VelkSymbols::tinted(
      m_summarySymbolName, short_ ? VelkGlassTokens::warning() : VelkGlassTokens::success(), kExportSummarySide, 2.0));
  m_summaryText->setText(summary.value_or(QString()));
  m_reveal->setVisible(!m_state.batchRevealPath().isEmpty());
  m_failureModel->setStringList(m_state.batchFailures());
  m_failuresTitle->setVisible(!m_state.batchFailures().isEmpty());
  m_failures->setVisible(!m_state.batchFailures().isEmpty());
}
