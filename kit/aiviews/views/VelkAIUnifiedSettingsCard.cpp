// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkAIUnifiedSettingsCard.h"

#include "kit/aiviews/VelkBudgetEditorUIState.h"
#include "kit/aiviews/VelkBudgetSummaryModel.h"
#include "kit/aiviews/VelkCreditsAuthUIState.h"
#include "kit/aiviews/VelkModelRowChips.h"
#include "kit/aiviews/views/VelkAIViewMetrics.h"
#include "kit/aiviews/views/VelkAIViewParts.h"
#include "kit/aiviews/views/VelkAppBudgetEditorBlock.h"
#include "kit/aiviews/views/VelkAppBudgetSummaryBlock.h"
#include "kit/aiviews/views/VelkCreditsAuthBlock.h"
#include "kit/aiviews/views/VelkFilterChip.h"
#include "kit/aiviews/views/VelkKeptFocus.h"
#include "kit/aiviews/views/VelkMiddleElidedLabel.h"
#include "kit/ui/glass/VelkDotView.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/layout/VelkFlowLayout.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace VelkAIViewParts;
namespace M = VelkAIViewMetrics;
namespace T = VelkGlassTokens;

namespace {

// Draws the settings card from its state object and sends the user's input back to it. A change
// signal from the state queues one rebuild, which sets the long-lived widgets aside, clears the
// column and builds the five sections again from the state's current values. The four text fields,
// the sign-in block and the budget editor are reused across rebuilds, while labels, tiles and
// buttons are made anew. Handlers therefore change the state and leave the widgets to the next
// rebuild.
QLineEdit *field(QWidget *parent, double radius, int horizontal, int vertical) {
  auto *out = new QLineEdit(parent);
  velkGlassInputField(out, radius, horizontal, vertical);
  out->hide();
  return out;
}

// The symbol is rendered for the widget's pixel ratio at the time of the call, so it is sharp on
// the screen the widget is on then.
QIcon symbolIcon(const QString &symbol, const QColor &color, const QWidget &on) {
  return QIcon(VelkSymbols::tinted(symbol, color, M::symbol, on.devicePixelRatioF()));
}

// A panel that answers a click anywhere on it with an action on the card's state. The host may
// delete the state while the card still shows, so the action reaches it only through the weak
// pointer, and not at all once it is gone.
class ClickablePanel final : public QWidget {
public:
  using Action = std::function<void(VelkAIUnifiedSettingsUIState &)>;

  // The inner panel does the painting and this widget just takes the click; the holder layout
  // without margins makes both the same size. Without a focus policy, a click on a tile does not
  // take the keyboard focus from a text field.
  ClickablePanel(QColor fill, QColor outline, double radius, QPointer<VelkAIUnifiedSettingsUIState> state, Action onClick)
      : m_panel(new Panel(std::move(fill), std::move(outline), radius, this)), m_state(std::move(state)),
        m_onClick(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    auto *holder = new QVBoxLayout(this);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(m_panel);
  }
  Panel *panel() const { return m_panel; }

protected:
  void mouseReleaseEvent(QMouseEvent *event) override {
    // Qt delivers the release to the widget that was pressed even when the pointer has left it, so
    // the bounds test lets the user call off a click by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick) {
      // Later: the click may rebuild the card that owns this panel.
      QTimer::singleShot(0, this, [state = m_state, run = m_onClick] {
        // The panel is the timer's context, so the click is dropped if the panel is deleted first.
        // The state is tested here, when the action runs, because it may have gone since the
        // click.
        if (state) {
          run(*state);
        }
      });
    }
  }

private:
  Panel *m_panel;
  QPointer<VelkAIUnifiedSettingsUIState> m_state;
  Action m_onClick;
};

// Appends a glass card to the given column and returns the layout inside it, which the caller
// fills. The card itself belongs to the column's parent widget.
QVBoxLayout *sectionCard(QVBoxLayout *into, int padding) {
  auto *card = new VelkGlassCard(padding, M::radiusCard);
  auto *content = new QVBoxLayout;
  content->setSpacing(M::gapLarge);
  // The cast is unchecked: it relies on the card having installed a vertical layout of its own.
  static_cast<QVBoxLayout *>(card->layout())->addLayout(content);
  into->addWidget(card);
  return content;
}

// A section behind a disclosure row: its content layout when the section is open, else none.
QVBoxLayout *disclosureSection(QVBoxLayout *into, VelkAIUnifiedSettingsUIState *state, const QString &name, const QString &title,
                               bool open, void (VelkAIUnifiedSettingsUIState::*toggle)()) {
  QVBoxLayout *content = sectionCard(into, M::disclosurePadding);
  content->setSpacing(open ? M::gapLarge : 0);
  auto *row = new DisclosureButton;
  row->setObjectName(name);
  row->set(title, open, typeFont(T::TypeSize::callout, QFont::DemiBold), open ? T::textPrimary() : T::textSecondary());
  QObject::connect(row, &DisclosureButton::clicked, state, toggle);
  content->addWidget(row);
  // A null result tells the caller to stop, so the contents of a closed section are not built at
  // all and its kept fields stay parked.
  return open ? content : nullptr;
}

} // namespace

// The state may be null, in which case nothing is connected and the card stays empty. The text
// fields have to exist before the first rebuild(), which handles them through kept().
VelkAIUnifiedSettingsCard::VelkAIUnifiedSettingsCard(VelkAIUnifiedSettingsUIState *state, QColor accent, QWidget *parent)
    : QWidget(parent), m_state(state), m_accent(std::move(accent)), m_sections(new HeightKeepingColumn(this)) {
  setMinimumWidth(M::cardMinimumWidth);
  m_sections->setContentsMargins(0, 0, 0, 0);
  m_sections->setSpacing(M::gapLarge);
  // The fields are made once, as children of the card, and rebuild() merely places them. Making
  // them anew on each change would throw away the cursor while the user types.
  m_search = field(this, M::radiusField, M::inset, M::gap);
  m_search->addAction(symbolIcon(QStringLiteral("magnifyingglass"), T::textMuted(), *m_search), QLineEdit::LeadingPosition);
  m_clearSearch = m_search->addAction(symbolIcon(QStringLiteral("xmark.circle.fill"), T::textMuted(), *m_search),
                                      QLineEdit::TrailingPosition);
  m_clearSearch->setObjectName(QStringLiteral("clearSearch"));
  m_key = field(this, M::radiusField, M::inset, M::gap);
  // The typed key is masked on screen; the state still receives the real text.
  m_key->setEchoMode(QLineEdit::Password);
  m_endpoint = field(this, M::radiusSmall, M::insetField, M::gap);
  m_model = field(this, M::radiusSmall, M::insetField, M::gap);
  if (state) {
    // textEdited fires for the user's own edits and not for text set by the program, so writing
    // the state's text into a field during a rebuild does not come back as another edit.
    connect(m_search, &QLineEdit::textEdited, state, &VelkAIUnifiedSettingsUIState::setSearchQuery);
    // The icon clears the query in the state and not just the text in the field, so the field and
    // the filtered rows follow from the same value.
    connect(m_clearSearch, &QAction::triggered, state, [state] { state->setSearchQuery(QString()); });
    connect(m_key, &QLineEdit::textEdited, state, &VelkAIUnifiedSettingsUIState::setAPIKeyInput);
    connect(m_endpoint, &QLineEdit::textEdited, state, &VelkAIUnifiedSettingsUIState::editEndpoint);
    connect(m_model, &QLineEdit::textEdited, state, &VelkAIUnifiedSettingsUIState::editModel);
    // Several changes in one turn of the event loop rebuild once.
    connect(state, &VelkAIUnifiedSettingsUIState::changed, this, [this] {
      if (!m_rebuildQueued) {
        m_rebuildQueued = true;
        // Waiting for the event loop also matters because the change may come from a click on a
        // button that the rebuild removes; its handler has returned by then.
        QTimer::singleShot(0, this, [this] {
          // Reset before the rebuild, so a change signalled while it runs queues another pass
          // instead of being lost.
          m_rebuildQueued = false;
          rebuild();
        });
      }
    });
  }
  // The first build is direct, so the card has its contents before it is shown.
  rebuild();
}

// Runs each time the card is shown and not just the first time, so appeared() has to bear repeated
// calls.
void VelkAIUnifiedSettingsCard::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (m_state) {
    m_state->appeared();
  }
}

// Names the widgets that outlast a rebuild. Both the focus handling and the parking use this list,
// so a new long-lived widget must be added here or it is cleared away with its section. The last
// two entries can be null while their block is not in use.
QList<QWidget *> VelkAIUnifiedSettingsCard::kept() const { return {m_search, m_key, m_endpoint, m_model, m_auth, m_editor}; }

void VelkAIUnifiedSettingsCard::rebuild() {
  // Taken first, because moving a field out of its section can cost it the keyboard focus.
  const VelkKeptFocus focus = VelkKeptFocus::take(*this, kept());
  // Has to come before clear(), which would otherwise take the kept widgets away together with the
  // sections that hold them.
  park(this, kept());
  clear(m_sections);
  // Once the state is gone there is nothing to draw, so the two blocks that were built from its
  // store and language go too and the column stays empty.
  if (!m_state) {
    discard(m_auth);
    discard(m_editor);
    return;
  }
  buildAccount(m_sections);
  buildQuickPicks(m_sections);
  buildAllModels(m_sections);
  buildOwnKey(m_sections);
  buildAdvanced(m_sections);
  // The stretch takes up spare height, so the sections keep their size and stay at the top.
  m_sections->addStretch(1);
  // Showing comes before the focus is given back, since a hidden widget does not receive the
  // keyboard focus at once.
  showItems(m_sections);
  focus.giveBack();
}

// Shows either the account or the invitation and discards the block that belongs to the other
// view. Signing in therefore ends the sign-in form, and signing out ends an open budget editor
// with whatever was typed into it.
void VelkAIUnifiedSettingsCard::buildAccount(QVBoxLayout *into) {
  QVBoxLayout *content = sectionCard(into, M::insetCard);
  content->addLayout(accountHeader());
  if (m_state->showsAccount()) {
    discard(m_auth);
    buildConnected(content);
  } else {
    discard(m_editor);
    buildInvitation(content);
  }
  // Stands below both views, so a failed sign-in and a failed refresh are reported in the same
  // place.
  if (const std::optional<QString> error = m_state->errorText()) {
    content->addWidget(errorRow(*error, M::inset, T::TypeSize::body));
  }
}

QLayout *VelkAIUnifiedSettingsCard::accountHeader() {
  // The handlers capture this plain pointer. That holds because the state is also the receiver of
  // the connections, and Qt cuts those when the state is deleted.
  VelkAIUnifiedSettingsUIState *state = m_state;
  auto *header = new QHBoxLayout;
  header->setSpacing(M::gapMedium);
  header->addWidget(new VelkDotView(color(state->healthTone(), m_accent), M::dotLarge));
  header->addWidget(label(state->accountTitle(), typeFont(M::typeCardTitle, QFont::Bold), T::textPrimary()), 1);
  // The header asks the store itself, which may be absent, while buildAccount() chooses its view
  // by showsAccount(). A change to one test does not carry over to the other.
  if (state->store() && state->store()->isSignedIn()) {
    // While the account refreshes, the turning ring alone stands for the button's label.
    const bool refreshing = state->isRefreshing();
    auto *refresh = labelButton(QStringLiteral("arrow.clockwise"),
                                refreshing ? QString() : state->t(QStringLiteral("Refresh"), QStringLiteral("Yenile")),
                                VelkGlassButtonStyle{false});
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setTitleFont(typeFont(T::TypeSize::body, QFont::Medium));
    refresh->setBusy(refreshing);
    // Disabled during a refresh, so a second click cannot start another.
    refresh->setEnabled(!refreshing);
    connect(refresh, &QAbstractButton::clicked, state, [state] { state->refresh(); });
    header->addWidget(refresh);
  } else {
    header->addWidget(chip(state->t(QStringLiteral("Not connected"), QStringLiteral("Bağlı değil")), T::textSecondary(), 0.2,
                           T::TypeSize::small));
  }
  return header;
}

// Lays out the balance with its three actions, then the optional spending summary, then the row
// that opens the budget editor. The editor comes last, so the early return for a closed one skips
// nothing else.
void VelkAIUnifiedSettingsCard::buildConnected(QVBoxLayout *content) {
  VelkAIUnifiedSettingsUIState *state = m_state;
  VelkCreditsAccountStore *store = state->store();
  auto *balance = new QHBoxLayout;
  balance->setSpacing(M::gapLarge);
  auto *figures = new QVBoxLayout;
  figures->setSpacing(M::gapTiny);
  figures->addLayout(balanceLine(*state, M::typeBalance, T::TypeSize::callout));
  if (const std::optional<QString> email = state->email()) {
    // Eliding in the middle keeps both the start of the address and its domain readable when space
    // is short.
    auto *mail = new VelkMiddleElidedLabel(*email);
    mail->setObjectName(QStringLiteral("email"));
    mail->setFont(typeFont(T::TypeSize::body));
    setLabelColor(mail, T::textSecondary());
    figures->addWidget(mail);
  }
  balance->addLayout(figures, 1);
  auto *holder = new QWidget;
  // The flow layout lets the buttons wrap onto further lines when the card is narrow; the figures
  // beside them take the stretch.
  auto *flow = new VelkFlowLayout(M::gap, M::gap, holder);
  auto *topUp = button(state->t(QStringLiteral("Top Up ↗"), QStringLiteral("Kredi Yükle ↗")), VelkPrimaryButtonStyle{});
  connect(topUp, &QAbstractButton::clicked, state, &VelkAIUnifiedSettingsUIState::openTopUpPage);
  auto *spending = button(state->t(QStringLiteral("Spending ↗"), QStringLiteral("Harcama Özeti ↗")), VelkGlassButtonStyle{false});
  connect(spending, &QAbstractButton::clicked, state, &VelkAIUnifiedSettingsUIState::openBudgetsPage);
  auto *signOut = button(state->t(QStringLiteral("Sign Out"), QStringLiteral("Çıkış")), VelkGlassButtonStyle{false});
  connect(signOut, &QAbstractButton::clicked, state, [state] { state->signOut(); });
  flow->addWidget(topUp);
  flow->addWidget(spending);
  flow->addWidget(signOut);
  balance->addWidget(holder);
  content->addLayout(balance);
  // The store is used below without a test of its own, so showsSpendingSummary() may be true only
  // when there is one.
  if (state->showsSpendingSummary()) {
    content->addWidget(divider());
    auto *summary = new VelkAppBudgetSummaryBlock;
    summary->setModel(VelkBudgetSummaryModel::make(store->currentAppName(), store->currentAppBudget(), store->budgetWarnings(),
                                                   state->language()));
    content->addWidget(summary);
  }
  auto *limits = new DisclosureButton;
  limits->set(
      state->t(QStringLiteral("Spending limits & low-balance alerts"), QStringLiteral("Harcama limiti ve düşük bakiye uyarısı")),
      state->showBudgetEditor(), typeFont(T::TypeSize::body, QFont::Medium), T::textSecondary());
  connect(limits, &DisclosureButton::clicked, state, &VelkAIUnifiedSettingsUIState::toggleBudgetEditor);
  content->addWidget(limits);
  if (!state->showBudgetEditor()) {
    // Closing the row drops the editor instead of hiding it, so opening it again starts with a new
    // one.
    discard(m_editor);
    return;
  }
  // Made when the row is first opened and reused by later rebuilds, so a change elsewhere on the
  // card does not wipe half-typed limits.
  if (!m_editor) {
    m_editor = VelkAppBudgetEditorBlock::withOwnState(store, state->language(), this);
  }
  // The block may be older than the current language, so the language is handed over on each
  // rebuild.
  showKept(content, m_editor, state->language());
}

void VelkAIUnifiedSettingsCard::buildInvitation(QVBoxLayout *content) {
  VelkAIUnifiedSettingsUIState *state = m_state;
  content->addWidget(label(state->invitationText(), typeFont(T::TypeSize::callout), T::textSecondary(), true));
  // The form is made once and then placed again by each rebuild, which keeps a sign-in under way
  // from starting over whenever the state changes.
  if (!m_auth) {
    m_auth = VelkCreditsAuthBlock::withOwnState(state->store(), state->language(), m_accent, this);
  }
  showKept(content, m_auth, state->language());
}

void VelkAIUnifiedSettingsCard::buildQuickPicks(QVBoxLayout *into) {
  VelkAIUnifiedSettingsUIState *state = m_state;
  QVBoxLayout *content = sectionCard(into, M::insetCard);
  auto *header = new QHBoxLayout;
  header->setSpacing(M::gapMedium);
  auto *titles = new QVBoxLayout;
  titles->setSpacing(M::gapTiny);
  titles->addWidget(label(state->quickPicksTitle(), typeFont(M::typeCardTitle, QFont::Bold), T::textPrimary()));
  titles->addWidget(label(state->quickPicksHint(), typeFont(T::TypeSize::body), T::textSecondary(), true));
  header->addLayout(titles, 1);
  QLabel *active = chip(state->activeBadgeText(), m_accent, 0.14, T::TypeSize::small);
  active->setObjectName(QStringLiteral("activeModel"));
  // Aligned to the top, so the chip stays level with the title when the hint wraps onto more
  // lines.
  header->addWidget(active, 0, Qt::AlignTop);
  content->addLayout(header);
  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(M::gapMedium);
  grid->setVerticalSpacing(M::gapMedium);
  int index = 0;
  for (const VelkQuickPick &pick : state->quickPicks()) {
    // Fills two columns from left to right: the third pick has index 2 and goes to row 1, column
    // 0.
    grid->addWidget(quickPickTile(pick), index / 2, index % 2);
    ++index;
  }
  content->addLayout(grid);
}

QWidget *VelkAIUnifiedSettingsCard::quickPickTile(const VelkQuickPick &pick) {
  VelkAIUnifiedSettingsUIState *state = m_state;
  const bool selected = state->isRowSelected(pick.row);
  // The action keeps its own copy of the row, since it runs long after the list of picks has gone.
  // Its `state` parameter is the reference that ClickablePanel passes in after its check, not the
  // pointer above.
  auto *tile = new ClickablePanel(selected ? withAlpha(m_accent, 0.16) : T::surface1(),
                                  selected ? withAlpha(m_accent, 0.8) : T::borderSubtle(), M::radiusTile, m_state,
                                  [row = pick.row](VelkAIUnifiedSettingsUIState &state) { state.applyModelSelection(row); });
  tile->setObjectName(QStringLiteral("quickPick"));
  tile->setMinimumHeight(M::tileMinimumHeight);
  // The contents go onto the inner panel: the tile already has a layout that holds the panel, and
  // Qt refuses a widget a second one.
  auto *body = new QVBoxLayout(tile->panel());
  body->setContentsMargins(M::insetTile, M::insetTile, M::insetTile, M::insetTile);
  body->setSpacing(M::gapSmall);
  auto *top = new QHBoxLayout;
  top->setSpacing(M::gap);
  // A title that does not fit beside its badge at the card's narrowest breaks onto a second line.
  top->addWidget(label(pick.title, typeFont(T::TypeSize::control, QFont::DemiBold), T::textPrimary(), true), 1);
  // One chip stands here at a time: selecting a tile replaces its badge with the mark.
  top->addWidget(
      selected ? chip(QStringLiteral("✓ ") + state->t(QStringLiteral("Selected"), QStringLiteral("Seçili")), T::success(), 0.15)
               : chip(pick.badge, color(pick.badgeTone, m_accent), 0.15),
      0, Qt::AlignTop);
  body->addLayout(top);
  body->addWidget(label(pick.description, typeFont(T::TypeSize::small), T::textSecondary(), true));
  // Pushes the model name to the bottom edge, so the names of neighbouring tiles line up although
  // their descriptions differ in length.
  body->addStretch(1);
  body->addWidget(label(pick.row.displayName, typeFont(T::TypeSize::footnote, QFont::Medium), T::textMuted()));
  return tile;
}

QWidget *VelkAIUnifiedSettingsCard::modelRow(const VelkUnifiedModelRowItem &row) {

  VelkAIUnifiedSettingsUIState *state = m_state;
  const bool selected = state->isRowSelected(row);
  const VelkLanguage language = state->language();
  // The whole row is the click target, with a copy of its item for the action. Selection is read
  // from the state when the row is built, so the highlight moves with the next rebuild.
  auto *tile = new ClickablePanel(selected ? T::surface3() : T::surface1(),
                                  selected ? withAlpha(m_accent, 0.8) : T::borderSubtle(), M::radiusField, m_state,
                                  [row](VelkAIUnifiedSettingsUIState &state) { state.applyModelSelection(row); });
  tile->setObjectName(QStringLiteral("modelRow"));
  // The rows share one object name; this property tells them apart.
  tile->setProperty("rowId", row.id);
  auto *body = new QVBoxLayout(tile->panel());
  body->setContentsMargins(M::inset, M::insetSmall, M::inset, M::insetSmall);
  body->setSpacing(M::gapSmall);
  auto *title = new QHBoxLayout;
  title->setSpacing(M::gap);
  title->addWidget(label(row.displayName, typeFont(T::TypeSize::callout, QFont::DemiBold), T::textPrimary()));
  if (row.isManagedAutoRouter) {
    title->addWidget(chip(state->t(QStringLiteral("Recommended"), QStringLiteral("Önerilen")), m_accent, 0.14));
  }
  // Tests for installed and not for local, so a local catalogue model that has not been downloaded
  // gets no such badge.
  if (row.isInstalledLocally) {
    title->addWidget(
        chip(state->t(QStringLiteral("Ready on this computer"), QStringLiteral("Bu bilgisayarda hazır")), T::success(), 0.14));
  }
  title->addStretch(1);
  title->addWidget(label(row.vendor, typeFont(T::TypeSize::footnote, QFont::Medium), T::textMuted()));
  if (selected) {
    title->addWidget(new SymbolLabel(QStringLiteral("checkmark.circle.fill"), m_accent, M::symbolLarge));
  }
  body->addLayout(title);
  // An empty label would still add a line and its spacing.
  if (!row.summaryText.isEmpty()) {
    body->addWidget(label(row.summaryText, typeFont(T::TypeSize::small), T::textSecondary(), true));
  }
  auto *holder = new QWidget;
  auto *badges = new VelkFlowLayout(M::chipSpacing, M::gapSmall, holder);
  // The price chip is there for each row and the other two may be missing. A managed auto router
  // with vision and reasoning shows "Smart · Economical" and "Vision & Deep Thinking", but no
  // memory chip, because the builder sets neither a minimum nor a size for it.
  const VelkModelRowChip price = VelkModelRowChips::priceTier(row, language);
  badges->addWidget(chip(price.text, color(price.tone, m_accent), 0.14));
  if (const std::optional<VelkModelRowChip> memory = VelkModelRowChips::memory(row)) {
    badges->addWidget(chip(memory->text, color(memory->tone, m_accent), 0.14));
  }
  if (const std::optional<VelkModelRowChip> capability = VelkModelRowChips::capability(row, language)) {
    badges->addWidget(chip(capability->text, color(capability->tone, m_accent), 0.14));
  }
  body->addWidget(holder);
  return tile;
}

void VelkAIUnifiedSettingsCard::buildAllModels(QVBoxLayout *into) {
  VelkAIUnifiedSettingsUIState *state = m_state;
  QVBoxLayout *content = disclosureSection(into, state, QStringLiteral("allModels"), state->allModelsTitle(),
                                           state->showAllModels(), &VelkAIUnifiedSettingsUIState::toggleAllModels);
  // Returning here leaves the search field parked; its query lives in the state and is back when
  // the section opens again.
  if (!content) {
    return;
  }
  // Set on each rebuild because the field outlives a change of language or of the list.
  m_search->setPlaceholderText(state->searchPlaceholder());
  m_clearSearch->setVisible(!state->searchQuery().isEmpty());
  content->addWidget(m_search);
  // The text comes from the state, so a query cleared through the icon disappears from the field
  // too.
  showText(m_search, state->searchQuery());
  content->addWidget(filterChips());
  const QList<VelkUnifiedModelRowItem> visible = state->visibleRows();
  // The message takes the place of the list, while the search field and the chips above stay, so
  // the user can widen the filter again.
  if (visible.isEmpty()) {
    content->addWidget(label(state->noMatchText(), typeFont(T::TypeSize::body), T::textMuted()));
    return;
  }
  auto *scroll = new QScrollArea;
  // Makes the list follow the width of the view, so the summaries wrap inside it instead of asking
  // for sideways scrolling.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMinimumHeight(M::listMinimumHeight);
  scroll->setMaximumHeight(M::listMaximumHeight);
  // The child selectors reach as far as the list widget and no deeper, so the card shows through
  // while the rows keep their own fill.
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto *list = new QWidget;
  auto *rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, M::gapTiny, 0, M::gapTiny);
  rows->setSpacing(M::gap);
  for (const VelkUnifiedModelRowItem &row : visible) {
    rows->addWidget(modelRow(row));
  }
  // With few rows the view is taller than its contents; the stretch keeps the rows at the top at
  // their natural height.
  rows->addStretch(1);
  scroll->setWidget(list);
  content->addWidget(scroll);
}

QWidget *VelkAIUnifiedSettingsCard::filterChips() {
  VelkAIUnifiedSettingsUIState *state = m_state;
  auto *chips = new QWidget;
  auto *flow = new VelkFlowLayout(M::gap, M::gap, chips);
  for (const VelkAIModelFilterCategory category : VelkAIModelFilterCategories::allCases()) {
    auto *filter = new VelkFilterChip(VelkAIModelFilterCategories::title(category, state->language()),
                                      category == state->selectedCategory(), m_accent);
    // Built from the raw value and not the title, so the name is the same in both languages.
    filter->setObjectName(QStringLiteral("filter-") + VelkAIModelFilterCategories::rawValue(category));
    // The category is captured by value, since the loop variable is gone when the click comes. The
    // chip is not switched here; the next rebuild marks the one that matches the state.
    connect(filter, &QAbstractButton::clicked, state, [state, category] { state->setSelectedCategory(category); });
    flow->addWidget(filter);
  }
  return chips;
}

void VelkAIUnifiedSettingsCard::buildOwnKey(QVBoxLayout *into) {
  VelkAIUnifiedSettingsUIState *state = m_state;
  QVBoxLayout *content = disclosureSection(into, state, QStringLiteral("ownKey"), state->ownKeyTitle(),
                                           state->showOwnKeySection(), &VelkAIUnifiedSettingsUIState::toggleOwnKeySection);
  if (!content) {
    return;
  }
  auto *intro = new QHBoxLayout;
  intro->addWidget(
      label(state->t(QStringLiteral("Choose whether to use Quorvane Credits, your own API key, or local Ollama."),
                     QStringLiteral("Quorvane kredisi yerine kendi API anahtarınızı veya yerel Ollama motorunu seçebilirsiniz.")),
            typeFont(T::TypeSize::body), T::textSecondary(), true),
      1);
  // The button is offered only when the state reports that it can make this connection.
  if (state->hasConnectVelkKnowledge()) {
    auto *connectButton = labelButton(QStringLiteral("bolt.fill"),
                                      state->t(QStringLiteral("Connect VelkKnowledge"), QStringLiteral("VelkKnowledge Bağla")),
                                      VelkGlassButtonStyle{false});
    connectButton->setObjectName(QStringLiteral("connectVelkKnowledge"));
    connectButton->setTitleFont(typeFont(T::TypeSize::body, QFont::DemiBold));
    connect(connectButton, &QAbstractButton::clicked, state, &VelkAIUnifiedSettingsUIState::connectVelkKnowledge);
    intro->addWidget(connectButton);
  }
  content->addLayout(intro);
  content->addLayout(providerTiles());
  // Either the key entry or the hint follows the tiles, never both: the key is asked for with the
  // one provider that takes it here, and the others show a hint if the state has one.
  if (state->config().provider == VelkAIProvider::openAI) {
    content->addWidget(divider());
    buildKeyEntry(content);
  } else if (const std::optional<VelkAIUnifiedSettingsUIState::Hint> hint = state->gatewayHint()) {
    auto *row = new QHBoxLayout;
    row->setSpacing(M::gap);
    row->addWidget(new SymbolLabel(hint->symbol, color(hint->tone, m_accent), M::symbol));
    row->addWidget(label(hint->text, typeFont(T::TypeSize::body), T::textSecondary(), true), 1);
    content->addLayout(row);
  }
}

QLayout *VelkAIUnifiedSettingsCard::providerTiles() {
  VelkAIUnifiedSettingsUIState *state = m_state;
  auto *tiles = new QHBoxLayout;
  tiles->setSpacing(M::gapMedium);
  for (const VelkProviderTile &tile : state->providerTiles()) {
    // The provider is captured by value, as the tile from the loop does not live until the click.
    // Selecting goes through the state, and the next rebuild moves the highlight and the mark.
    auto *panel = new ClickablePanel(
        tile.selected ? T::surface3() : T::surface1(), tile.selected ? withAlpha(m_accent, 0.85) : T::borderSubtle(), M::radius,
        m_state, [provider = tile.provider](VelkAIUnifiedSettingsUIState &state) { state.selectProvider(provider); });
    panel->setObjectName(QStringLiteral("provider-") + tile.provider.rawValue());
    auto *body = new QVBoxLayout(panel->panel());
    body->setContentsMargins(M::inset, M::inset, M::inset, M::inset);
    body->setSpacing(M::gapSmall);
    auto *top = new QHBoxLayout;
    top->addWidget(new SymbolLabel(tile.symbol, tile.selected ? m_accent : T::textSecondary(), M::symbol));
    top->addStretch(1);
    if (tile.selected) {
      top->addWidget(new SymbolLabel(QStringLiteral("checkmark.circle.fill"), m_accent, M::symbol));
    }
    body->addLayout(top);
    body->addWidget(label(tile.title, typeFont(T::TypeSize::callout, QFont::DemiBold), T::textPrimary()));
    body->addWidget(label(tile.subtitle, typeFont(T::TypeSize::footnote), T::textSecondary()));
    // Equal stretch gives the tiles equal widths whatever the length of their texts.
    tiles->addWidget(panel, 1);
  }
  return tiles;
}

void VelkAIUnifiedSettingsCard::buildKeyEntry(QVBoxLayout *content) {
  VelkAIUnifiedSettingsUIState *state = m_state;
  auto *header = new QHBoxLayout;
  header->addWidget(
      label(state->t(QStringLiteral("API Key (system keyring)"), QStringLiteral("API Anahtarı (sistem anahtarlığı)")),
            typeFont(T::TypeSize::body, QFont::DemiBold), T::textSecondary()),
      1);
  // The mark speaks of the stored key and not of the text in the field, so it stays while a
  // replacement is being typed.
  if (state->hasSavedAPIKey()) {
    header->addWidget(new SymbolLabel(QStringLiteral("checkmark.shield.fill"), T::success(), M::symbolSmall));
    header->addWidget(label(state->t(QStringLiteral("Saved securely"), QStringLiteral("Güvenle kayıtlı")),
                            typeFont(T::TypeSize::small, QFont::Medium), T::success()));
  }
  content->addLayout(header);
  auto *input = new QHBoxLayout;
  input->setSpacing(M::gapMedium);
  // A stored key is not put into the field; the placeholder says that one exists and that typing
  // replaces it.
  m_key->setPlaceholderText(state->hasSavedAPIKey()
                                ? state->t(QStringLiteral("Saved in the system keyring — enter a new key to replace…"),
                                           QStringLiteral("Sistem anahtarlığında kayıtlı — değiştirmek için yeni anahtar girin…"))
                                : QStringLiteral("sk-…"));
  input->addWidget(m_key, 1);
  // Puts back what was typed but not yet saved, which the state holds between rebuilds.
  showText(m_key, state->apiKeyInput());
  auto *save = button(state->t(QStringLiteral("Save Key"), QStringLiteral("Kaydet")), VelkPrimaryButtonStyle{});
  save->setObjectName(QStringLiteral("saveKey"));
  // Worked out when the button is built, so it follows the typing through the rebuild that a state
  // change queues. A key of nothing but spaces leaves it disabled.
  save->setEnabled(!state->apiKeyInput().trimmed().isEmpty());
  connect(save, &QAbstractButton::clicked, state, &VelkAIUnifiedSettingsUIState::saveKey);
  input->addWidget(save);
  // Needs both a stored key and a state that can clear one; with either missing there is nothing
  // for the button to do.
  if (state->hasSavedAPIKey() && state->hasClearKey()) {
    auto *clearButton = button(state->t(QStringLiteral("Clear"), QStringLiteral("Temizle")), VelkGlassButtonStyle{false});
    connect(clearButton, &QAbstractButton::clicked, state, &VelkAIUnifiedSettingsUIState::clearKey);
    input->addWidget(clearButton);
  }
  content->addLayout(input);
  // The result of the last key action, if there is one; the tone depends on the error flag and not
  // on the wording.
  if (const std::optional<VelkAIUnifiedSettingsUIState::Feedback> feedback = state->apiKeyFeedback()) {
    QLabel *text = label(feedback->text, typeFont(T::TypeSize::small), feedback->isError ? T::danger() : T::success(), true);
    text->setObjectName(QStringLiteral("keyFeedback"));
    content->addWidget(text);
  }
}

void VelkAIUnifiedSettingsCard::buildAdvanced(QVBoxLayout *into) {
  VelkAIUnifiedSettingsUIState *state = m_state;
  QVBoxLayout *content = disclosureSection(into, state, QStringLiteral("advanced"), state->advancedTitle(),
                                           state->showAdvancedSettings(), &VelkAIUnifiedSettingsUIState::toggleAdvancedSettings);
  if (!content) {
    return;
  }
  auto *line = new QHBoxLayout;
  line->setSpacing(M::gapMedium);
  // Wraps rather than running under the button at the card's narrowest in Turkish.
  line->addWidget(label(state->catalogueLine(), typeFont(T::TypeSize::small), T::textSecondary(), true), 1);
  auto *update = labelButton(QStringLiteral("arrow.triangle.2.circlepath"),
                             state->t(QStringLiteral("Update Model List"), QStringLiteral("Model Listesini Güncelle")),
                             VelkGlassButtonStyle{false});
  update->setObjectName(QStringLiteral("updateModelList"));
  update->setBusy(state->isSyncing());
  // Blocks a second update while one is running; the busy look alone is not relied on to stop
  // clicks.
  update->setEnabled(!state->isSyncing());
  connect(update, &QAbstractButton::clicked, state, [state] { state->updateModelList(); });
  line->addWidget(update);
  content->addLayout(line);
  content->addWidget(divider());
  content->addWidget(
      label(state->t(QStringLiteral("Manual Endpoint & Model Override"), QStringLiteral("Manuel Uç Nokta & Model Ayarı")),
            typeFont(T::TypeSize::small, QFont::DemiBold), T::textSecondary()));
  // Read once for both fields below, so their placeholders belong to the same provider.
  const VelkAIProvider provider = state->config().provider;
  // One grid, so the fields start at one edge whichever caption is the wider in the language.
  auto *fields = new QGridLayout;
  fields->setHorizontalSpacing(M::inset);
  fields->setColumnMinimumWidth(0, M::labelColumn);
  // Takes the section's own spacing, so the two rows stand as far apart as the other contents.
  fields->setVerticalSpacing(content->spacing());
  // The fields take the spare width and the captions keep theirs.
  fields->setColumnStretch(1, 1);
  int row = 0;
  // Adds one caption and its field on the same grid row and then moves on: `row` is captured by
  // reference and is raised only after the field is placed, so the endpoint gets row 0 and the
  // model row 1.
  const auto fieldRow = [&](const QString &caption, QLineEdit *edit, const QString &text, const QString &placeholder) {
    fields->addWidget(label(caption, typeFont(T::TypeSize::body, QFont::Medium), T::textSecondary()), row, 0);
    // The provider's default shows through only while the field is empty, so it reads as a
    // suggestion and is not stored as an override.
    edit->setPlaceholderText(placeholder);
    fields->addWidget(edit, row++, 1);
    showText(edit, text);
  };
  fieldRow(state->t(QStringLiteral("Endpoint"), QStringLiteral("Uç Nokta")), m_endpoint, state->config().endpointURL,
           provider.defaultEndpoint());
  fieldRow(state->t(QStringLiteral("Model ID"), QStringLiteral("Model Kimliği")), m_model, state->config().model,
           provider.defaultModel());
  content->addLayout(fields);
}
