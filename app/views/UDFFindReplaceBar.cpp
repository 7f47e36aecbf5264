// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFFindReplaceBar.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/UDFSymbolView.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;

// Offers search and replacement fields with buttons that act on the open page through the view
// model. The query texts live in the view state: typing writes them there, its change signals
// bring them back to the fields, and the commands read them from there and not from the fields.
// Closing sets the state's flag and leaves hiding to whoever watches it. takeKeyboard and
// returnKeyboard form a pair that remembers where the focus was before the bar took it and gives
// it back.
constexpr qreal kFindGroundOpacity = 0.22;
constexpr int kSearchSymbolSide = 12;
constexpr int kSearchFieldWidth = 210;
constexpr int kReplacementFieldWidth = 190;
constexpr int kSeparatorHeight = 18;

// Without a focus policy a click leaves the keyboard where it is, so the user can step through
// matches and go on typing in the field.
VelkGlassLabelButton *barButton(const QString &symbol, QWidget *parent) {
  auto *button = new VelkGlassLabelButton(symbol, QString(), parent);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Created without text; applyLanguage fills it in at the end of the bar's constructor.
VelkGlassButton *textButton(QWidget *parent) {
  auto *button = new VelkGlassButton(QString(), VelkGlassButtonStyle{false}, parent);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QWidget *separator(QWidget *parent) {
  auto *line = new QWidget(parent);
  line->setFixedSize(1, kSeparatorHeight);
  // A plain widget paints no ground of its own unless this is on; the palette's window colour then
  // becomes the line.
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, VelkGlassTokens::borderSubtle());
  line->setPalette(palette);
  return line;
}

}

UDFFindReplaceBar::UDFFindReplaceBar(UDFStudioViewModel &viewModel, QWidget *parent)
    : UDFTintedBand(Qt::black, kFindGroundOpacity, parent), m_viewModel(viewModel), m_search(new QLineEdit(this)),
      m_replacement(new QLineEdit(this)), m_previous(barButton(QStringLiteral("chevron.up"), this)),
      m_next(barButton(QStringLiteral("chevron.down"), this)), m_replace(textButton(this)), m_replaceAll(textButton(this)),
      m_close(barButton(QStringLiteral("xmark"), this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_search->setFixedWidth(kSearchFieldWidth);
  m_replacement->setFixedWidth(kReplacementFieldWidth);
  m_search->setClearButtonEnabled(false);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(Spacing::xLarge, Spacing::snug, Spacing::xLarge, Spacing::snug);
  row->setSpacing(Spacing::small);
  row->addWidget(new UDFSymbolView(QStringLiteral("magnifyingglass"), VelkGlassTokens::textSecondary(), kSearchSymbolSide, this),
                 0, Qt::AlignVCenter);
  row->addWidget(m_search);
  row->addWidget(m_previous);
  row->addWidget(m_next);
  row->addWidget(separator(this), 0, Qt::AlignVCenter);
  row->addWidget(m_replacement);
  row->addWidget(m_replace);
  row->addWidget(m_replaceAll);
  row->addStretch(1);
  row->addWidget(m_close);

  // Only what the user types goes to the view model; texts the model pushes back are shown.
  connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) { m_viewModel.viewState().setFindQuery(text); });
  connect(m_replacement, &QLineEdit::textEdited, this,
          [this](const QString &text) { m_viewModel.viewState().setReplaceQuery(text); });
  // Enter in the search field does the same as the next button.
  connect(m_search, &QLineEdit::returnPressed, this, [this] { find(false); });
  connect(m_previous, &QAbstractButton::clicked, this, [this] { find(true); });
  connect(m_next, &QAbstractButton::clicked, this, [this] { find(false); });
  // Both queries are read at the time of the click, so the command carries the latest state.
  connect(m_replace, &QAbstractButton::clicked, this, [this] {
    m_viewModel.executeEditorCommand(
        UDFEditorCommand::replaceCurrent(m_viewModel.viewState().findQuery(), m_viewModel.viewState().replaceQuery()));
  });
  connect(m_replaceAll, &QAbstractButton::clicked, this, [this] {
    m_viewModel.executeEditorCommand(
        UDFEditorCommand::replaceAll(m_viewModel.viewState().findQuery(), m_viewModel.viewState().replaceQuery()));
  });
  connect(m_close, &QAbstractButton::clicked, this, [this] { m_viewModel.viewState().setShowFindBar(false); });
  // Either change runs the same method, which touches just the field that differs.
  connect(&viewModel.viewState(), &UDFStudioViewState::findQueryChanged, this, &UDFFindReplaceBar::showQueries);
  connect(&viewModel.viewState(), &UDFStudioViewState::replaceQueryChanged, this, &UDFFindReplaceBar::showQueries);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFFindReplaceBar::applyLanguage);
  showQueries();
  applyLanguage();
}

// Can be called again while the bar already has the focus: the remembered widget is then kept,
// since a field of the bar is not a place to return to. The search text is selected so that typing
// replaces it.
void UDFFindReplaceBar::takeKeyboard() {
  QWidget *focus = QApplication::focusWidget();
  // The menu bar is never where the keyboard goes back to: it holds it only while a menu opened
  // from the keyboard is up.
  if (focus != nullptr && !isAncestorOf(focus) && qobject_cast<QMenuBar *>(focus) == nullptr) {
    m_keyboardWasIn = focus;
  }
  m_search->setFocus(Qt::ShortcutFocusReason);
  m_search->selectAll();
}

// True when one of the widgets inside the bar has the focus; focus on the bar itself does not
// count.
bool UDFFindReplaceBar::hasKeyboard() const {
  const QWidget *focus = QApplication::focusWidget();
  return focus != nullptr && isAncestorOf(focus);
}

void UDFFindReplaceBar::returnKeyboard(QWidget *fallback) {
  // A remembered widget that has been hidden since cannot usefully take the keyboard, so the
  // fallback gets it instead. With neither at hand the focus stays where it is.
  QWidget *target = m_keyboardWasIn != nullptr && m_keyboardWasIn->isVisible() ? m_keyboardWasIn.data() : fallback;
  // Forgotten after one use, so a later return cannot go to a place left over from an earlier
  // search.
  m_keyboardWasIn = nullptr;
  if (target != nullptr) {
    target->setFocus(Qt::OtherFocusReason);
  }
}

void UDFFindReplaceBar::keyPressEvent(QKeyEvent *event) {
  // A line edit passes on an Escape it has no use for, so the key reaches the bar from either
  // field. With a modifier held it goes to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    m_viewModel.viewState().setShowFindBar(false);
    event->accept();
    return;
  }
  UDFTintedBand::keyPressEvent(event);
}

// The texts are sent as they are, empty ones too: the page decides what they mean.
void UDFFindReplaceBar::find(bool backwards) {
  m_viewModel.executeEditorCommand(UDFEditorCommand::find(m_viewModel.viewState().findQuery(), backwards));
}

void UDFFindReplaceBar::showQueries() {
  // Typing comes back here through the state's change signal. The comparison keeps the field
  // untouched then, as setText would throw the cursor to the end and clear the undo history.
  // setText does not emit textEdited, so a text shown here is not sent to the state again.
  if (m_search->text() != m_viewModel.viewState().findQuery()) {
    m_search->setText(m_viewModel.viewState().findQuery());
  }
  if (m_replacement->text() != m_viewModel.viewState().replaceQuery()) {
    m_replacement->setText(m_viewModel.viewState().replaceQuery());
  }
}

void UDFFindReplaceBar::applyLanguage() {
  m_search->setPlaceholderText(m_viewModel.t(QStringLiteral("Find in document…"), QStringLiteral("Belgede ara…")));
  m_replacement->setPlaceholderText(m_viewModel.t(QStringLiteral("Replace with…"), QStringLiteral("Değiştir…")));
  m_previous->setToolTip(m_viewModel.t(QStringLiteral("Previous match"), QStringLiteral("Önceki eşleşme")));
  m_next->setToolTip(m_viewModel.t(QStringLiteral("Next match"), QStringLiteral("Sonraki eşleşme")));
  m_replace->setText(m_viewModel.t(QStringLiteral("Replace"), QStringLiteral("Değiştir")));
  m_replaceAll->setText(m_viewModel.t(QStringLiteral("Replace All"), QStringLiteral("Tümünü Değiştir")));
  // The fields are known by what they ask for; a screen reader gets no placeholder.
  m_search->setAccessibleName(m_search->placeholderText());
  m_replacement->setAccessibleName(m_replacement->placeholderText());
  m_previous->setAccessibleName(m_previous->toolTip());
  m_next->setAccessibleName(m_next->toolTip());
  // The translated captions differ in length, so the row has to measure these two buttons again.
  m_replace->updateGeometry();
  m_replaceAll->updateGeometry();
}
