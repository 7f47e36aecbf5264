// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/versionlogs/VelkVersionAndLogsView.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/emblems/VelkAppEmblem.h"
#include "kit/feedback/VelkFeedbackButton.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/glass/VelkKitTextStyles.h"
#include "kit/ui/glass/VelkRoundedPanel.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"
#include "kit/ui/glass/VelkVersionBadge.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>

using namespace VelkKitTextStyles;

// Shows the running version, the release history and the runtime log as cards in one scrolling
// column, and turns button clicks into calls on a state object owned by the view. Data flows one
// way: a click or a show event changes the state, the state signals, and the connected slot
// redraws a list or a control from it. The constructor creates the state before the cards, because
// they read it while being built. Both lists hold placeholder messages until the first show event
// loads them. A close callback adds the header and a painted ground.
VelkVersionAndLogsView::VelkVersionAndLogsView(QString appName, VelkAppVersion version, std::shared_ptr<VelkAppLogger> logger,
                                               VelkProductPalette palette, VelkLanguage language,
                                               QList<VelkReleaseLogRecord> fallbackReleases, std::function<void()> onClose,
                                               QWidget *parent, const QString &releaseLogPath)
    : QWidget(parent), m_appName(std::move(appName)), m_version(std::move(version)), m_palette(palette), m_language(language),
      m_onClose(std::move(onClose)),
      m_state(new VelkVersionLogsViewState(m_appName, std::move(logger), std::move(fallbackReleases), releaseLogPath, this)) {
  setLayoutDirection(language.isRTL() ? Qt::RightToLeft : Qt::LeftToRight);
  auto *column = new QWidget;
  column->setAttribute(Qt::WA_TranslucentBackground);
  auto *columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(VelkGlassTokens::Spacing::wide, VelkGlassTokens::Spacing::wide, VelkGlassTokens::Spacing::wide,
                                   VelkGlassTokens::Spacing::wide);
  columnLayout->setSpacing(VelkGlassTokens::Spacing::xxLarge);
  // The close button and the Escape shortcut call the callback without testing it, and an empty
  // std::function throws when called, so the header is built only when there is one.
  if (m_onClose) {
    columnLayout->addWidget(headerRow());
  }
  columnLayout->addWidget(versionSummaryCard());
  columnLayout->addWidget(releaseHistoryCard());
  columnLayout->addWidget(runtimeLogsCard());
  columnLayout->addStretch(1);

  fillWithScrollingColumn(this, column);

  connect(m_state, &VelkVersionLogsViewState::releasesChanged, this, &VelkVersionAndLogsView::rebuildReleases);
  connect(m_state, &VelkVersionLogsViewState::entriesChanged, this, &VelkVersionAndLogsView::rebuildEntries);
  connect(m_state, &VelkVersionLogsViewState::selectedMinLevelChanged, this, &VelkVersionAndLogsView::updateFilterButtons);
  connect(m_state, &VelkVersionLogsViewState::copiedToastChanged, this, &VelkVersionAndLogsView::updateCopyButton);
  // The state has loaded nothing yet, so these first calls put the two empty-list messages in
  // place; the show event later replaces them with what it finds.
  rebuildReleases();
  rebuildEntries();
}

// Decodes both literals as UTF-8, which the Turkish letters need. The language is fixed at
// construction, so a language change needs a new view.
QString VelkVersionAndLogsView::text(const char *en, const char *tr) const {
  return velkText(QString::fromUtf8(en), QString::fromUtf8(tr), m_language);
}

// Serves both the header label and, through the badge button, the sheet's window title, so the two
// always agree.
QString VelkVersionAndLogsView::title() const {
  return m_appName + QStringLiteral(" · ") + text("Version & Logs", "Sürüm & Loglar");
}

// These four getters are defined here because the header only forward-declares
// VelkGlassLabelButton, and converting its pointer to QAbstractButton needs the complete type.
QAbstractButton *VelkVersionAndLogsView::refreshButton() const { return m_refresh; }
QAbstractButton *VelkVersionAndLogsView::copyButton() const { return m_copy; }
QAbstractButton *VelkVersionAndLogsView::folderButton() const { return m_folder; }
QAbstractButton *VelkVersionAndLogsView::clearButton() const { return m_clear; }

// Loads on every show event rather than in the constructor, so a view that was hidden and shown
// again picks up new records. The chosen filter level survives, because reloading does not touch
// it.
void VelkVersionAndLogsView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_state->reloadAll();
}

// Paints the ground only when the view stands alone; an embedded view leaves its host's background
// visible behind the cards.
void VelkVersionAndLogsView::paintEvent(QPaintEvent *) {
  if (m_onClose) {
    QPainter painter(this);
    VelkGroundBackground::paint(painter, rect(), m_palette);
  }
}

QWidget *VelkVersionAndLogsView::headerRow() {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(VelkGlassTokens::Spacing::medium);
  // The app's own identity wins, then the current one; when neither exists the header simply
  // starts with the title.
  if (const auto app = VelkAppIdentity::resolve(m_appName) ? VelkAppIdentity::resolve(m_appName) : VelkAppIdentity::current()) {
    layout->addWidget(new VelkAppEmblem(*app, 24, false));
  }
  layout->addWidget(label(title(), styleFont(TextStyle::title16Bold), VelkGlassTokens::textBright()));
  layout->addStretch(1);
  auto *close = new QToolButton;
  close->setIcon(
      QIcon(VelkSymbols::tinted(QStringLiteral("xmark.circle.fill"), VelkGlassTokens::textSecondary(), 18, devicePixelRatioF())));
  close->setIconSize(QSize(18, 18));
  close->setAutoRaise(true);
  // The button stays out of the Tab order; the keyboard closes the view through the Escape
  // shortcut below.
  close->setFocusPolicy(Qt::NoFocus);
  close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  close->setAccessibleName(velkText(QStringLiteral("Close"), QStringLiteral("Kapat"), m_language));
  connect(close, &QToolButton::clicked, this, [this] { m_onClose(); });
  // The shortcut's parent sets its scope: it must be the view, not the header row, so that Escape
  // works while the focus is on any child, such as a log action, and stays silent while the focus
  // is elsewhere in the window.
  auto *escape = new QShortcut(QKeySequence::Cancel, this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] { m_onClose(); });
  layout->addWidget(close);
  m_closeButton = close;
  return row;
}

// Reads the log file name from the state's logger, so the state must exist before this runs. No
// signal updates this card after it is built.
QWidget *VelkVersionAndLogsView::versionSummaryCard() {
  auto *card = new VelkGlassCard(VelkGlassTokens::Spacing::xxLarge, VelkGlassTokens::Radius::sheet);
  auto *column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(VelkGlassTokens::Spacing::medium);
  // QLayout itself has no addLayout, hence the cast. It is unchecked and holds only as long as the
  // glass card's own layout is a QBoxLayout.
  static_cast<QBoxLayout *>(card->layout())->addLayout(column);

  auto *top = new QHBoxLayout;
  top->setSpacing(VelkGlassTokens::Spacing::medium);
  top->addWidget(
      symbolLabel(QStringLiteral("tag.fill"), text("Version & Release Info", "Sürüm Bilgileri"), m_palette.accentColor()));
  top->addStretch(1);
  top->addWidget(new VelkVersionBadge(m_version, true));
  column->addLayout(top);

  QLabel *description = label(text("Application version details, full release changelog from initial release to latest, "
                                   "and runtime logs.",
                                   "Uygulama sürüm bilgileri, ilk sürümden son sürüme kadar tüm değişiklik geçmişi ve "
                                   "çalışma logları."),
                              styleFont(TextStyle::caption), VelkGlassTokens::textSecondary());
  description->setWordWrap(true);
  column->addWidget(description);

  auto *chips = new QHBoxLayout;
  chips->setSpacing(VelkGlassTokens::Spacing::large);
  chips->addWidget(infoChip(text("Version", "Sürüm"), m_version.tag()));
  // "Build" is the same word in both languages and skips the translation; build 42 reads "Build:
  // #42", the colon coming from the chip.
  chips->addWidget(infoChip(QStringLiteral("Build"), QLatin1Char('#') + m_version.buildNumber));
  chips->addStretch(1);
  m_feedback = new VelkFeedbackButton(m_appName, m_version, VelkFeedbackKind::feature, m_language,
                                      VelkFeedbackButtonStyle::labeledPill, std::nullopt);
  chips->addWidget(m_feedback);
  // Shows the bare file name without its folder, so logs/app.log becomes app.log; the Folder
  // button leads to the place itself.
  chips->addWidget(label(QFileInfo(m_state->logger().currentLogFilePath()).fileName(), styleFont(TextStyle::caption2Mono),
                         VelkGlassTokens::textMuted()));
  column->addLayout(chips);
  return card;
}

// Adds the colon itself, so callers pass a bare title.
QWidget *VelkVersionAndLogsView::infoChip(const QString &title, const QString &value) {
  auto *chip = new VelkRoundedPanel(VelkGlassTokens::Radius::chip, VelkGlassTokens::surface2());
  auto *layout = new QHBoxLayout(chip);
  layout->setContentsMargins(VelkGlassTokens::Spacing::small, VelkGlassTokens::Spacing::xxSmall, VelkGlassTokens::Spacing::small,
                             VelkGlassTokens::Spacing::xxSmall);
  layout->setSpacing(VelkGlassTokens::Spacing::xxSmall);
  layout->addWidget(label(title + QLatin1Char(':'), styleFont(TextStyle::caption2), VelkGlassTokens::textMuted()));
  layout->addWidget(label(value, styleFont(TextStyle::caption2MonoBold), VelkGlassTokens::textPrimary()));
  return chip;
}

// Builds the frame and an empty list layout that rebuildReleases fills. The heading sits outside
// that layout and therefore survives each clearing.
QWidget *VelkVersionAndLogsView::releaseHistoryCard() {
  auto *card = new VelkGlassCard(VelkGlassTokens::Spacing::xxLarge, VelkGlassTokens::Radius::sheet);
  auto *column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(VelkGlassTokens::Spacing::large);
  static_cast<QBoxLayout *>(card->layout())->addLayout(column);
  column->addWidget(symbolLabel(QStringLiteral("clock.arrow.circlepath"),
                                text("Release History (CHANGELOG)", "Sürüm Geçmişi (Değişiklik Logu)"),
                                VelkGlassTokens::textPrimary()));
  m_releaseList = new QVBoxLayout;
  m_releaseList->setSpacing(VelkGlassTokens::Spacing::large);
  column->addLayout(m_releaseList);
  return card;
}

QWidget *VelkVersionAndLogsView::releaseBlock(const VelkReleaseLogRecord &record) {
  auto *block = new VelkRoundedPanel(VelkGlassTokens::Radius::card, VelkGlassTokens::surface1());
  auto *column = new QVBoxLayout(block);
  column->setContentsMargins(VelkGlassTokens::Spacing::medium, VelkGlassTokens::Spacing::medium, VelkGlassTokens::Spacing::medium,
                             VelkGlassTokens::Spacing::medium);
  column->setSpacing(VelkGlassTokens::Spacing::compact);
  auto *top = new QHBoxLayout;
  top->setSpacing(VelkGlassTokens::Spacing::small);
  top->addWidget(label(QLatin1Char('v') + record.toVersion, styleFont(TextStyle::subheadlineMonoBold), m_palette.accentColor()));
  // The first arg call fills %1 and the second fills %2 and %3 in one pass, so a percent sign in
  // the bump kind is not taken for a placeholder. Build 42, "minor" and "kit" give "Build 42 ·
  // minor/kit".
  top->addWidget(label(QStringLiteral("Build %1 · %2/%3").arg(record.toBuild).arg(record.bumpKind, record.section),
                       styleFont(TextStyle::caption2Mono), VelkGlassTokens::textSecondary()));
  top->addStretch(1);
  // Ten characters are the date part of a stamp written as YYYY-MM-DDThh:mm:ss; a shorter string
  // is shown whole.
  top->addWidget(label(record.timestamp.left(10), styleFont(TextStyle::caption2Mono), VelkGlassTokens::textMuted()));
  column->addLayout(top);
  // A record without a summary gets no label at all, since an empty one would still take up a line
  // and its spacing.
  if (const QString summary = record.localizedSummary(m_language); !summary.isEmpty()) {
    QLabel *line = label(summary, styleFont(TextStyle::captionMedium), VelkGlassTokens::textPrimary());
    line->setWordWrap(true);
    column->addWidget(line);
  }
  for (const QString &detail : record.localizedDetails(m_language)) {
    QLabel *line = label(QStringLiteral("• ") + detail, styleFont(TextStyle::caption2), VelkGlassTokens::textSecondary());
    line->setWordWrap(true);
    column->addWidget(line);
  }
  return block;
}

// Builds the filter, the four actions and an empty entry layout that rebuildEntries fills. The
// buttons call the state directly, and their results come back through the signals connected in
// the constructor.
QWidget *VelkVersionAndLogsView::runtimeLogsCard() {
  auto *card = new VelkGlassCard(VelkGlassTokens::Spacing::xxLarge, VelkGlassTokens::Radius::sheet);
  auto *column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(VelkGlassTokens::Spacing::large);
  static_cast<QBoxLayout *>(card->layout())->addLayout(column);

  auto *bar = new QHBoxLayout;
  bar->setSpacing(VelkGlassTokens::Spacing::small);
  bar->addWidget(symbolLabel(QStringLiteral("doc.text.magnifyingglass"),
                             text("Rotating Runtime Logs", "Uygulama Çalışma Logları"), VelkGlassTokens::textPrimary()));
  bar->addStretch(1);
  // The segment order is a contract: a picked index selects from VelkLogLevels::allCases, and
  // updateFilterButtons casts the level back to an index. Segment 2, "WARN+", therefore has to
  // match allCases[2] and the enum value 2. Change the three together.
  m_filter = new VelkSegmentedPicker(
      {text("All", "Tümü"), QStringLiteral("INFO+"), QStringLiteral("WARN+"), QStringLiteral("ERROR")});
  m_filter->setFixedWidth(230);
  connect(m_filter, &VelkSegmentedPicker::activated, m_state,
          [this](int index) { m_state->setSelectedMinLevel(VelkLogLevels::allCases[index]); });
  bar->addWidget(m_filter);
  // The change signal is not connected yet at this point, so the picker takes its starting segment
  // from the state here.
  updateFilterButtons();

  // This button has an icon but no title, so the tooltip text doubles as the name read out by
  // assistive tools.
  m_refresh = new VelkGlassLabelButton(QStringLiteral("arrow.clockwise"), QString());
  m_refresh->setToolTip(text("Refresh logs", "Logları yenile"));
  m_refresh->setAccessibleName(m_refresh->toolTip());
  m_copy = new VelkGlassLabelButton(QStringLiteral("doc.on.doc"), text("Copy", "Kopyala"));
  m_folder = new VelkGlassLabelButton(QStringLiteral("folder"), text("Folder", "Klasör"));
  m_clear = new VelkGlassLabelButton(QStringLiteral("trash"), text("Clear", "Temizle"));
  // The actions go on a row of their own: with the filter beside the title, one row would not
  // fit the sheet's minimum width in every language.
  auto *actions = new QHBoxLayout;
  actions->setSpacing(VelkGlassTokens::Spacing::small);
  actions->addStretch(1);
  for (VelkGlassLabelButton *button : {m_refresh, m_copy, m_folder, m_clear}) {
    button->setTitleFont(styleFont(TextStyle::caption));
    button->setPadding(QMarginsF(VelkGlassTokens::Spacing::small, VelkGlassTokens::Spacing::xxSmall,
                                 VelkGlassTokens::Spacing::small, VelkGlassTokens::Spacing::xxSmall));
    actions->addWidget(button);
  }
  // Refresh reloads only the log entries; the release history is read again on the next show
  // event.
  connect(m_refresh, &QAbstractButton::clicked, m_state, &VelkVersionLogsViewState::refresh);
  connect(m_copy, &QAbstractButton::clicked, m_state, &VelkVersionLogsViewState::copy);
  connect(m_folder, &QAbstractButton::clicked, m_state, &VelkVersionLogsViewState::revealInFileManager);
  connect(m_clear, &QAbstractButton::clicked, m_state, &VelkVersionLogsViewState::clear);
  column->addLayout(bar);
  column->addLayout(actions);

  m_entryList = new QVBoxLayout;
  m_entryList->setSpacing(VelkGlassTokens::Spacing::xxSmall);
  column->addLayout(m_entryList);
  return card;
}

// Lays out one record as three fixed columns for time, level and category, 66 + 42 + 82 = 190
// pixels, and a message that takes the remaining width. The fixed widths keep the columns aligned
// from row to row, as each row has its own layout.
QWidget *VelkVersionAndLogsView::logRow(const VelkLogEntry &entry) {
  QColor fill = VelkGlassTokens::surface1();
  // Scales the alpha the token already has instead of replacing it: 0.8 would become 0.52.
  fill.setAlphaF(fill.alphaF() * 0.65f);
  auto *row = new VelkRoundedPanel(VelkGlassTokens::Radius::chip, fill);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(VelkGlassTokens::Spacing::xSmall, VelkGlassTokens::Spacing::tiny, VelkGlassTokens::Spacing::xSmall,
                             VelkGlassTokens::Spacing::tiny);
  layout->setSpacing(VelkGlassTokens::Spacing::small);
  layout->setAlignment(Qt::AlignTop);
  // A positive width makes a fixed column with no stretch; zero marks the stretching one. Top
  // alignment is set on both the text and the layout item, so the short cells stay level with the
  // first line of a wrapped message. AlignLeading follows the layout direction, which puts the
  // text on the right in right-to-left languages.
  const auto cell = [layout](QLabel *text, int width) {
    text->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    if (width > 0) {
      text->setFixedWidth(width);
    }
    layout->addWidget(text, width > 0 ? 0 : 1, Qt::AlignTop);
  };
  cell(label(VelkVersionLogsViewState::timeOfDay(entry.timestamp), styleFont(TextStyle::mono10), VelkGlassTokens::textMuted()),
       66);
  cell(label(VelkLogLevels::label(entry.level), styleFont(TextStyle::mono95Bold), levelColor(entry.level)), 42);
  QColor category = m_palette.accentColor();
  category.setAlphaF(0.9f);
  cell(label(QLatin1Char('[') + entry.category + QLatin1Char(']'), styleFont(TextStyle::mono10), category), 82);
  QLabel *message = label(entry.message, styleFont(TextStyle::body11), VelkGlassTokens::textPrimary());
  message->setWordWrap(true);
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  cell(message, 0);
  return row;
}

// Rebuilds the whole list from the state. The layout is cleared first, or each reload would append
// the records again below the old ones, so no pointer to a release block should be kept across a
// reload.
void VelkVersionAndLogsView::rebuildReleases() {
  clearLayout(m_releaseList);
  if (m_state->releases().isEmpty()) {
    m_releaseList->addWidget(
        label(text("No release log records found for this build.", "Bu derleme için sürüm geçmişi kaydı bulunamadı."),
              styleFont(TextStyle::caption), VelkGlassTokens::textSecondary()));
    return;
  }
  for (const VelkReleaseLogRecord &record : m_state->releases()) {
    m_releaseList->addWidget(releaseBlock(record));
  }
}

// Runs after each show, refresh, clear and filter choice, and recreates every row. The state asks
// the logger for at most 120 entries, which bounds the work. A text selection in a message is lost
// with its row.
void VelkVersionAndLogsView::rebuildEntries() {
  clearLayout(m_entryList);
  if (m_state->entries().isEmpty()) {
    QLabel *empty = label(text("No runtime log entries match the filter yet.", "Filtreye uyan çalışma logu henüz yok."),
                          styleFont(TextStyle::caption), VelkGlassTokens::textSecondary());
    empty->setContentsMargins(VelkGlassTokens::Spacing::none, VelkGlassTokens::Spacing::small, VelkGlassTokens::Spacing::none,
                              VelkGlassTokens::Spacing::small);
    m_entryList->addWidget(empty);
    return;
  }
  for (const VelkLogEntry &entry : m_state->entries()) {
    m_entryList->addWidget(logRow(entry));
  }
}

// Also runs when the level changes through the state rather than by a click. A click cannot loop
// through here, because the state signals only when the level really differs.
void VelkVersionAndLogsView::updateFilterButtons() { m_filter->setCurrentIndex(static_cast<int>(m_state->selectedMinLevel())); }

// The state never sets its copied flag back, so the label stays "Copied" until a new view with a
// new state is built.
void VelkVersionAndLogsView::updateCopyButton() {
  m_copy->setText(m_state->copiedToast() ? text("Copied", "Kopyalandı") : text("Copy", "Kopyala"));
  // The two labels differ in width, so the layout has to ask for the size hint again.
  m_copy->updateGeometry();
}
