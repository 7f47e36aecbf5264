// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFSignDocumentSheetView.h"

#include "app/sheets/SignSheetUIState.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/sheets/UDFSigningIdentityRow.h"
#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkProductPalette.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
using UDFSheetParts::systemFont;
using UDFSheetParts::textLabel;

// Builds the sheet once, then keeps it in step with a state object that outlives no signal handler
// here: widgets are made with empty text, applyLanguage fills them, and the show methods copy the
// state into them. User actions go the other way, straight from the buttons, the pass phrase field
// and the mode picker into the state. The state's change signals then bring the result back
// through the show methods, which read the state afresh. The mode picker and the identity rows are
// the parts that are deleted and made again during the sheet's life.
constexpr int kTitleSymbolSide = 18;
constexpr int kSmallSymbolSide = 14;
constexpr QSize kIndicatorSize{36, 6};
// Alpha of the danger colour behind the error message; the text over it is drawn in the primary
// text colour, not in the danger colour.
constexpr qreal kBannerTintOpacity = 0.16;

// Makes the glass panel that groups a section's rows. Callers reach its layout through layout(),
// and may change the spacing set here, as certificateSection does.
VelkGlassCard *card(QWidget *parent) {
  auto *glass = new VelkGlassCard(Spacing::large, VelkGlassTokens::Radius::card, nullptr, parent);
  glass->layout()->setSpacing(Spacing::small);
  return glass;
}

// With minimum and maximum both 0, QProgressBar shows a moving busy bar instead of a percentage.
// No value is ever set, so callers only show or hide it.
QProgressBar *busyIndicator(QWidget *parent) {
  auto *bar = new QProgressBar(parent);
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedSize(kIndicatorSize);
  return bar;
}

}

// Keeps a reference to the state and to the texts it hands out, so both must outlive the sheet.
// The order matters: the sections are built first, since applyLanguage writes to their labels
// without null checks.
UDFSignDocumentSheetView::UDFSignDocumentSheetView(SignSheetUIState &state, QColor accent, QWidget *parent)
    : UDFSheetFrame(VelkProductPalette::deepIndigo, parent), m_state(state), m_texts(state.texts()), m_accent(std::move(accent)) {
  setMinimumSize(kMinimumSize);
  addHeader(headerRow());
  // The inherited column() has to be called here, before the local variable of the same name hides
  // it.
  QVBoxLayout *layout = column();

  // Made without a parent, like the sections and the banner; the layouts and the scroll area below
  // adopt them.
  auto *column = new QWidget;
  m_column = new QVBoxLayout(column);
  m_column->setContentsMargins(Spacing::xxLarge, Spacing::xLarge, Spacing::xxLarge, Spacing::xLarge);
  m_column->setSpacing(Spacing::large);
  // Only the chosen mode's section is shown, so the banner follows right below it.
  m_smartCardSection = smartCardSection();
  m_certificateSection = certificateSection();
  m_column->addWidget(m_smartCardSection);
  m_column->addWidget(m_certificateSection);
  m_column->addWidget(errorBannerRow());
  // Takes up the spare height at the bottom, so that a short section stays at the top instead of
  // being stretched.
  m_column->addStretch(1);
  // The stretch factor gives the extra height to the scroll area; the header and the footer stay
  // in place while the middle scrolls.
  layout->addWidget(UDFSheetParts::scrollingColumn(column, this), 1);
  layout->addWidget(UDFSheetParts::divider(this));
  layout->addWidget(footerRow());

  // The connected show methods take no arguments and read what they need from the state, so a
  // signal may come late or twice without leaving old values on the sheet.
  connect(&m_state, &SignSheetUIState::environmentChanged, this, &UDFSignDocumentSheetView::showEnvironment);
  connect(&m_state, &SignSheetUIState::selectionChanged, this, &UDFSignDocumentSheetView::showSelection);
  connect(&m_state, &SignSheetUIState::modeChanged, this, &UDFSignDocumentSheetView::showMode);
  connect(&m_state, &SignSheetUIState::certificateChanged, this, &UDFSignDocumentSheetView::showCertificate);
  connect(&m_state, &SignSheetUIState::passPhraseChanged, this, &UDFSignDocumentSheetView::showPassPhrase);
  connect(&m_state, &SignSheetUIState::signingChanged, this, &UDFSignDocumentSheetView::showSigning);
  connect(&m_state, &SignSheetUIState::errorChanged, this, &UDFSignDocumentSheetView::showError);
  connect(&m_texts, &UDFStudioTexts::languageChanged, this, &UDFSignDocumentSheetView::applyLanguage);
  // Must come before showMode, which uses the picker that applyLanguage creates through
  // rebuildModePicker. It also runs showEnvironment, showCertificate and showSigning, so only the
  // three parts without translated text of their own are left to fill below.
  applyLanguage();
  showMode();
  showPassPhrase();
  showError();
}

// Static and dependent on the texts alone, so the title can be had without building a sheet;
// applyLanguage uses it for the header.
QString UDFSignDocumentSheetView::title(const UDFStudioTexts &texts) {
  return texts.t(QStringLiteral("Electronically Sign UYAP .udf (sign.sgn)"),
                 QStringLiteral("UYAP .udf Belgesini Elektronik İmzala (sign.sgn)"));
}

QString UDFSignDocumentSheetView::text(const QString &en, const QString &tr) const { return m_texts.t(en, tr); }

// Leaves the title and the document line empty and keeps both labels in members, because
// applyLanguage sets them again at each change of language.
QWidget *UDFSignDocumentSheetView::headerRow() {
  auto *row = new QWidget(this);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(Spacing::xxLarge, Spacing::xLarge, Spacing::xxLarge, Spacing::xLarge);
  layout->setSpacing(Spacing::medium);
  layout->addWidget(UDFSheetParts::symbol(QStringLiteral("signature"), m_accent, kTitleSymbolSide, row));
  auto *titles = new QVBoxLayout;
  titles->setSpacing(Spacing::hairline);
  m_title = textLabel(QString(), systemFont(TypeSize::title3, QFont::Bold), VelkGlassTokens::textPrimary(), row);
  titles->addWidget(m_title);
  m_documentLine = textLabel(QString(), systemFont(TypeSize::small), VelkGlassTokens::textSecondary(), row);
  titles->addWidget(m_documentLine);
  layout->addLayout(titles, 1);
  m_close = UDFSheetParts::closeButton(m_texts, row);
  connect(m_close, &QToolButton::clicked, &m_state, &SignSheetUIState::close);
  layout->addWidget(m_close);
  return row;
}

// Stacks two cards: the hardware found by the scan, and the identities to choose from. Nothing is
// read from the state here; showEnvironment decides which lines are visible and rebuildIdentities
// adds the rows.
QWidget *UDFSignDocumentSheetView::smartCardSection() {
  auto *section = new QWidget;
  auto *layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(Spacing::medium);

  auto *hardware = card(section);
  auto *hardwareHeader = new QHBoxLayout;
  hardwareHeader->setSpacing(Spacing::xSmall);
  hardwareHeader->addWidget(
      UDFSheetParts::symbol(QStringLiteral("cpu"), VelkGlassTokens::textPrimary(), kSmallSymbolSide, hardware));
  m_hardwareTitle = textLabel(QString(), systemFont(TypeSize::callout, QFont::DemiBold), VelkGlassTokens::textPrimary(),
                              hardware);
  hardwareHeader->addWidget(m_hardwareTitle, 1);
  m_refresh = new VelkGlassLabelButton(QStringLiteral("arrow.clockwise"), QString(), hardware);
  m_refresh->setFocusPolicy(Qt::StrongFocus);
  // The state is the connection's context object, so the connection ends with it; the captured
  // sheet stays valid because the button that sends the signal is the sheet's own descendant.
  connect(m_refresh, &VelkGlassLabelButton::clicked, &m_state, [this] { m_state.loadEnvironment(); });
  hardwareHeader->addWidget(m_refresh);
  // QLayout has no addLayout, hence the cast. It is unchecked and relies on the card's layout
  // being a QVBoxLayout, here and at the other two places that nest a layout in a card.
  static_cast<QVBoxLayout *>(hardware->layout())->addLayout(hardwareHeader);
  // The indicator and its line sit in a widget of their own, so that showEnvironment can hide both
  // with one call.
  m_scanningRow = new QWidget(hardware);
  auto *scanning = new QHBoxLayout(m_scanningRow);
  scanning->setContentsMargins(0, 0, 0, 0);
  scanning->setSpacing(Spacing::small);
  scanning->addWidget(busyIndicator(m_scanningRow));
  m_scanningLine = textLabel(QString(), systemFont(TypeSize::small), VelkGlassTokens::textSecondary(), m_scanningRow);
  scanning->addWidget(m_scanningLine, 1);
  hardware->layout()->addWidget(m_scanningRow);
  // Walks over the addresses of the members, so that each new label is stored in its own pointer;
  // the readers come above the drivers.
  for (QLabel **line : {&m_readers, &m_drivers}) {
    *line = textLabel(QString(), systemFont(TypeSize::small), VelkGlassTokens::textSecondary(), hardware);
    (*line)->setWordWrap(true);
    hardware->layout()->addWidget(*line);
  }
  layout->addWidget(hardware);

  auto *identities = card(section);
  m_identitiesTitle = textLabel(QString(), systemFont(TypeSize::callout, QFont::DemiBold), VelkGlassTokens::textPrimary(),
                                identities);
  identities->layout()->addWidget(m_identitiesTitle);
  // An empty layout that holds the place for the rows between the card's title and the text for an
  // empty list. rebuildIdentities fills it later.
  m_identityList = new QVBoxLayout;
  m_identityList->setSpacing(Spacing::xSmall);
  static_cast<QVBoxLayout *>(identities->layout())->addLayout(m_identityList);
  m_noIdentity = textLabel(QString(), systemFont(TypeSize::small), VelkGlassTokens::textSecondary(), identities);
  m_noIdentity->setWordWrap(true);
  identities->layout()->addWidget(m_noIdentity);
  m_withheld = textLabel(QString(), systemFont(TypeSize::small), VelkGlassTokens::warning(), identities);
  m_withheld->setWordWrap(true);
  identities->layout()->addWidget(m_withheld);
  layout->addWidget(identities);
  return section;
}

// Builds the file section: the chosen file's name beside its button, and the pass phrase field
// below. The name label shows what showCertificate takes from the state; the button only asks the
// state to choose a file.
QWidget *UDFSignDocumentSheetView::certificateSection() {
  auto *section = new QWidget;
  auto *layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *glass = card(section);
  glass->layout()->setSpacing(Spacing::medium);
  m_certificateTitle = textLabel(QString(), systemFont(TypeSize::callout, QFont::DemiBold), VelkGlassTokens::textPrimary(),
                                 glass);
  glass->layout()->addWidget(m_certificateTitle);
  auto *fileRow = new QHBoxLayout;
  m_certificateName = textLabel(QString(), UDFSheetParts::monoFont(TypeSize::small), VelkGlassTokens::textSecondary(), glass);
  m_certificateName->setMinimumWidth(0);
  fileRow->addWidget(m_certificateName, 1);
  m_chooseFile = new VelkGlassButton(QString(), VelkGlassButtonStyle{false}, glass);
  connect(m_chooseFile, &VelkGlassButton::clicked, &m_state, [this] { m_state.chooseCertificateFile(); });
  fileRow->addWidget(m_chooseFile);
  static_cast<QVBoxLayout *>(glass->layout())->addLayout(fileRow);
  m_passPhrase = new QLineEdit(glass);
  // Never shown, never copied, never offered to an input method's memory.
  m_passPhrase->setEchoMode(QLineEdit::Password);
  m_passPhrase->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  m_passPhrase->setContextMenuPolicy(Qt::NoContextMenu);
  m_passPhrase->setDragEnabled(false);
  // The styling call comes before the event filter is installed, and the filter compares against
  // m_passPhrase, so the member must be set by then.
  velkGlassInputField(m_passPhrase, VelkGlassTokens::Radius::control, Spacing::medium, Spacing::xSmall);
  // Return in the field presses nothing.
  m_passPhrase->installEventFilter(this);
  // textEdited is sent for the user's typing only, not for setText. That keeps showPassPhrase,
  // which calls setText, from sending the value back to the state.
  connect(m_passPhrase, &QLineEdit::textEdited, &m_state, &SignSheetUIState::setPassPhrase);
  glass->layout()->addWidget(m_passPhrase);
  layout->addWidget(glass);
  return section;
}

// The banner is built once and stays in the column; showError fills it and switches its
// visibility.
QWidget *UDFSignDocumentSheetView::errorBannerRow() {
  m_errorBanner = new QWidget;
  // The style sheet below selects by this name, so the tint and the rounded corners apply to the
  // banner alone and are not inherited by the symbol and the label inside it.
  m_errorBanner->setObjectName(QStringLiteral("signErrorBanner"));
  // Asks Qt to paint the style sheet's background on what is otherwise a bare widget.
  m_errorBanner->setAttribute(Qt::WA_StyledBackground);
  QColor tint = VelkGlassTokens::danger();
  tint.setAlphaF(kBannerTintOpacity);
  m_errorBanner->setStyleSheet(QStringLiteral("#signErrorBanner { background: %1; border-radius: %2px; }")
                                   .arg(VelkGlassTokens::styleSheetColor(tint))
                                   .arg(VelkGlassTokens::Radius::card));
  auto *layout = new QHBoxLayout(m_errorBanner);
  layout->setContentsMargins(Spacing::medium, Spacing::small, Spacing::medium, Spacing::small);
  layout->setSpacing(Spacing::small);
  // Aligned to the top, so that the symbol stays beside the first line when a long message wraps.
  layout->addWidget(UDFSheetParts::symbol(QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::danger(),
                                          kSmallSymbolSide, m_errorBanner),
                    0, Qt::AlignTop);
  m_errorText = textLabel(QString(), systemFont(TypeSize::small), VelkGlassTokens::textPrimary(), m_errorBanner);
  m_errorText->setWordWrap(true);
  m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(m_errorText, 1);
  return m_errorBanner;
}

// The line on the left takes the spare width, which keeps the buttons together on the right, with
// the busy bar between Cancel and Sign. showSigning controls the bar and the Sign button.
QWidget *UDFSignDocumentSheetView::footerRow() {
  auto *row = new QWidget(this);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(Spacing::xxLarge, Spacing::medium, Spacing::xxLarge, Spacing::medium);
  layout->setSpacing(Spacing::medium);
  m_footerLine = textLabel(QString(), systemFont(TypeSize::caption), VelkGlassTokens::textSecondary(), row);
  m_footerLine->setWordWrap(true);
  layout->addWidget(m_footerLine, 1);
  m_cancel = new VelkGlassButton(QString(), VelkGlassButtonStyle{false}, row);
  connect(m_cancel, &VelkGlassButton::clicked, &m_state, &SignSheetUIState::close);
  layout->addWidget(m_cancel);
  // Outside the scroll area, so the progress stays in view wherever the column is scrolled to.
  m_signingIndicator = busyIndicator(row);
  layout->addWidget(m_signingIndicator);
  m_sign = new VelkGlassLabelButton(QStringLiteral("checkmark.seal.fill"), QString(), row);
  m_sign->setButtonStyle(VelkPrimaryButtonStyle{});
  m_sign->setFocusPolicy(Qt::StrongFocus);
  connect(m_sign, &VelkGlassLabelButton::clicked, &m_state, [this] { m_state.performSign(); });
  layout->addWidget(m_sign);
  return row;
}

// Sees the key presses of the pass phrase field and the mode picker before they do; returning true
// ends the event there. Other keys and events pass on, so typing and Tab work as usual.
bool UDFSignDocumentSheetView::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == m_passPhrase && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      return true;
    }
    if (watched == m_modes && (key == Qt::Key_Left || key == Qt::Key_Right)) {
      // Left selects the smart card and Right the file, whatever is current, so there is no
      // wrapping round: a second Right asks for the file mode again.
      m_state.setMode(key == Qt::Key_Left ? SignSheetUIState::smartCard : SignSheetUIState::certificateFile);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Replaces the picker with a new one, because its captions are given to the constructor. The place
// in the column, the focus, the event filter, the connection and the tab order all belong to the
// old object and have to be set up again here.
void UDFSignDocumentSheetView::rebuildModePicker() {
  // Focus and position must be read before the delete, which takes the picker out of both. On the
  // first call there is no picker yet, and the new one goes to index 0, above the sections.
  const bool hadFocus = m_modes != nullptr && m_modes->hasFocus();
  const int at = m_modes != nullptr ? m_column->indexOf(m_modes) : 0;
  delete m_modes;
  m_modes = new VelkSegmentedPicker(
      {text(QStringLiteral("Smart Card (PKCS#11)"), QStringLiteral("Akıllı Kart (PKCS#11)")),
       text(QStringLiteral("PKCS#12 File (.p12 / .pfx)"), QStringLiteral("Sertifika Dosyası (.p12 / .pfx)"))},
      m_smartCardSection->parentWidget());
  // Segment 0 is the smart card and segment 1 the file; the captions above must keep that order.
  m_modes->setCurrentIndex(m_state.mode() == SignSheetUIState::smartCard ? 0 : 1);
  // The arrow keys switch the modes, so the picker works without a mouse.
  m_modes->setFocusPolicy(Qt::StrongFocus);
  m_modes->installEventFilter(this);
  // The picker's value goes to setMode with no mapping in between, so the order of the segments
  // and the state's mode values have to agree.
  connect(m_modes, &VelkSegmentedPicker::activated, &m_state, &SignSheetUIState::setMode);
  m_column->insertWidget(at, m_modes);
  // A child made after its parent has been shown starts hidden, and a hidden widget cannot take
  // the focus that is given back below.
  m_modes->show();
  if (hadFocus) {
    m_modes->setFocus();
  }
  // A new widget joins the end of the tab chain; this puts it in front of Refresh, from which
  // rebuildIdentities leads on to the rows.
  setTabOrder(m_modes, m_refresh);
}

// Runs once from the constructor and again at each change of language. Fixed captions are set
// directly; lines that mix captions with state are left to the show methods called at the end. A
// new translated text has to be set here or in one of them, or it keeps the old language.
void UDFSignDocumentSheetView::applyLanguage() {
  m_title->setText(title(m_texts));
  m_documentLine->setText(UDFSheetParts::documentLine(m_texts, m_state.document()));
  m_close->setAccessibleName(text(QStringLiteral("Close"), QStringLiteral("Kapat")));
  m_close->setToolTip(m_close->accessibleName());
  rebuildModePicker();
  m_hardwareTitle->setText(
      text(QStringLiteral("Hardware & Turkish PKCS#11 Drivers"), QStringLiteral("Akıllı Kart Okuyucu & E-İmza Sürücüleri")));
  m_refresh->setText(text(QStringLiteral("Refresh"), QStringLiteral("Yenile")));
  m_scanningLine->setText(text(QStringLiteral("Scanning smart card slots & PKCS#11 tokens…"),
                               QStringLiteral("Akıllı kart yuvaları ve PKCS#11 belirteçleri taranıyor…")));
  m_identitiesTitle->setText(
      text(QStringLiteral("Available Signing Identities"), QStringLiteral("Kullanılabilir İmza Sertifikaları")));
  m_noIdentity->setText(text(
      QStringLiteral("No signing identity found on a smart card (PKCS#11). Plug in your USB e-imza token (with its AKIS/SafeNet "
                     "PKCS#11 driver installed) or switch to the PKCS#12 (.p12/.pfx) tab."),
      QStringLiteral("Akıllı kart (PKCS#11) üzerinde imzalama kimliği bulunamadı. USB e-imza token'ınızı takıp Yenile'ye basın "
                     "veya '.p12 / .pfx' sekmesini kullanın.")));
  m_certificateTitle->setText(text(QStringLiteral("Sign Using PKCS#12 (.p12 / .pfx) Certificate"),
                                   QStringLiteral("PKCS#12 (.p12 / .pfx) Sertifikası ile İmzala")));
  m_chooseFile->setText(text(QStringLiteral("Choose .p12 / .pfx…"), QStringLiteral(".p12 / .pfx Seç…")));
  m_passPhrase->setPlaceholderText(text(QStringLiteral("Certificate PIN / Password (never saved)"),
                                        QStringLiteral("Sertifika Parolası / PIN (asla kaydedilmez)")));
  // A placeholder disappears once something is typed, so assistive tools get the same words as the
  // field's name.
  m_passPhrase->setAccessibleName(m_passPhrase->placeholderText());
  m_footerLine->setText(
      text(QStringLiteral("Generates detached DER PKCS#7/CMS sign.sgn over content.xml & saves as a signed copy."),
           QStringLiteral("content.xml üzerinde ayrık DER PKCS#7/CMS sign.sgn üretir ve imzalı kopya olarak kaydeder.")));
  m_cancel->setText(text(QStringLiteral("Cancel"), QStringLiteral("Vazgeç")));
  // These three compose translated text from the state, so they have to run again even though the
  // state itself did not change.
  showEnvironment();
  showCertificate();
  showSigning();
}

// Shows the scan's progress or its result, not both. While scanning, an earlier report may still
// be there: its lines are rewritten but stay hidden until the scan ends.
void UDFSignDocumentSheetView::showEnvironment() {
  m_scanningRow->setVisible(m_state.isScanning());
  const auto &report = m_state.environment();
  const bool showLines = !m_state.isScanning() && report.has_value();
  m_readers->setVisible(showLines);
  m_drivers->setVisible(showLines);
  if (report) {
    // An empty list gets words of its own, so that the line does not end at the colon. Two readers
    // A and B give "A, B".
    const QString readers = report->connectedSmartCardSlots.isEmpty()
                                ? text(QStringLiteral("None connected"), QStringLiteral("Bağlı USB okuyucu algılanmadı"))
                                : report->connectedSmartCardSlots.join(QStringLiteral(", "));
    QStringList driverNames;
    for (const UDFPKCS11Driver &driver : report->detectedPKCS11Drivers) {
      driverNames << driver.name;
    }
    const QString drivers = driverNames.isEmpty() ? text(QStringLiteral("None detected (AKIS/SafeNet/OpenSC)"),
                                                         QStringLiteral("Bulunamadı (AKİS / SafeNet / OpenSC)"))
                                                  : driverNames.join(QStringLiteral(", "));
    m_readers->setText(text(QStringLiteral("Smart Card Readers"), QStringLiteral("Akıllı Kart Okuyucuları")) +
                       QStringLiteral(": ") + readers);
    m_drivers->setText(text(QStringLiteral("Installed PKCS#11 Modules"), QStringLiteral("Kurulu PKCS#11 E-İmza Sürücüleri")) +
                       QStringLiteral(": ") + drivers);
  }
  rebuildIdentities();
  // Scanning can change what the state allows, so the buttons are read again as well.
  showSigning();
}

// Brings the rows in line with the report and leaves them alone when the identities are equal and
// in the same order. A repeated scan or a change of language then does not destroy the row that
// has the focus.
void UDFSignDocumentSheetView::rebuildIdentities() {
  const auto &report = m_state.environment();
  const QList<UDFSigningIdentitySummary> identities = report ? report->keychainIdentities : QList<UDFSigningIdentitySummary>{};
  // Unequal sizes stop the loop before it starts, which keeps m_rows[i] in range: with three
  // identities and two rows nothing is compared and the rows are rebuilt.
  bool same = identities.size() == m_rows.size();
  for (qsizetype i = 0; same && i < identities.size(); ++i) {
    same = m_rows[i]->identity() == identities[i];
  }
  if (!same) {
    // Deleting a row also takes it out of its parent and the layout. The list is cleared straight
    // after, before anything can read the dead pointers.
    qDeleteAll(m_rows);
    m_rows.clear();
    QWidget *list = m_noIdentity->parentWidget();
    // The tab chain starts at Refresh and each row is hooked behind the one before it, so Tab
    // follows the order on screen.
    QWidget *previous = m_refresh;
    for (const UDFSigningIdentitySummary &identity : identities) {
      auto *row = new UDFSigningIdentityRow(identity, m_accent, list);
      // The id is captured by value, because the loop's reference points into a local list that is
      // gone when the click comes.
      connect(row, &UDFSigningIdentityRow::clicked, &m_state, [this, id = identity.id] { m_state.selectIdentity(id); });
      m_identityList->addWidget(row);
      row->show();
      setTabOrder(previous, row);
      previous = row;
      m_rows << row;
    }
  }
  m_noIdentity->setVisible(identities.isEmpty());
  // The explanation is worked out only when no identity is offered; otherwise the text is cleared
  // and its label hidden.
  const QString withheld = identities.isEmpty() ? withheldExplanation() : QString();
  m_withheld->setText(withheld);
  m_withheld->setVisible(!withheld.isEmpty());
  // New rows start unselected, so the state's selection has to be applied to them.
  showSelection();
}

// Gives one line for each withheld entry of the report, or an empty string without a report or
// entries, which makes rebuildIdentities hide the label. An entry with label X and count 2 begins
// “X” holds 2 certificate(s).
QString UDFSignDocumentSheetView::withheldExplanation() const {
  const auto &report = m_state.environment();
  if (!report) {
    return {};
  }
  QStringList lines;
  for (const UDFWithheldCertificates &withheld : report->withheldCertificates) {
    const QString label = QStringLiteral("“") + withheld.tokenLabel + QStringLiteral("”");
    const QString count = QString::number(withheld.count);
    lines << text(
        label + QStringLiteral(" holds ") + count +
            QStringLiteral(" certificate(s) of a certification authority (CA) without a public key beside them. They are not "
                           "offered: the token shows its private keys only after the PIN is entered, and a CA certificate "
                           "without a key in sight is taken for a chain certificate."),
        label + QStringLiteral(" üzerinde yanında açık anahtar bulunmayan ") + count +
            QStringLiteral(" sertifika hizmet sağlayıcı (CA) sertifikası var. Bunlar sunulmuyor: belirteç özel anahtarlarını "
                           "ancak PIN girildikten sonra gösteriyor ve anahtarı görünmeyen bir CA sertifikası zincir "
                           "sertifikası sayılıyor."));
  }
  return lines.join(QLatin1Char('\n'));
}

// Compares every row with the selected id, so the former row is switched off in the same pass. If
// no row has that id, none stays selected.
void UDFSignDocumentSheetView::showSelection() {
  for (UDFSigningIdentityRow *row : m_rows) {
    row->setSelected(row->identity().id == m_state.selectedIdentityID());
  }
}

// Hides the other section without clearing it, so what was entered there is still in place after
// switching back. The picker is set too, as the mode can change through the arrow keys.
void UDFSignDocumentSheetView::showMode() {
  const bool smartCard = m_state.mode() == SignSheetUIState::smartCard;
  m_smartCardSection->setVisible(smartCard);
  m_certificateSection->setVisible(!smartCard);
  m_modes->setCurrentIndex(m_state.mode() == SignSheetUIState::smartCard ? 0 : 1);
}

// Shows the file name without its folders: /home/a/key.p12 appears as key.p12.
void UDFSignDocumentSheetView::showCertificate() {
  const QString path = m_state.certificatePath();
  m_certificateName->setText(path.isEmpty()
                                 ? text(QStringLiteral("No certificate selected"), QStringLiteral("Sertifika seçilmedi"))
                                 : QFileInfo(path).fileName());
}

void UDFSignDocumentSheetView::showPassPhrase() {
  // setText moves the cursor to the end, so it is skipped when the field already holds the value.
  // Otherwise an edit in the middle of the text would lose its place when the state reports it
  // back.
  if (m_passPhrase->text() != m_state.passPhrase()) {
    m_passPhrase->setText(m_state.passPhrase());
  }
}

// The one place that enables or disables Sign and Refresh. A change in canSign() or canScan()
// therefore reaches the buttons only through signingChanged, environmentChanged or a change of
// language.
void UDFSignDocumentSheetView::showSigning() {
  const bool signing = m_state.isSigning();
  m_signingIndicator->setVisible(signing);
  m_sign->setText(signing ? text(QStringLiteral("Signing…"), QStringLiteral("İmzalanıyor…"))
                          : text(QStringLiteral("Sign & Save .udf…"), QStringLiteral("İmzala & Kaydet…")));
  m_sign->setEnabled(m_state.canSign());
  m_refresh->setEnabled(m_state.canScan());
}

// The message is shown as the state gives it. Without one the text is emptied as well, so the
// hidden label does not keep the last failure.
void UDFSignDocumentSheetView::showError() {
  const auto &message = m_state.errorMessage();
  m_errorBanner->setVisible(message.has_value());
  m_errorText->setText(message.value_or(QString()));
}
