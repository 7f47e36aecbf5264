// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFSettingsSheetView.h"

#include "app/sheets/SettingsSheetUIState.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/studio/UDFStudioDesktop.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/feedback/VelkFeedbackButton.h"
#include "kit/foundation/VelkAppVersion.h"
#include "kit/identity/VelkAppIdentity.h"
#include "kit/ui/brand/VelkBrandMark.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"
#include "kit/ui/language/VelkLanguagePicker.h"
#include "kit/versionlogs/VelkVersionAndLogsView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
using UDFSheetParts::systemFont;
using UDFSheetParts::textLabel;

// Builds the settings sheet as a header over two stacked pages, preferences and version logs, and
// keeps it in step with the state and the view model. The widgets are made once with empty texts;
// applyLanguage then fills them in and does so again at each language change. Clicks go to the
// state, and the view redraws from the signals for the selected tab, the language and the
// settings. The tab picker and the log view are the exceptions: they are thrown away and made
// again, as their texts are settled when they are built.
constexpr int kBrandMarkSide = 24;
constexpr int kTabPickerWidth = 260;
constexpr int kHeadingSymbolSide = 14;
constexpr qreal kExamplesGroundOpacity = 0.28;

// The card starts without content: callers fill it through layout(), where the gap between rows is
// also set.
VelkGlassCard *card(QWidget *parent, int spacing) {
  auto *glass = new VelkGlassCard(Spacing::xLarge, VelkGlassTokens::Radius::sheet, nullptr, parent);
  glass->layout()->setSpacing(spacing);
  return glass;
}

// Returns the label it was given, so that a call can wrap the making of the label in one
// expression.
QLabel *wrapping(QLabel *label) {
  label->setWordWrap(true);
  return label;
}

}

// The state is held by reference and not owned, and the view model is reached through it, so both
// have to outlive the sheet.
UDFSettingsSheetView::UDFSettingsSheetView(SettingsSheetUIState &state, VelkProductPalette palette, QColor accent,
                                           QWidget *parent)
    : UDFSheetFrame(palette, parent), m_state(state), m_viewModel(state.viewModel()), m_palette(palette),
      m_accent(std::move(accent)) {
  setMinimumSize(kMinimumSize);
  addHeader(headerRow());
  QVBoxLayout *layout = column();
  m_pages = new QStackedWidget(this);
  // Page 0 is the preferences and page 1 the logs; showSelectedTab switches by these numbers, so
  // the order of the two addWidget calls matters.
  m_pages->addWidget(preferencesPage());
  // Only an empty holder for now. The log view is put into it when its tab is chosen.
  m_logsPage = new QWidget(m_pages);
  auto *logsLayout = new QVBoxLayout(m_logsPage);
  logsLayout->setContentsMargins(0, 0, 0, 0);
  m_pages->addWidget(m_logsPage);
  layout->addWidget(m_pages, 1);

  connect(&m_state, &SettingsSheetUIState::selectedTabChanged, this, &UDFSettingsSheetView::showSelectedTab);
  connect(&m_viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFSettingsSheetView::applyLanguage);
  connect(&m_viewModel, &UDFStudioViewModel::settingsChanged, this, &UDFSettingsSheetView::showSettings);
  // These three calls draw the first state, and their order counts: applyLanguage makes the tab
  // picker, which showSelectedTab then uses.
  applyLanguage();
  showSettings();
  showSelectedTab();
}

QString UDFSettingsSheetView::title(const UDFStudioTexts &texts) {
  return QStringLiteral("VelkUDF · ") + texts.t(QStringLiteral("Settings & Logs"), QStringLiteral("Ayarlar & Loglar"));
}

// Asks the view model for the language at each call, so the same line gives the new wording after
// a change.
QString UDFSettingsSheetView::text(const QString &en, const QString &tr) const {
  return velkText(en, tr, m_viewModel.language());
}

QWidget *UDFSettingsSheetView::headerRow() {
  auto *row = new QWidget(this);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(Spacing::xxLarge, Spacing::xxLarge, Spacing::xxLarge, Spacing::xxLarge);
  layout->setSpacing(Spacing::medium);
  layout->addWidget(
      new VelkBrandMark(kBrandMarkSide, VelkBrandMarkStyle::app(VelkAppIdentity(VelkAppIdentity::velkUDF).id()), row));
  m_title = textLabel(QString(), systemFont(TypeSize::title3Emphasis, QFont::Bold), VelkGlassTokens::textPrimary(), row);
  layout->addWidget(m_title);
  layout->addStretch(1);
  // The tab picker goes here; its titles are fixed when it is made, so each language makes
  // its own (applyLanguage).
  m_header = layout;
  // Has to be in the row before the picker is made, because rebuildTabPicker finds its place by
  // looking for this button.
  m_close = UDFSheetParts::closeButton(m_viewModel.texts(), row);
  connect(m_close, &QToolButton::clicked, &m_state, &SettingsSheetUIState::close);
  layout->addWidget(m_close);
  return row;
}

void UDFSettingsSheetView::rebuildTabPicker() {
  // Noted before the old picker is deleted, so that a language change does not take the keyboard
  // focus away from someone using the tabs.
  const bool hadFocus = m_tabs != nullptr && m_tabs->hasFocus();
  delete m_tabs;
  m_tabs = new VelkSegmentedPicker({text(QStringLiteral("Preferences"), QStringLiteral("Tercihler")),
                                    text(QStringLiteral("Version & Logs"), QStringLiteral("Sürüm & Loglar"))},
                                   m_title->parentWidget());
  m_tabs->setFixedWidth(kTabPickerWidth);
  // The index is set before activated is connected, so setting up the picker cannot reach the
  // state.
  m_tabs->setCurrentIndex(m_state.selectedTab() == SettingsSheetUIState::preferences ? 0 : 1);
  // The picker answers the arrow keys, so the tabs can be reached without a mouse.
  m_tabs->setFocusPolicy(Qt::StrongFocus);
  m_tabs->installEventFilter(this);
  // The picker's index goes to setSelectedTab unchanged, so the state's tab values have to follow
  // the order of the two titles above.
  connect(m_tabs, &VelkSegmentedPicker::activated, &m_state, &SettingsSheetUIState::setSelectedTab);
  // Places the picker just before the close button. The row holds the mark at 0, the title at 1,
  // the stretch at 2 and the button at 3, so the picker goes in at 3 and the button moves to 4;
  // deleting the old picker brings the button back to 3 for the next round.
  m_header->insertWidget(m_header->indexOf(m_close), m_tabs);
  // A child made under a parent that is already on screen starts out hidden. It is shown here so
  // that setFocus below acts on a visible widget.
  m_tabs->show();
  if (hadFocus) {
    m_tabs->setFocus();
  }
}

// Left always means the preferences and Right the logs, whichever tab is open, so there is no
// wrapping round at the ends. Returning true keeps the key from the picker; its highlight follows
// when the state's signal leads to showSelectedTab. Other keys go on as usual.
bool UDFSettingsSheetView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_tabs && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
      const int chosen = key == Qt::Key_Left ? SettingsSheetUIState::preferences : SettingsSheetUIState::versionAndLogs;
      m_state.setSelectedTab(chosen);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QWidget *UDFSettingsSheetView::preferencesPage() {
  auto *column = new QWidget;
  auto *layout = new QVBoxLayout(column);
  layout->setContentsMargins(Spacing::xxLarge, Spacing::xxLarge, Spacing::xxLarge, Spacing::xxLarge);
  layout->setSpacing(Spacing::xLarge);
  layout->addWidget(languageCard());
  layout->addWidget(associationCard());
  layout->addWidget(commandLineCard());
  layout->addStretch(1);
  QScrollArea *scroll = UDFSheetParts::scrollingColumn(column);
  // A bar that is always there keeps the cards at one width, so their wrapped texts do not break
  // differently when the height of the content changes.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return scroll;
}

// Returns the label and not the row around it, because applyLanguage needs the label later.
// Callers reach the row through parentWidget() and must add that to the card; adding the label
// alone would pull it out of its row and leave the symbol behind.
QLabel *UDFSettingsSheetView::cardHeading(const QString &symbol) {
  // Not yet parented: the caller puts the row into its card.
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(Spacing::xSmall);
  layout->addWidget(UDFSheetParts::symbol(symbol, m_accent, kHeadingSymbolSide, row));
  auto *heading = textLabel(QString(), systemFont(TypeSize::headline, QFont::Bold), m_accent, row);
  layout->addWidget(heading, 1);
  return heading;
}

QWidget *UDFSettingsSheetView::languageCard() {
  auto *glass = card(this, Spacing::medium);
  m_languageHeading = cardHeading(QStringLiteral("globe"));
  glass->layout()->addWidget(m_languageHeading->parentWidget());

  auto *languageRow = new QHBoxLayout;
  m_languageLabel = textLabel(QString(), systemFont(TypeSize::control), VelkGlassTokens::textSecondary(), glass);
  languageRow->addWidget(m_languageLabel);
  languageRow->addStretch(1);
  // A choice goes only to the state. The sheet's own texts change when languageChanged comes back
  // and runs applyLanguage.
  m_languagePicker = new VelkLanguagePicker(
      QString(), m_viewModel.language(), false, [this](VelkLanguage language) { m_state.chooseLanguage(language); }, glass);
  m_languageLabel->setBuddy(m_languagePicker);
  languageRow->addWidget(m_languagePicker);
  // QLayout itself has no addLayout, so the cast is needed; it holds only while the card's layout
  // is a QVBoxLayout.
  static_cast<QVBoxLayout *>(glass->layout())->addLayout(languageRow);

  m_warn = UDFSheetParts::toggle(glass);
  // Uses clicked and not toggled: clicked reports the user's action and stays silent on
  // setChecked, so showSettings can set the boxes without the values being saved again. The same
  // goes for the inspector box below.
  connect(m_warn, &QCheckBox::clicked, &m_state, &SettingsSheetUIState::setWarnBeforeOverwritingSigned);
  glass->layout()->addWidget(m_warn);
  m_inspector = UDFSheetParts::toggle(glass);
  connect(m_inspector, &QCheckBox::clicked, &m_state, &SettingsSheetUIState::setShowInspectorByDefault);
  glass->layout()->addWidget(m_inspector);
  return glass;
}

QWidget *UDFSettingsSheetView::associationCard() {
  auto *glass = card(this, Spacing::medium);
  m_associationHeading = cardHeading(QStringLiteral("doc.badge.gearshape.fill"));
  glass->layout()->addWidget(m_associationHeading->parentWidget());
  m_associationText = wrapping(textLabel(QString(), systemFont(TypeSize::body), VelkGlassTokens::textSecondary(), glass));
  glass->layout()->addWidget(m_associationText);
  m_register = new VelkGlassLabelButton(QStringLiteral("checkmark.seal"), QString(), glass);
  m_register->setButtonStyle(VelkPrimaryButtonStyle{});
  m_register->setFocusPolicy(Qt::StrongFocus);
  connect(m_register, &VelkGlassLabelButton::clicked, &m_state, &SettingsSheetUIState::registerAsDefaultApp);
  glass->layout()->addWidget(m_register);
  // Keeps the button at its own width at the left instead of stretching across the card. It
  // follows addWidget because a layout can align only a widget it already holds.
  glass->layout()->setAlignment(m_register, Qt::AlignLeft);
  return glass;
}

QWidget *UDFSettingsSheetView::commandLineCard() {
  auto *glass = card(this, Spacing::small);
  m_commandLineHeading = cardHeading(QStringLiteral("terminal.fill"));
  glass->layout()->addWidget(m_commandLineHeading->parentWidget());
  m_commandLineText = wrapping(textLabel(QString(), systemFont(TypeSize::body), VelkGlassTokens::textSecondary(), glass));
  glass->layout()->addWidget(m_commandLineText);
  // Commands read the same in either language, so this text is set once here and applyLanguage
  // leaves it alone.
  m_examples = textLabel(SettingsSheetUIState::commandLineExamples().join(QLatin1Char('\n')),
                         UDFSheetParts::monoFont(TypeSize::small), VelkGlassTokens::textPrimary(), glass);
  m_examples->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Follows setTextInteractionFlags, which sets a focus policy of its own on the label; in the
  // other order the Tab key would not reach the examples.
  m_examples->setFocusPolicy(Qt::StrongFocus);
  m_examples->setContentsMargins(Spacing::medium, Spacing::medium, Spacing::medium, Spacing::medium);
  m_examples->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_examples->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The ground is black at an alpha of 255 × 0.28 = 71.4, rounded to 71, so the card shows
  // through.
  m_examples->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                                .arg(VelkGlassTokens::styleSheetColor(QColor(0, 0, 0, qRound(255 * kExamplesGroundOpacity))))
                                .arg(VelkGlassTokens::Radius::control));
  glass->layout()->addWidget(m_examples);
  return glass;
}

// Needs every labelled widget to exist already, so the constructor calls it only after both pages
// are built.
void UDFSettingsSheetView::applyLanguage() {
  m_title->setText(title(m_viewModel.texts()));
  rebuildTabPicker();
  m_close->setAccessibleName(text(QStringLiteral("Close"), QStringLiteral("Kapat")));
  // Taken from the accessible name, so the tooltip and what a screen reader says stay the same.
  m_close->setToolTip(m_close->accessibleName());

  m_languageHeading->setText(text(QStringLiteral("Language & Interface"), QStringLiteral("Dil ve Arayüz")));
  m_languageLabel->setText(text(QStringLiteral("Application Language"), QStringLiteral("Uygulama Dili")));
  // Keeps the picker right when the language was changed from somewhere other than this sheet.
  m_languagePicker->setLanguage(m_viewModel.language());
  m_warn->setText(text(QStringLiteral("Warn before overwriting electronically signed .udf files"),
                       QStringLiteral("Elektronik imzalı .udf dosyasının üzerine yazmadan önce uyar")));
  m_inspector->setText(
      text(QStringLiteral("Show Inspector sidebar by default"), QStringLiteral("Denetçi panelini varsayılan olarak göster")));

  m_associationHeading->setText(
      text(QStringLiteral("Linux .udf File Association"), QStringLiteral("Linux .udf Dosya İlişkilendirmesi")));
  m_associationText->setText(
      text(QStringLiteral("Register VelkUDF as the default application so double-clicking any .udf file in the file manager "
                          "opens directly in VelkUDF. You can also right-click any .udf in the file manager → Open With → "
                          "Set as default: VelkUDF."),
           QStringLiteral("Dosya yöneticisinde .udf dosyalarına çift tıkladığınızda doğrudan VelkUDF ile açılması için "
                          "varsayılan uygulama kaydını yenileyin. Dilerseniz dosya yöneticisinde herhangi bir .udf dosyasına "
                          "sağ tıklayıp Birlikte Aç → Varsayılan uygulama: VelkUDF yapabilirsiniz.")));
  m_register->setText(
      text(QStringLiteral("Register VelkUDF for .udf Files"), QStringLiteral(".udf Dosyaları İçin Varsayılan Olarak Kaydet")));

  m_commandLineHeading->setText(
      text(QStringLiteral("Companion CLI Tool (velkudf)"), QStringLiteral("Komut Satırı Aracı (velkudf)")));
  m_commandLineText->setText(
      text(QStringLiteral(
               "Inspect, verify e-signatures, extract text, or batch convert .udf files from Terminal without opening the GUI:"),
           QStringLiteral("GUI açmadan Terminal üzerinden .udf dosyalarını inceleyin, e-imza doğrulayın veya topluca PDF/DOCX'e "
                          "dönüştürün:")));
  // A log view keeps the language it was built with, so it is replaced through showSelectedTab
  // instead of being given new texts.
  if (m_versionAndLogs != nullptr) {
    showSelectedTab();
  }
}

// Runs at the start and on every settingsChanged, so the boxes show the view model's settings even
// when something else changed them.
void UDFSettingsSheetView::showSettings() {
  const UDFAppSettings &settings = m_viewModel.settings();
  m_warn->setChecked(settings.confirmBeforeSavingSignedUDF);
  m_inspector->setChecked(settings.showInspectorByDefault);
}

void UDFSettingsSheetView::showSelectedTab() {
  const bool preferences = m_state.selectedTab() == SettingsSheetUIState::preferences;
  // Needed for changes that did not start in the picker, such as an arrow key caught by
  // eventFilter.
  m_tabs->setCurrentIndex(preferences ? 0 : 1);
  // The old view goes whichever tab is chosen, so at most one exists, and none stays behind the
  // preferences.
  delete m_versionAndLogs;
  if (preferences) {
    m_pages->setCurrentIndex(0);
    return;
  }
  // Built afresh each time, so it reads the release log and the runtime log anew and speaks
  // the current language.
  m_versionAndLogs = new VelkVersionAndLogsView(
      QStringLiteral("VelkUDF"), VelkAppVersion::current(QStringLiteral("1.0.0"), QStringLiteral("100")), m_viewModel.logger(),
      m_palette, m_viewModel.language(), defaultReleaseRecords(), {}, m_logsPage);
  // The studio's desktop says so in a toast when no browser answers.
  UDFStudioDesktop &desktop = m_viewModel.desktop();
  // The capture refers to the desktop object itself and not to the local name, so it stays valid
  // after this method returns, for as long as the desktop lives.
  m_versionAndLogs->feedbackButton()->setPageOpener([&desktop](const QUrl &page) { desktop.openInBrowser(page); });
  // The view is put in place before the page is turned, so the empty holder is not what comes into
  // sight.
  m_logsPage->layout()->addWidget(m_versionAndLogs);
  m_pages->setCurrentIndex(1);
}
