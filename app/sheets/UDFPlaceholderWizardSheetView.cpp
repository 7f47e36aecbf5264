// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFPlaceholderWizardSheetView.h"

#include "app/sheets/PlaceholderWizardUIState.h"
#include "app/sheets/UDFCapsuleLabel.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

// Keeps the sheet in step with a PlaceholderWizardUIState: the view stores no values of its own
// and only draws what the state reports. A stack shows the busy bar, the empty notice or the form;
// showState picks the page, while buildCards makes the cards anew whenever the fields change.
// Edits travel from a line edit or a "Today" button into the state and return through
// valuesChanged, which refreshes that one field and the status line. The signals are connected
// before load() runs, so a result that arrives during the call is still drawn.
constexpr int kEmptySymbolSide = 36;
constexpr int kEmptyTextWidth = 440;
constexpr int kCardGap = 10;
constexpr qreal kOccurrenceBadgeOpacity = 0.18;
constexpr int kLoadingBarWidth = 120;

// The equal stretches above and below hold the widget at mid-height. The page is returned without
// a parent; the stack it is added to takes it over.
QWidget *centred(QWidget *inner) {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->addStretch(1);
  layout->addWidget(inner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
}

}

// The state is made before m_texts, which is a reference into it, so the two members have to keep
// their order in the class.
UDFPlaceholderWizardSheetView::UDFPlaceholderWizardSheetView(UDFStudioViewModel &viewModel, const UDFSheetState &sheetState,
                                                             VelkProductPalette palette, const QColor &accent, QWidget *parent)
    : UDFSheetFrame(palette, parent), m_accent(accent),
      m_state(new PlaceholderWizardUIState(viewModel, sheetState.presentation(), this)), m_texts(m_state->texts()) {
  QVBoxLayout *column = this->column();

  m_close = UDFSheetParts::closeButton(m_texts);
  connect(m_close, &QAbstractButton::clicked, m_state, &PlaceholderWizardUIState::close);
  addHeader(UDFSheetParts::header(
      QStringLiteral("wand.and.stars"), accent, UDFSheetParts::kHeaderSymbolSide,
      m_texts.t(QStringLiteral("Fill Template Placeholders"), QStringLiteral("Şablon Alanlarını Doldur (Form Sihirbazı)")),
      TypeSize::title3,
      UDFSheetParts::documentLine(m_texts, m_state->document()) + QLatin1Char('\n') +
          m_texts.t(QStringLiteral("Auto-detects [PLACEHOLDER] tokens across paragraphs & tables and replaces them cleanly."),
                    QStringLiteral("Paragraf ve tablolardaki tüm [YER TUTUCU] alanlarını tek formda biçimi koruyarak doldurur.")),
      {m_close}));

  m_content = new QStackedWidget;
  auto *progress = new QProgressBar;
  // A range of 0 to 0 turns the bar into a busy indicator with no percentage.
  progress->setRange(0, 0);
  progress->setTextVisible(false);
  progress->setFixedWidth(kLoadingBarWidth);
  m_loading = centred(progress);
  auto *emptyColumn = new QWidget;
  auto *emptyLayout = new QVBoxLayout(emptyColumn);
  emptyLayout->setSpacing(Spacing::large);
  emptyLayout->addWidget(
      UDFSheetParts::symbol(QStringLiteral("checkmark.circle.fill"), VelkGlassTokens::success(), kEmptySymbolSide, this), 0,
      Qt::AlignHCenter);
  QLabel *emptyText = UDFSheetParts::text(
      m_texts.t(QStringLiteral("No unfilled [PLACEHOLDER] fields detected in this document."),
                QStringLiteral("Bu belgede doldurulmamış [ALAN ADI] yer tutucusu bulunmadı.")),
      TypeSize::callout, QFont::Normal, VelkGlassTokens::textSecondary());
  emptyText->setAlignment(Qt::AlignCenter);
  UDFSheetParts::fitWrappedLabel(emptyText, kEmptyTextWidth);
  emptyLayout->addWidget(emptyText);
  m_empty = centred(emptyColumn);

  auto *cards = new QWidget;
  m_cardColumn = new QVBoxLayout(cards);
  m_cardColumn->setContentsMargins(Spacing::wide, Spacing::xLarge, Spacing::wide, Spacing::xLarge);
  m_cardColumn->setSpacing(kCardGap);
  m_form = UDFSheetParts::scrollingColumn(cards);
  m_content->addWidget(m_loading);
  m_content->addWidget(m_empty);
  m_content->addWidget(m_form);
  // The stretch of 1 gives spare height to the pages, so the footer stays at its natural height at
  // the bottom.
  column->addWidget(m_content, 1);

  m_footer = new QWidget;
  auto *footerColumn = new QVBoxLayout(m_footer);
  footerColumn->setContentsMargins(0, 0, 0, 0);
  footerColumn->setSpacing(0);
  footerColumn->addWidget(UDFSheetParts::divider());
  auto *footerRow = new QHBoxLayout;
  footerRow->setContentsMargins(Spacing::wide, Spacing::large, Spacing::wide, Spacing::large);
  footerRow->setSpacing(Spacing::medium);
  m_status = UDFSheetParts::text({}, TypeSize::small, QFont::Normal, VelkGlassTokens::textSecondary());
  footerRow->addWidget(m_status, 1);
  m_cancel = new VelkGlassButton(m_texts.t(QStringLiteral("Cancel"), QStringLiteral("Vazgeç")), VelkGlassButtonStyle{false});
  connect(m_cancel, &QAbstractButton::clicked, m_state, &PlaceholderWizardUIState::close);
  footerRow->addWidget(m_cancel);
  // Held in a variable of its own type because setButtonStyle is not part of QAbstractButton,
  // which is all that m_apply knows.
  auto *apply = new VelkGlassLabelButton(QStringLiteral("checkmark"),
                                         m_texts.t(QStringLiteral("Apply to Document"), QStringLiteral("Belgeye Uygula")));
  apply->setButtonStyle(VelkPrimaryButtonStyle{});
  m_apply = apply;
  connect(m_apply, &QAbstractButton::clicked, m_state, &PlaceholderWizardUIState::apply);
  footerRow->addWidget(m_apply);
  footerColumn->addLayout(footerRow);
  column->addWidget(m_footer);

  connect(m_state, &PlaceholderWizardUIState::fieldsChanged, this, &UDFPlaceholderWizardSheetView::buildCards);
  connect(m_state, &PlaceholderWizardUIState::loadedChanged, this, &UDFPlaceholderWizardSheetView::showState);
  // Calls showStatus and not showState, since showState also moves the focus to the first field:
  // typing in the third field would lose the cursor at each change.
  connect(m_state, &PlaceholderWizardUIState::valuesChanged, this, [this](const QString &token) {
    showValue(token);
    showStatus();
  });
  // Puts up a page that matches the state before loading starts; later changes come through the
  // signals.
  showState();
  m_state->load();
}

QWidget *UDFPlaceholderWizardSheetView::shownContent() const { return m_content->currentWidget(); }

QList<QWidget *> UDFPlaceholderWizardSheetView::cards() const {
  QList<QWidget *> result;
  for (int i = 0; i < m_cardColumn->count(); ++i) {
    // The closing stretch in the column is an item without a widget, so it is passed over.
    if (QWidget *card = m_cardColumn->itemAt(i)->widget()) {
      result.append(card);
    }
  }
  return result;
}

void UDFPlaceholderWizardSheetView::showState() {
  // A document that is loaded but has no fields gets the empty page, and like the loading page it
  // has no footer, so "Apply to Document" is not on offer there.
  const bool form = m_state->loaded() && !m_state->fields().empty();
  m_content->setCurrentWidget(!m_state->loaded() ? m_loading : form ? m_form : m_empty);
  m_footer->setVisible(form);
  showStatus();
  focusFirstField();
}

// Typing goes into the first field from the start, wherever the sheet opened.
void UDFPlaceholderWizardSheetView::focusFirstField() {
  // Fields may arrive before or after the sheet is shown. If before, this returns and showEvent
  // calls again; if after, the call from showState does the work.
  if (!isVisible() || m_state->fields().empty()) {
    return;
  }
  if (QLineEdit *first = m_fields.value(m_state->fields().front().token)) {
    first->setFocus();
  }
}

void UDFPlaceholderWizardSheetView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  focusFirstField();
}

void UDFPlaceholderWizardSheetView::buildCards() {
  // Each item is taken out of the layout before its widget is deleted, so the layout no longer
  // refers to either. Deleting a layout item leaves its widget alive, hence the two deletes; for
  // the stretch the widget is null, which delete accepts.
  while (QLayoutItem *item = m_cardColumn->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Both tables hold plain pointers into the cards just deleted, so they are emptied before
  // anything can look up a token.
  m_fields.clear();
  m_todayButtons.clear();
  for (const UDFPlaceholderField &field : m_state->fields()) {
    m_cardColumn->addWidget(makeCard(field));
  }
  // Takes up the height left over, so that a few cards stand together at the top instead of
  // spreading out.
  m_cardColumn->addStretch(1);
  showState();
}

QWidget *UDFPlaceholderWizardSheetView::makeCard(const UDFPlaceholderField &field) {
  auto *content = new QWidget;
  auto *lines = new QVBoxLayout(content);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(Spacing::small);
  auto *top = new QHBoxLayout;
  top->setSpacing(Spacing::small);
  top->addWidget(UDFSheetParts::text(field.label, TypeSize::callout, QFont::DemiBold, VelkGlassTokens::textPrimary()));
  QColor badgeFill = m_accent;
  badgeFill.setAlphaF(kOccurrenceBadgeOpacity);
  // The badge is the count and a multiplication sign: a placeholder that occurs 3 times shows
  // "3×", in the accent on a faint fill of the same accent.
  top->addWidget(new UDFCapsuleLabel(QString::number(field.occurrences) + QChar(0x00D7),
                                     UDFSheetParts::monoFont(TypeSize::caption, QFont::Normal), m_accent, badgeFill,
                                     Spacing::xSmall, Spacing::hairline));
  top->addStretch(1);
  // Copied because the handlers below run long after the reference to the field may have gone. The
  // token is also the key of both tables, so two fields sharing one would leave only the later one
  // reachable.
  const QString token = field.token;
  if (field.isDateHint()) {
    auto *today = new VelkGlassButton(m_texts.t(QStringLiteral("Today"), QStringLiteral("Bugünün Tarihi")),
                                      VelkGlassButtonStyle{false});
    // With the state as the context object, the connection ends when the state is destroyed, so
    // the captured pointer is not used after that. The date is read at the click, not when the
    // card is made.
    connect(today, &QAbstractButton::clicked, m_state,
            [state = m_state, token] { state->fillToday(token, QDate::currentDate()); });
    m_todayButtons.insert(token, today);
    top->addWidget(today);
  }
  lines->addLayout(top);
  auto *input = new QLineEdit;
  UDFSheetParts::styleField(input);
  input->setPlaceholderText(token);
  input->setText(m_state->value(token));
  // textEdited reports typing only. The setText above and the one in showValue therefore do not
  // write back into the state.
  connect(input, &QLineEdit::textEdited, m_state,
          [state = m_state, token](const QString &text) { state->setValue(token, text); });
  m_fields.insert(token, input);
  lines->addWidget(input);
  return new VelkGlassCard(Spacing::xLarge, VelkGlassTokens::Radius::card, content);
}

void UDFPlaceholderWizardSheetView::showValue(const QString &token) {
  QLineEdit *input = m_fields.value(token);
  // When the change came from typing in this field, its text already matches and is left alone:
  // setText would throw the cursor to the end in the middle of a word. A token without a card is
  // ignored.
  if (input == nullptr || input->text() == m_state->value(token)) {
    return;
  }
  // Holds back textChanged as well, so a value coming from the state is not announced as a change
  // made in the field.
  const QSignalBlocker quiet(input);
  input->setText(m_state->value(token));
}

void UDFPlaceholderWizardSheetView::showStatus() {
  // With 2 of 5 fields filled this reads "2 / 5 field(s) filled". Whether that is enough to apply
  // is for canApply to decide, not for these counts.
  const QString filled = QString::number(m_state->filledCount());
  const QString total = QString::number(m_state->fields().size());
  m_status->setText(m_texts.t(filled + QStringLiteral(" / ") + total + QStringLiteral(" field(s) filled"),
                              filled + QStringLiteral(" / ") + total + QStringLiteral(" alan dolduruldu")));
  m_apply->setEnabled(m_state->canApply());
}
