// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFInspectorXMLSection.h"

#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFInspectorTexts.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/views/UDFInspectorMetaRow.h"
#include "app/views/UDFInspectorParts.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <array>
#include <utility>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr int kXMLHeight = 290;
constexpr qreal kXMLGroundOpacity = 0.28;
constexpr int kWordsRow = 1;
constexpr int kCharactersRow = 2;

struct Figures {
  UDFDocumentStats stats;
  QString xml;
};

Figures figuresOf(const UDFDocument &document) { return {document.stats(), UDFInspectorTexts::shownXML(document)}; }

const std::array<std::pair<const char16_t *, const char16_t *>, 7> kRowTitles = {{
    {u"Format Version", u"UDF Sürümü"},
    {u"Words", u"Kelime"},
    {u"Characters", u"Karakter"},
    {u"Paragraphs", u"Paragraf"},
    {u"Tables", u"Tablo"},
    {u"Images", u"Görsel"},
    {u"Est. Pages", u"Tahmini Sayfa"},
}};

// The XML in a box of its own: fixed-pitch, scrolling both ways, selectable, never wrapped.
QPlainTextEdit *xmlView(QWidget *parent) {
  auto *view = new QPlainTextEdit(parent);
  view->setReadOnly(true);
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  view->setFont(UDFInspectorParts::monospaced(TypeSize::caption, QFont::Normal));
  view->setFixedHeight(kXMLHeight);
  view->setFrameShape(QFrame::NoFrame);
  view->document()->setDocumentMargin(Spacing::small);
  QColor ground(Qt::black);
  ground.setAlphaF(kXMLGroundOpacity);
  view->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background-color: %2; border-radius: %3px; }")
                          .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textSecondary()),
                               VelkGlassTokens::styleSheetColor(ground), QString::number(VelkGlassTokens::Radius::control)));
  return view;
}
}

UDFInspectorXMLSection::UDFInspectorXMLSection(UDFDocumentOperations &operations, const UDFStudioTexts &texts,
                                               UDFDocumentTab &tab, QWidget *parent)
    : QWidget(parent), m_operations(operations), m_texts(texts), m_tab(&tab) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(UDFInspectorParts::kSectionSpacing);

  QVBoxLayout *statistics = nullptr;
  column->addWidget(UDFInspectorParts::card(Spacing::small, statistics, this));
  statistics->addWidget(UDFInspectorParts::cardTitle(
      m_texts.t(QStringLiteral("Document Statistics"), QStringLiteral("Belge İstatistikleri")), this));
  for (const auto &[en, tr] : kRowTitles) {
    auto *row = new UDFInspectorMetaRow(m_texts.t(QString::fromUtf16(en), QString::fromUtf16(tr)), QString(), this);
    statistics->addWidget(row);
    m_rows.push_back(row);
  }

  QVBoxLayout *xml = nullptr;
  column->addWidget(UDFInspectorParts::card(Spacing::small, xml, this));
  auto *titleRow = new QHBoxLayout;
  titleRow->addWidget(UDFInspectorParts::plainLabel(QStringLiteral("content.xml"),
                                                    UDFInspectorParts::monospaced(TypeSize::callout, QFont::DemiBold),
                                                    VelkGlassTokens::textPrimary(), this));
  titleRow->addStretch(1);
  auto *copy = new VelkGlassLabelButton(QStringLiteral("doc.on.doc"),
                                        m_texts.t(QStringLiteral("Copy XML"), QStringLiteral("Kopyala")), this);
  copy->setTitleFont(VelkGlassShapes::designFont(TypeSize::small, QFont::Medium));
  copy->setFocusPolicy(Qt::NoFocus);
  m_copy = copy;
  titleRow->addWidget(m_copy);
  xml->addLayout(titleRow);
  m_xml = xmlView(this);
  xml->addWidget(m_xml);

  connect(m_copy, &QAbstractButton::clicked, this, [this] {
    if (m_tab != nullptr) {
      m_operations.copyContentXML(m_tab->id());
    }
  });
  connect(&tab, &UDFDocumentTab::documentChanged, this, &UDFInspectorXMLSection::scheduleRecompute);
  connect(&tab, &UDFDocumentTab::loadRevisionChanged, this, &UDFInspectorXMLSection::scheduleRecompute);
  connect(&tab, &UDFDocumentTab::countsChanged, this, &UDFInspectorXMLSection::showCounts);
  showCounts();
  recompute();
}

UDFInspectorMetaRow *UDFInspectorXMLSection::statisticsRow(int index) const { return m_rows.at(static_cast<size_t>(index)); }

QString UDFInspectorXMLSection::shownXML() const { return m_xml->toPlainText(); }

// A structural edit replaces the document and raises the load revision one after the other:
// both are worked out once.
void UDFInspectorXMLSection::scheduleRecompute() {
  if (!m_recomputeScheduled) {
    m_recomputeScheduled = true;
    QTimer::singleShot(0, this, [this] {
      m_recomputeScheduled = false;
      recompute();
    });
  }
}

QCoro::Task<void> UDFInspectorXMLSection::recompute() {
  if (m_tab == nullptr) {
    co_return;
  }
  ++m_computations;
  const quint64 generation = ++m_generation;
  QPointer<UDFInspectorXMLSection> self(this);
  QFuture<Figures> working = QtConcurrent::run([document = m_tab->sharedDocument()] { return figuresOf(*document); });
  const Figures figures = co_await working;
  // A later change has its own computation on the way.
  if (self == nullptr || m_tab == nullptr || generation != m_generation) {
    co_return;
  }
  const UDFDocumentStats &stats = figures.stats;
  m_rows[0]->setValue(QStringLiteral("UYAP ") + m_tab->document().formatID);
  const std::array<qint64, 4> counts = {stats.paragraphCount, stats.tableCount, stats.imageCount, stats.estimatedPageCount};
  for (size_t i = 0; i < counts.size(); ++i) {
    m_rows[kCharactersRow + 1 + i]->setValue(QString::number(counts[i]));
  }
  m_xml->setPlainText(figures.xml);
  m_shownGeneration = generation;
}

void UDFInspectorXMLSection::showCounts() {
  if (m_tab == nullptr) {
    return;
  }
  // Plain decimal digits, never grouped.
  m_rows[kWordsRow]->setValue(QString::number(m_tab->liveWordCount()));
  m_rows[kCharactersRow]->setValue(QString::number(m_tab->liveCharCount()));
}
