// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFInspectorPageSetupSection.h"

#include "app/studio/InspectorHeaderFooterUIState.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFPageSetupChoices.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/views/UDFHairline.h"
#include "app/views/UDFInspectorParts.h"
#include "app/views/UDFMarginStepper.h"
#include "core/model/UDFPageFormat.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
namespace Choices = UDFPageSetupChoices;
using Margin = UDFInspectorPageSetupSection::Margin;

QLabel *rowLabel(const QString &text, qreal size, QWidget *parent) {
  QLabel *label = UDFInspectorParts::plainLabel(text, VelkGlassShapes::designFont(size, QFont::Normal),
                                                VelkGlassTokens::textSecondary(), parent);
  label->setWordWrap(true);
  return label;
}

QLineEdit *draftField(const QString &placeholder, QWidget *parent) {
  auto *field = new QLineEdit(parent);
  velkGlassInputField(field, VelkGlassTokens::Radius::control, Spacing::small, Spacing::xxSmall);
  field->setFont(VelkGlassShapes::designFont(TypeSize::small, QFont::Normal));
  field->setPlaceholderText(placeholder);
  // The placeholder is the field's only label; without this a screen reader announces a blank field.
  field->setAccessibleName(placeholder);
  return field;
}

// The margin of `format` that `margin` names.
double &marginOf(UDFPageFormat &format, Margin margin) {
  switch (margin) {
  case Margin::top:
    return format.topMargin;
  case Margin::bottom:
    return format.bottomMargin;
  case Margin::left:
    return format.leftMargin;
  case Margin::right:
    break;
  }
  return format.rightMargin;
}

}

UDFInspectorPageSetupSection::UDFInspectorPageSetupSection(UDFStructuralEdits &edits, const UDFStudioTexts &texts,
                                                           UDFDocumentTab &tab, InspectorHeaderFooterUIState &drafts,
                                                           QWidget *parent)
    : QWidget(parent), m_edits(edits), m_texts(texts), m_tab(&tab), m_drafts(drafts) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(UDFInspectorParts::kSectionSpacing);
  column->addWidget(paperCard());
  column->addWidget(marginsCard());
  column->addWidget(zonesCard());

  connect(&tab, &UDFDocumentTab::documentChanged, this, &UDFInspectorPageSetupSection::showDocument);
  connect(&drafts, &InspectorHeaderFooterUIState::headerDraftChanged, this, &UDFInspectorPageSetupSection::showDrafts);
  connect(&drafts, &InspectorHeaderFooterUIState::footerDraftChanged, this, &UDFInspectorPageSetupSection::showDrafts);
  connect(&drafts, &InspectorHeaderFooterUIState::pageNumberCodeChanged, this, &UDFInspectorPageSetupSection::showDrafts);
  showDocument();
  showDrafts();
}

QWidget *UDFInspectorPageSetupSection::paperCard() {
  QVBoxLayout *content = nullptr;
  VelkGlassCard *card = UDFInspectorParts::card(Spacing::medium, content, this);
  content->addWidget(
      UDFInspectorParts::cardTitle(m_texts.t(QStringLiteral("Paper & Orientation"), QStringLiteral("Kağıt Boyutu & Yön")), card));

  auto *sizeRow = new QHBoxLayout;
  sizeRow->setSpacing(Spacing::small);
  QLabel *sizeLabel = rowLabel(m_texts.t(QStringLiteral("Size"), QStringLiteral("Boyut")), TypeSize::body, card);
  sizeRow->addWidget(sizeLabel);
  m_paper = UDFInspectorParts::popUpPicker(card);
  // The label names its control for assistive technology (a pop-up's own name is its choice).
  sizeLabel->setBuddy(m_paper);
  for (const UDFPaperSize size : UDFPaperSize::allCases()) {
    m_paper->addItem(size.displayName(), size.rawValue());
  }
  sizeRow->addWidget(m_paper, 1);
  content->addLayout(sizeRow);

  auto *orientationRow = new QHBoxLayout;
  orientationRow->setSpacing(Spacing::small);
  QLabel *orientationLabel = rowLabel(m_texts.t(QStringLiteral("Orientation"), QStringLiteral("Yön")), TypeSize::body, card);
  orientationRow->addWidget(orientationLabel);
  QStringList orientations;
  for (const Choices::OrientationChoice &choice : Choices::orientationChoices()) {
    orientations.append(choice.title(m_texts.language()));
  }
  m_orientation = new VelkSegmentedPicker(orientations, card);
  orientationLabel->setBuddy(m_orientation);
  orientationRow->addWidget(m_orientation, 1);
  content->addLayout(orientationRow);

  // Only a choice of the user writes; showing the document sets the selection quietly.
  connect(m_paper, &QComboBox::activated, this, [this](int index) {
    const QString code = m_paper->itemData(index).toString();
    m_edits.updateActivePageFormat([code](UDFPageFormat &format) { format.mediaSizeName = code; });
  });
  connect(m_orientation, &VelkSegmentedPicker::activated, this, [this](int index) {
    const UDFPaperOrientation orientation = Choices::orientationChoices().at(static_cast<size_t>(index)).orientation;
    m_edits.updateActivePageFormat([orientation](UDFPageFormat &format) { format.paperOrientation = orientation; });
  });
  return card;
}

QWidget *UDFInspectorPageSetupSection::marginsCard() {
  QVBoxLayout *content = nullptr;
  VelkGlassCard *card = UDFInspectorParts::card(Spacing::medium, content, this);
  content->addWidget(
      UDFInspectorParts::cardTitle(m_texts.t(QStringLiteral("Margins (pt)"), QStringLiteral("Kenar Boşlukları (pt)")), card));

  auto *presets = new QHBoxLayout;
  presets->setSpacing(Spacing::xSmall);
  for (size_t i = 0; i < Choices::marginPresets().size(); ++i) {
    const Choices::MarginPreset &preset = Choices::marginPresets()[i];
    VelkGlassButton *button = UDFInspectorParts::textButton(preset.title(m_texts.language()), card);
    connect(button, &QAbstractButton::clicked, this,
            [this, preset] { m_edits.updateActivePageFormat([preset](UDFPageFormat &format) { preset.applyTo(format); }); });
    m_presets[i] = button;
    presets->addWidget(button);
  }
  presets->addStretch(1);
  content->addLayout(presets);

  const std::array<std::pair<QString, QString>, 4> labels = {{{QStringLiteral("Top"), QStringLiteral("Üst")},
                                                              {QStringLiteral("Bottom"), QStringLiteral("Alt")},
                                                              {QStringLiteral("Left"), QStringLiteral("Sol")},
                                                              {QStringLiteral("Right"), QStringLiteral("Sağ")}}};
  for (size_t i = 0; i < m_steppers.size(); ++i) {
    auto *stepper = new UDFMarginStepper(card);
    const auto &[en, tr] = labels[i];
    stepper->setLabel(
        m_texts.t(en, tr),
        m_texts.t(QStringLiteral("Increase %1 Margin").arg(en), QStringLiteral("%1 Kenar Boşluğunu Artır").arg(tr)),
        m_texts.t(QStringLiteral("Decrease %1 Margin").arg(en), QStringLiteral("%1 Kenar Boşluğunu Azalt").arg(tr)));
    const auto margin = static_cast<Margin>(i);
    connect(stepper, &UDFMarginStepper::stepped, this, [this, margin](double points) {
      m_edits.updateActivePageFormat([margin, points](UDFPageFormat &format) { marginOf(format, margin) = points; });
    });
    m_steppers[i] = stepper;
    content->addWidget(stepper);
  }
  return card;
}

QWidget *UDFInspectorPageSetupSection::zonesCard() {
  QVBoxLayout *content = nullptr;
  VelkGlassCard *card = UDFInspectorParts::card(Spacing::medium, content, this);
  content->addWidget(UDFInspectorParts::cardTitle(
      m_texts.t(QStringLiteral("Header, Footer & Watermark"), QStringLiteral("Üstbilgi, Altbilgi & Filigran")), card));
  const QString apply = m_texts.t(QStringLiteral("Set"), QStringLiteral("Uygula"));

  auto *headerRow = new QHBoxLayout;
  headerRow->addWidget(
      rowLabel(m_texts.t(QStringLiteral("Header Zone"), QStringLiteral("Üstbilgi Alanı")), TypeSize::callout, card), 1);
  m_headerToggle = UDFInspectorParts::textButton(QString(), card);
  headerRow->addWidget(m_headerToggle);
  content->addLayout(headerRow);
  m_headerRow = new QWidget(card);
  auto *headerFieldRow = new QHBoxLayout(m_headerRow);
  headerFieldRow->setContentsMargins(0, 0, 0, 0);
  headerFieldRow->setSpacing(Spacing::xSmall);
  m_headerField = draftField(m_texts.t(QStringLiteral("Header text…"), QStringLiteral("Üstbilgi metni…")), m_headerRow);
  m_headerApply = UDFInspectorParts::textButton(apply, m_headerRow);
  headerFieldRow->addWidget(m_headerField, 1);
  headerFieldRow->addWidget(m_headerApply);
  content->addWidget(m_headerRow);

  auto *footerRow = new QHBoxLayout;
  footerRow->addWidget(
      rowLabel(m_texts.t(QStringLiteral("Footer & Page No"), QStringLiteral("Altbilgi & Sayfa No")), TypeSize::callout, card), 1);
  m_footerToggle = UDFInspectorParts::textButton(QString(), card);
  footerRow->addWidget(m_footerToggle);
  content->addLayout(footerRow);
  m_footerStack = new QWidget(card);
  auto *footerStack = new QVBoxLayout(m_footerStack);
  footerStack->setContentsMargins(0, 0, 0, 0);
  footerStack->setSpacing(Spacing::xSmall);
  auto *footerFieldRow = new QHBoxLayout;
  footerFieldRow->setSpacing(Spacing::xSmall);
  m_footerField = draftField(m_texts.t(QStringLiteral("Footer text…"), QStringLiteral("Altbilgi metni…")), m_footerStack);
  m_footerApply = UDFInspectorParts::textButton(apply, m_footerStack);
  footerFieldRow->addWidget(m_footerField, 1);
  footerFieldRow->addWidget(m_footerApply);
  footerStack->addLayout(footerFieldRow);
  auto *pageNumberRow = new QHBoxLayout;
  pageNumberRow->setSpacing(Spacing::small);
  QLabel *pageNumberLabel = rowLabel(m_texts.t(QStringLiteral("Page No"), QStringLiteral("Sayfa No")), TypeSize::body,
                                     m_footerStack);
  pageNumberRow->addWidget(pageNumberLabel);
  m_pageNumbers = UDFInspectorParts::popUpPicker(m_footerStack);
  pageNumberLabel->setBuddy(m_pageNumbers);
  for (const Choices::PageNumberChoice &choice : Choices::pageNumberChoices()) {
    m_pageNumbers->addItem(choice.title(m_texts.language()), choice.code);
  }
  pageNumberRow->addWidget(m_pageNumbers, 1);
  footerStack->addLayout(pageNumberRow);
  content->addWidget(m_footerStack);

  content->addWidget(new UDFHairline(Qt::Horizontal, card));
  auto *backgroundRow = new QHBoxLayout;
  backgroundRow->addWidget(
      rowLabel(m_texts.t(QStringLiteral("Background Image"), QStringLiteral("Arka Plan Filigranı")), TypeSize::callout, card), 1);
  m_backgroundRemove = UDFInspectorParts::textButton(m_texts.t(QStringLiteral("Remove"), QStringLiteral("Kaldır")), card);
  m_backgroundChoose = UDFInspectorParts::textButton(m_texts.t(QStringLiteral("Choose…"), QStringLiteral("Seç…")), card);
  backgroundRow->addWidget(m_backgroundRemove);
  backgroundRow->addWidget(m_backgroundChoose);
  content->addLayout(backgroundRow);

  connect(m_headerToggle, &QAbstractButton::clicked, this, [this] { m_edits.toggleActiveHeader(); });
  connect(m_footerToggle, &QAbstractButton::clicked, this, [this] { m_edits.toggleActiveFooter(); });
  // Typing changes only the drafts; Return or Set applies them.
  connect(m_headerField, &QLineEdit::textEdited, &m_drafts, &InspectorHeaderFooterUIState::setHeaderDraft);
  connect(m_footerField, &QLineEdit::textEdited, &m_drafts, &InspectorHeaderFooterUIState::setFooterDraft);
  connect(m_headerField, &QLineEdit::returnPressed, this, &UDFInspectorPageSetupSection::applyHeaderDraft);
  connect(m_headerApply, &QAbstractButton::clicked, this, &UDFInspectorPageSetupSection::applyHeaderDraft);
  connect(m_footerField, &QLineEdit::returnPressed, this, &UDFInspectorPageSetupSection::applyFooterDraft);
  connect(m_footerApply, &QAbstractButton::clicked, this, &UDFInspectorPageSetupSection::applyFooterDraft);
  // A position the user picks moves only the page number: the footer's words, also those typed
  // in the page since, stay as they are.
  connect(m_pageNumbers, &QComboBox::activated, this, [this](int index) {
    const QString code = m_pageNumbers->itemData(index).toString();
    m_drafts.setPageNumberCode(code);
    m_edits.updateActivePageNumbering(code);
  });
  connect(m_backgroundRemove, &QAbstractButton::clicked, this, [this] { m_edits.removeBackgroundImage(); });
  connect(m_backgroundChoose, &QAbstractButton::clicked, this, [this] { m_edits.presentBackgroundImagePanel(); });
  return card;
}

void UDFInspectorPageSetupSection::showDocument() {
  if (m_tab == nullptr) {
    return;
  }
  const UDFDocument &document = m_tab->document();
  const UDFPageFormat &format = document.pageFormat;
  {
    const QSignalBlocker quiet(m_paper);
    m_paper->setCurrentIndex(static_cast<int>(UDFPaperSize::fromUYAPMediaSize(format.mediaSizeName)));
  }
  m_orientation->setCurrentIndex(Choices::orientationChoiceIndex(format.paperOrientation));
  UDFPageFormat shown = format;
  for (size_t i = 0; i < m_steppers.size(); ++i) {
    m_steppers[i]->setValue(marginOf(shown, static_cast<Margin>(i)));
  }
  const QString remove = m_texts.t(QStringLiteral("Remove"), QStringLiteral("Kaldır"));
  const QString enable = m_texts.t(QStringLiteral("Enable"), QStringLiteral("Ekle"));
  m_headerToggle->setText(document.header ? remove : enable);
  m_footerToggle->setText(document.footer ? remove : enable);
  m_headerToggle->updateGeometry();
  m_footerToggle->updateGeometry();
  m_headerRow->setVisible(document.header.has_value());
  m_footerStack->setVisible(document.footer.has_value());
  m_backgroundRemove->setVisible(document.backgroundImage.has_value());
}

void UDFInspectorPageSetupSection::showDrafts() {
  if (m_headerField->text() != m_drafts.headerDraft()) {
    m_headerField->setText(m_drafts.headerDraft());
  }
  if (m_footerField->text() != m_drafts.footerDraft()) {
    m_footerField->setText(m_drafts.footerDraft());
  }
  const QSignalBlocker quiet(m_pageNumbers);
  // A position this editor does not offer (files carry others) is named as the file has it.
  m_pageNumbers->setPlaceholderText(m_drafts.pageNumberCode());
  m_pageNumbers->setCurrentIndex(Choices::pageNumberChoiceIndex(m_drafts.pageNumberCode()));
}

void UDFInspectorPageSetupSection::applyHeaderDraft() { m_edits.updateActiveHeaderText(m_drafts.headerDraft()); }

void UDFInspectorPageSetupSection::applyFooterDraft() {
  m_edits.updateActiveFooter(m_drafts.footerDraft(), m_drafts.pageNumberCode());
}
