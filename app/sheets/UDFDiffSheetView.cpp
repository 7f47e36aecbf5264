// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFDiffSheetView.h"

#include "app/sheets/DiffSheetUIState.h"
#include "app/sheets/UDFDiffLineDelegate.h"
#include "app/sheets/UDFDiffLineListModel.h"
#include "app/sheets/UDFReflowingListView.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkKitTextStyles.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr int kPromptSymbolSide = 40;
constexpr int kPromptWidth = 440;
constexpr qreal kSummaryShade = 0.22;

// The row of counts on a dark band.
class SummaryBar final : public QWidget {
public:
  SummaryBar() = default;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(255 * kSummaryShade)));
  }
};

}

UDFDiffSheetView::UDFDiffSheetView(UDFStudioViewModel &viewModel, const UDFSheetState &sheetState, const QColor &accent,
                                   QWidget *parent)
    : UDFSheetFrame(VelkProductPalette::deepIndigo, parent), m_accent(accent),
      m_state(new DiffSheetUIState(viewModel, sheetState.presentation(), this)), m_texts(m_state->texts()),
      m_model(new UDFDiffLineListModel(this)) {
  QVBoxLayout *column = this->column();

  auto *choose = new VelkGlassLabelButton(QStringLiteral("folder"), m_texts.t(QStringLiteral("Choose .udf to Compare…"),
                                                                              QStringLiteral("Karşılaştırılacak .udf Seç…")));
  choose->setButtonStyle(VelkPrimaryButtonStyle{});
  m_choose = choose;
  connect(m_choose, &QAbstractButton::clicked, m_state, [state = m_state] { state->chooseComparisonFile(); });
  m_close = UDFSheetParts::closeButton(m_texts);
  connect(m_close, &QAbstractButton::clicked, m_state, &DiffSheetUIState::close);
  addHeader(UDFSheetParts::header(
      QStringLiteral("arrow.left.arrow.right.square.fill"), accent, UDFSheetParts::kHeaderSymbolSide,
      m_texts.t(QStringLiteral("Legal Document Redline Comparison"), QStringLiteral("UDF Belge Karşılaştırma (Redline Diff)")),
      TypeSize::title3, UDFSheetParts::documentLine(m_texts, m_state->document()), {m_choose, m_close}));

  m_content = new QStackedWidget;
  m_prompt = new QWidget;
  auto *promptColumn = new QVBoxLayout(m_prompt);
  promptColumn->setSpacing(Spacing::large);
  promptColumn->addStretch(1);
  promptColumn->addWidget(UDFSheetParts::symbol(QStringLiteral("doc.on.doc"), accent, kPromptSymbolSide, this), 0,
                          Qt::AlignHCenter);
  const QString quoted = QLatin1Char('"') + m_state->document().title() + QLatin1Char('"');
  m_promptText = UDFSheetParts::text(
      m_texts.t(QStringLiteral("Select another .udf document to compare clause-by-clause against ") + quoted + QLatin1Char('.'),
                quoted + QStringLiteral(" belgesiyle madde madde karşılaştırmak için ikinci bir .udf dosyası seçin.")),
      TypeSize::callout, QFont::Normal, VelkGlassTokens::textSecondary());
  m_promptText->setAlignment(Qt::AlignCenter);
  UDFSheetParts::fitWrappedLabel(m_promptText, kPromptWidth);
  promptColumn->addWidget(m_promptText, 0, Qt::AlignHCenter);
  m_error = UDFSheetParts::text({}, TypeSize::caption, QFont::Normal, VelkGlassTokens::danger());
  m_error->setAlignment(Qt::AlignCenter);
  m_error->setWordWrap(true);
  m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
  promptColumn->addWidget(m_error, 0, Qt::AlignHCenter);
  promptColumn->addStretch(1);

  m_reportArea = new QWidget;
  auto *reportColumn = new QVBoxLayout(m_reportArea);
  reportColumn->setContentsMargins(0, 0, 0, 0);
  reportColumn->setSpacing(0);
  // A comparison that fails while a report is shown says so over it: the report below is still
  // the earlier one, which its summary's file names tell.
  m_reportErrorStrip = UDFSheetParts::errorStrip(m_reportError, m_reportArea);
  reportColumn->addWidget(m_reportErrorStrip);
  auto *summary = new SummaryBar;
  auto *summaryColumn = new QVBoxLayout(summary);
  summaryColumn->setContentsMargins(Spacing::wide, Spacing::medium, Spacing::wide, Spacing::medium);
  summaryColumn->setSpacing(Spacing::small);
  m_comparedFiles = UDFSheetParts::text({}, TypeSize::small, QFont::Medium, VelkGlassTokens::textSecondary());
  m_comparedFiles->setWordWrap(true);
  m_comparedFiles->setTextInteractionFlags(Qt::TextSelectableByMouse);
  summaryColumn->addWidget(m_comparedFiles);
  auto *summaryRow = new QHBoxLayout;
  summaryRow->setSpacing(Spacing::xLarge);
  summaryColumn->addLayout(summaryRow);
  m_added = VelkKitTextStyles::label({}, UDFSheetParts::monoFont(TypeSize::callout, QFont::Bold), VelkGlassTokens::success());
  m_removed = VelkKitTextStyles::label({}, UDFSheetParts::monoFont(TypeSize::callout, QFont::Bold), VelkGlassTokens::danger());
  m_unchanged = VelkKitTextStyles::label({}, UDFSheetParts::monoFont(TypeSize::callout, QFont::Normal),
                                         VelkGlassTokens::textSecondary());
  summaryRow->addWidget(m_added);
  summaryRow->addWidget(m_removed);
  summaryRow->addWidget(m_unchanged);
  summaryRow->addStretch(1);
  m_onlyDifferences = new QCheckBox(m_texts.t(QStringLiteral("Only Differences"), QStringLiteral("Yalnızca Farklar")));
  QPalette toggleColors = m_onlyDifferences->palette();
  toggleColors.setColor(QPalette::WindowText, VelkGlassTokens::textPrimary());
  m_onlyDifferences->setPalette(toggleColors);
  connect(m_onlyDifferences, &QCheckBox::toggled, m_state, &DiffSheetUIState::setOnlyChanges);
  summaryRow->addWidget(m_onlyDifferences);
  m_copy = new VelkGlassLabelButton(QStringLiteral("doc.on.doc"),
                                    m_texts.t(QStringLiteral("Copy Report"), QStringLiteral("Raporu Kopyala")));
  connect(m_copy, &QAbstractButton::clicked, m_state, &DiffSheetUIState::copyReport);
  summaryRow->addWidget(m_copy);
  reportColumn->addWidget(summary);
  reportColumn->addWidget(UDFSheetParts::divider());

  m_listOrIdentical = new QStackedWidget;
  m_lines = new UDFReflowingListView;
  m_lines->setModel(m_model);
  m_lines->setItemDelegate(new UDFDiffLineDelegate(m_lines));
  m_lines->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_lines->setResizeMode(QListView::Adjust);
  m_lines->setLayoutMode(QListView::Batched);
  m_lines->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_lines->setFrameShape(QFrame::NoFrame);
  QPalette listColors = m_lines->palette();
  listColors.setColor(QPalette::Base, Qt::transparent);
  m_lines->setPalette(listColors);
  m_lines->setAutoFillBackground(false);
  m_lines->viewport()->setAutoFillBackground(false);
  auto *copyLines = new QAction(m_lines);
  copyLines->setShortcut(QKeySequence::Copy);
  copyLines->setShortcutContext(Qt::WidgetShortcut);
  connect(copyLines, &QAction::triggered, this, &UDFDiffSheetView::copySelectedLines);
  m_lines->addAction(copyLines);
  m_identical = UDFSheetParts::text(m_texts.t(QStringLiteral("✓ Documents have identical text content."),
                                              QStringLiteral("✓ İki belgenin metin içeriği birebir aynı.")),
                                    TypeSize::headline, QFont::DemiBold, VelkGlassTokens::success());
  m_identical->setAlignment(Qt::AlignCenter);
  auto *inset = new QWidget;
  auto *insetLayout = new QVBoxLayout(inset);
  insetLayout->setContentsMargins(Spacing::large, Spacing::large, Spacing::large, 0);
  insetLayout->addWidget(m_lines);
  m_listOrIdentical->addWidget(inset);
  m_listOrIdentical->addWidget(m_identical);
  reportColumn->addWidget(m_listOrIdentical, 1);

  m_content->addWidget(m_prompt);
  m_content->addWidget(m_reportArea);
  column->addWidget(m_content, 1);

  connect(m_state, &DiffSheetUIState::reportChanged, this, &UDFDiffSheetView::showReport);
  connect(m_state, &DiffSheetUIState::errorMessageChanged, this, &UDFDiffSheetView::showError);
  connect(m_state, &DiffSheetUIState::onlyChangesChanged, this, &UDFDiffSheetView::showLines);
  connect(m_state, &DiffSheetUIState::comparingChanged, this, [this] { m_choose->setEnabled(!m_state->isComparing()); });
  showReport();
  showError();
}

QWidget *UDFDiffSheetView::shownContent() const { return m_content->currentWidget(); }

void UDFDiffSheetView::showReport() {
  const std::optional<UDFDiffReport> &report = m_state->report();
  m_content->setCurrentWidget(report ? m_reportArea : m_prompt);
  if (report) {
    m_comparedFiles->setText(
        m_texts.t(QStringLiteral("Old: ") + report->leftTitle + QStringLiteral("  →  New: ") + report->rightTitle,
                  QStringLiteral("Eski: ") + report->leftTitle + QStringLiteral("  →  Yeni: ") + report->rightTitle));
    m_added->setText(QStringLiteral("+") + QString::number(report->addedCount) + QLatin1Char(' ') +
                     m_texts.t(QStringLiteral("added"), QStringLiteral("eklenen")));
    m_removed->setText(QStringLiteral("-") + QString::number(report->removedCount) + QLatin1Char(' ') +
                       m_texts.t(QStringLiteral("removed"), QStringLiteral("silinen")));
    m_unchanged->setText(QString::number(report->unchangedCount) + QLatin1Char(' ') +
                         m_texts.t(QStringLiteral("unchanged"), QStringLiteral("aynı")));
  }
  m_model->setReport(report);
  showLines();
}

void UDFDiffSheetView::showError() {
  const std::optional<QString> &error = m_state->errorMessage();
  m_error->setText(error.value_or(QString()));
  UDFSheetParts::fitWrappedLabel(m_error, kPromptWidth);
  m_error->setVisible(error.has_value());
  m_reportError->setText(error.value_or(QString()));
  m_reportErrorStrip->setVisible(error.has_value());
}

void UDFDiffSheetView::showLines() {
  m_model->setOnlyChanges(m_state->onlyChanges());
  m_listOrIdentical->setCurrentIndex(m_model->rowCount() == 0 ? 1 : 0);
}

void UDFDiffSheetView::copySelectedLines() {
  QModelIndexList rows = m_lines->selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
  QStringList lines;
  for (const QModelIndex &row : rows) {
    lines << UDFDiffLineDelegate::prefix(row.data(UDFDiffLineListModel::KindRole).toInt()) + QLatin1Char(' ') +
                 row.data().toString();
  }
  if (!lines.isEmpty()) {
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
  }
}
