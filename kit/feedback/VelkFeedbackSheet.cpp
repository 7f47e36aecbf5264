// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackSheet.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/emblems/VelkAppEmblem.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/glass/VelkKitTextStyles.h"
#include "kit/ui/glass/VelkRoundedPanel.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolButton>

using namespace VelkKitTextStyles;

namespace {

// Builds the feedback form and keeps it in step with a VelkFeedbackSheetState, which holds the
// entered values and takes the actions. Edits and clicks go to the state; its change signals come
// back to the update functions, which read the state afresh and refresh their part of the form.
// Composer and receipt card are two pages of one stacked layout, and updateReceipt() switches
// between them. The sections have to be built before the first updates run, because those updates
// use widgets the sections create.
QToolButton *symbolButton(const QString &symbol, const QColor &color, int side, QWidget *parent = nullptr) {
  auto *button = new QToolButton(parent);
  button->setIcon(QIcon(VelkSymbols::tinted(symbol, color, side, 2.0)));
  button->setIconSize(QSize(side, side));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  return button;
}

// Adds a column with its own spacing inside the card's layout and returns it for filling. The cast
// is unchecked: it holds only as long as VelkGlassCard uses a box layout, horizontal or vertical.
QVBoxLayout *cardColumn(VelkGlassCard *card, int spacing) {
  auto *column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  static_cast<QBoxLayout *>(card->layout())->addLayout(column);
  return column;
}

// A kind of feedback: its symbol and title on a rounded tile, outlined in the accent when chosen.
class KindCell final : public QAbstractButton {
public:
  KindCell(VelkFeedbackKind kind, VelkLanguage language, QColor accent, QWidget *parent)
      : QAbstractButton(parent), m_kind(kind), m_accent(std::move(accent)) {
    setText(kind.title(language));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Lets the grid squeeze a cell far below its size hint; paintEvent() then shortens the title
    // with an ellipsis.
    setMinimumWidth(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const QFontMetrics metrics(styleFont(TextStyle::caption));
    // Painting takes 34 pixels before the title and 10 after it, so 48 leaves 4 to spare for the
    // heavier weight of a chosen cell. A title 100 wide gives a cell 148 wide; a font 14 high
    // still gets the symbol's 16, so the cell is 32 high.
    return {metrics.horizontalAdvance(text()) + 48, std::max(metrics.height(), 16) + 16};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QColor outline = m_accent;
    outline.setAlphaF(0.85f);
    VelkGlassShapes::fillAndOutline(painter, rect(), VelkGlassTokens::Radius::card,
                                    isChecked() ? VelkGlassTokens::surface3() : VelkGlassTokens::surface1(),
                                    isChecked() ? outline : VelkGlassTokens::borderSubtle());
    const QColor symbolColor = isChecked() ? m_accent : VelkGlassTokens::textSecondary();
    // The symbol covers x from 10 to 26, which leaves a gap of 8 before the title at 34.
    painter.drawPixmap(QPointF(10, (height() - 16) / 2.0),
                       VelkSymbols::tinted(m_kind.symbolName(), symbolColor, 16, devicePixelRatioF()));
    QFont font = styleFont(TextStyle::caption);
    // The weight is set before the title is measured below, so the ellipsis is worked out for the
    // very font that is drawn.
    font.setWeight(isChecked() ? QFont::DemiBold : QFont::Medium);
    painter.setFont(font);
    painter.setPen(VelkGlassTokens::textBright());
    painter.drawText(QRectF(34, 0, width() - 44, height()), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, width() - 44));
  }

private:
  VelkFeedbackKind m_kind;
  QColor m_accent;
};

// The main action: a filled button in the palette's accent.
class ProminentButton final : public QAbstractButton {
public:
  ProminentButton(const QString &title, QColor accent, QWidget *parent = nullptr)
      : QAbstractButton(parent), m_accent(std::move(accent)) {
    setText(title);
    setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::callout, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  // Measured from the current text on each call, so a new title changes the wanted size. A text
  // 100 wide and 16 high asks for 128 by 30.
  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 28, metrics.height() + 14};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Set before any drawing, so fill and title fade together: 0.55 when disabled, 0.8 while
    // pressed.
    painter.setOpacity(isEnabled() ? (isDown() ? 0.8 : 1.0) : 0.55);
    VelkGlassShapes::fillAndOutline(painter, rect(), VelkGlassTokens::Radius::control, m_accent, QColor());
    painter.setPen(VelkGlassTokens::textBright());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
  }

private:
  QColor m_accent;
};

}

// Members are initialised in the order the class declares them. The state is given m_appName and
// m_version, not the parameters, which have been moved from by then; so both members must stay
// declared ahead of m_state. The state is a child of the sheet and is destroyed with it.
VelkFeedbackSheet::VelkFeedbackSheet(QString appName, VelkAppVersion version, VelkProductPalette palette, VelkLanguage language,
                                     std::optional<QString> baseURL, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), m_appName(std::move(appName)), m_version(std::move(version)), m_palette(palette), m_language(language),
      m_onClose(std::move(onClose)),
      m_state(new VelkFeedbackSheetState(m_appName, m_version, language, std::move(baseURL), this)) {
  // The file panel sits behind a callable member, so pickScreenshotsFromDisk() needs to know only
  // that an owner goes in and a list of paths comes back.
  chooseFiles = [](QWidget *owner, std::function<void(QStringList)> done) {
    // A window-modal panel opened without a local event loop; the state sees only the result.
    auto *panel = new QFileDialog(owner, QString(), QString(), QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif)"));
    // The panel deletes itself once it is closed, so no pointer to it is kept.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::ExistingFiles);
    panel->setWindowModality(Qt::WindowModal);
    // A cancelled panel answers too, with an empty list, so the state hears the end of a choice
    // that brought no files.
    QObject::connect(panel, &QFileDialog::finished, panel, [panel, done = std::move(done)](int result) {
      done(result == QDialog::Accepted ? panel->selectedFiles() : QStringList());
    });
    panel->open();
  };
  setMinimumSize(minimumWidth, minimumHeight);
  setLayoutDirection(language.isRTL() ? Qt::RightToLeft : Qt::LeftToRight);

  auto *column = new QWidget;
  auto *columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(VelkGlassTokens::Spacing::section, VelkGlassTokens::Spacing::section,
                                   VelkGlassTokens::Spacing::section, VelkGlassTokens::Spacing::section);
  columnLayout->setSpacing(VelkGlassTokens::Spacing::xxLarge);
  columnLayout->addWidget(headerRow());
  auto *modes = new QWidget;
  m_modes = new QStackedLayout(modes);
  // The order of these two calls sets the page numbers that updateReceipt() relies on: 0 for the
  // composer, 1 for the receipt.
  m_modes->addWidget(composer());
  m_modes->addWidget(receiptCard());
  columnLayout->addWidget(modes);
  // Takes up the spare height, so the cards stay at the top of a tall window instead of spreading
  // out.
  columnLayout->addStretch(1);

  fillWithScrollingColumn(this, column);

  connect(m_state, &VelkFeedbackSheetState::kindChanged, this, &VelkFeedbackSheet::updateKinds);
  connect(m_state, &VelkFeedbackSheetState::isSubmittingChanged, this, &VelkFeedbackSheet::updateSending);
  connect(m_state, &VelkFeedbackSheetState::errorMessageChanged, this, &VelkFeedbackSheet::updateError);
  connect(m_state, &VelkFeedbackSheetState::statusHintChanged, this, &VelkFeedbackSheet::updateHint);
  connect(m_state, &VelkFeedbackSheetState::screenshotsChanged, this, &VelkFeedbackSheet::rebuildTiles);
  connect(m_state, &VelkFeedbackSheetState::receiptChanged, this, &VelkFeedbackSheet::updateReceipt);
  // The signals report changes only, so each part is brought to the state's starting values by
  // hand. Without these calls the error panel, for one, would show up empty until the first
  // change.
  updateKinds();
  updateSending();
  updateError();
  updateHint();
  rebuildTiles();
  updateReceipt();
}

// Picks the sheet's language for a fixed pair of texts. The literals are read as UTF-8, which the
// Turkish letters need; sentences with a value inside are put together by their callers and go to
// velkText() directly.
QString VelkFeedbackSheet::text(const char *en, const char *tr) const {
  return velkText(QString::fromUtf8(en), QString::fromUtf8(tr), m_language);
}

void VelkFeedbackSheet::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGroundBackground::paint(painter, rect(), m_palette);
}

// Builds the emblem, the two heading lines and, when there is a close handler, the close button.
QWidget *VelkFeedbackSheet::headerRow() {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(VelkGlassTokens::Spacing::large);
  // A name that matches no known app falls back to the running application's identity; when that
  // is missing as well, the emblem is left out and the titles move to the edge.
  const auto app = VelkAppIdentity::resolve(m_appName) ? VelkAppIdentity::resolve(m_appName) : VelkAppIdentity::current();
  if (app) {
    layout->addWidget(new VelkAppEmblem(*app, 28, false), 0, Qt::AlignTop);
  }
  auto *titles = new QVBoxLayout;
  titles->setSpacing(VelkGlassTokens::Spacing::xxSmall);
  QLabel *title = label(
      text("We continuously improve our programs by listening to you", "Sizi dinleyerek programlarımızı sürekli geliştiriyoruz"),
      styleFont(TextStyle::title16Bold), VelkGlassTokens::textBright());
  title->setWordWrap(true);
  // The app name comes mid-sentence in English and first in Turkish, so each language is joined on
  // its own.
  const QString subtitleText = velkText(
      QStringLiteral("Spotted a bug in ") + m_appName +
          QStringLiteral(", have a feature wish, or a new app idea? Share your email and an optional screenshot."),
      m_appName + QStringLiteral(" içinde bir hata mı gördünüz, özellik öneriniz ya da yeni bir program fikriniz mi var? "
                                 "E-postanız ve ekran görüntüsüyle bize yazın."),
      m_language);
  QLabel *subtitle = label(subtitleText, styleFont(TextStyle::caption), VelkGlassTokens::textSecondary());
  subtitle->setWordWrap(true);
  titles->addWidget(title);
  titles->addWidget(subtitle);
  layout->addLayout(titles, 1);
  // Without a handler there is neither a close button nor an Escape shortcut, and m_close is not
  // assigned here.
  if (m_onClose) {
    m_close = symbolButton(QStringLiteral("xmark.circle.fill"), VelkGlassTokens::textSecondary(), 18);
    m_close->setAccessibleName(velkText(QStringLiteral("Close"), QStringLiteral("Kapat"), m_language));
    connect(m_close, &QAbstractButton::clicked, this, [this] { m_onClose(); });
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    // Escape works while the sheet or any field in it has the focus, and leaves the rest of a
    // surrounding window alone.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { m_onClose(); });
    layout->addWidget(m_close, 0, Qt::AlignTop);
  }
  return row;
}

// Stacks the sections of the form; the order of the calls is their order on screen. Each builder
// also stores the widgets that the update functions use later, and the layout takes over ownership
// of what the builders return.
QWidget *VelkFeedbackSheet::composer() {
  auto *composer = new QWidget;
  auto *layout = new QVBoxLayout(composer);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(VelkGlassTokens::Spacing::xLarge);
  layout->addWidget(kindCard());
  layout->addWidget(fieldsCard());
  layout->addWidget(screenshotCard());
  layout->addWidget(errorLine());
  layout->addWidget(footer());
  return composer;
}

// Lays the kinds out in a grid two wide. The cells are checkable but in no exclusive group: a
// click only tells the state, and updateKinds() then sets the marks from it.
QWidget *VelkFeedbackSheet::kindCard() {
  auto *card = new VelkGlassCard(VelkGlassTokens::Spacing::xLarge, VelkGlassTokens::Radius::sheet);
  QVBoxLayout *column = cardColumn(card, 10);
  QLabel *heading = label(text("What is this about?", "Konu türü"), styleFont(TextStyle::captionSemibold),
                          VelkGlassTokens::textSecondary());
  column->addWidget(heading);
  auto *grid = new QGridLayout;
  grid->setVerticalSpacing(8);
  const auto &kinds = VelkFeedbackKind::allCases();
  for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
    auto *cell = new KindCell(kinds[i], m_language, m_palette.accentColor(), card);
    connect(cell, &QAbstractButton::clicked, m_state, [this, kind = kinds[i]] { m_state->setKind(kind); });
    // Two to a row: index 2 goes to row 1, column 0, and index 3 to row 1, column 1.
    grid->addWidget(cell, i / 2, i % 2);
    // Must be filled in the order of allCases(), since updateKinds() pairs button and kind by
    // index.
    m_kindButtons.append(cell);
  }
  column->addLayout(grid);
  return card;
}

// Builds the text fields and passes their contents on as they change. The flow is one way, from
// field to state; the one place that writes to the fields from outside is updateReceipt(), which
// empties two of them.
QWidget *VelkFeedbackSheet::fieldsCard() {
  auto *card = new VelkGlassCard(VelkGlassTokens::Spacing::xLarge, VelkGlassTokens::Radius::sheet);
  QVBoxLayout *column = cardColumn(card, 12);
  // Puts a caption above its control. The returned layout has no parent until the caller adds it
  // to another layout.
  const auto group = [](QLabel *caption, QWidget *control) {
    auto *box = new QVBoxLayout;
    box->setSpacing(VelkGlassTokens::Spacing::xxSmall);
    box->addWidget(caption);
    box->addWidget(control);
    return box;
  };
  const auto caption = [this](const char *en, const char *tr) {
    return label(text(en, tr), styleFont(TextStyle::captionSemibold), VelkGlassTokens::textSecondary());
  };
  const auto field = [](const QString &placeholder) {
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    velkGlassInputField(edit, 8, 10, 6);
    return edit;
  };
  m_email = field(text("you@example.com", "siz@ornek.com.tr"));
  m_name = field(text("Optional", "Opsiyonel"));
  m_subject = field(text("Summarize in one line…", "Konuyu tek cümlede özetleyin…"));
  m_details = new QPlainTextEdit;
  m_details->setMinimumHeight(105);
  m_details->setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::headline, QFont::Normal));
  // The colours are written into the style text once, when the card is built.
  m_details->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; "
                                          "border-radius: 10px; padding: 6px; }")
                               .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::surface1()),
                                    VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary()),
                                    VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderSubtle())));
  // Every edit is stored at once, so submitting has nothing to collect from the widgets. With the
  // state as context object, the connections end when it is destroyed.
  connect(m_email, &QLineEdit::textChanged, m_state, [this](const QString &value) { m_state->email = value; });
  connect(m_name, &QLineEdit::textChanged, m_state, [this](const QString &value) { m_state->senderName = value; });
  connect(m_subject, &QLineEdit::textChanged, m_state, [this](const QString &value) { m_state->subject = value; });
  // This signal carries no text, unlike that of the line edits, so the whole document is read
  // again on each change.
  connect(m_details, &QPlainTextEdit::textChanged, m_state, [this] { m_state->message = m_details->toPlainText(); });

  auto *people = new QHBoxLayout;
  people->setSpacing(VelkGlassTokens::Spacing::medium);
  people->addLayout(group(caption("Your Email *", "E-posta Adresiniz *"), m_email));
  people->addLayout(group(caption("Name (optional)", "Adınız (opsiyonel)"), m_name));
  column->addLayout(people);
  column->addLayout(group(caption("Short Title *", "Kısa Başlık *"), m_subject));
  column->addLayout(group(caption("Details *", "Detaylar / Fikriniz *"), m_details));
  return card;
}

// Builds the paste and choose buttons, the hint line and an empty strip for the tiles. Hint and
// strip get their contents from updateHint() and rebuildTiles().
QWidget *VelkFeedbackSheet::screenshotCard() {
  auto *card = new VelkGlassCard(VelkGlassTokens::Spacing::xLarge, VelkGlassTokens::Radius::sheet);
  QVBoxLayout *column = cardColumn(card, 10);
  auto *heading = new QHBoxLayout;
  // The 5 is written into both texts and does not follow VelkFeedbackService::maxScreenshots; a
  // new limit has to be entered here too.
  QWidget *title = symbolLabel(QStringLiteral("photo.on.rectangle.angled"),
                               text("Screenshots (optional, up to 5)", "Ekran Görüntüleri (opsiyonel, en fazla 5)"),
                               VelkGlassTokens::textBright(), true);
  heading->addWidget(title, 1);
  auto *paste = new VelkGlassLabelButton(QStringLiteral("doc.on.clipboard"), text("Paste Clipboard", "Panodan Yapıştır"));
  auto *choose = new VelkGlassLabelButton(QStringLiteral("plus.circle"), text("Choose Image…", "Görsel Seç…"));
  for (VelkGlassLabelButton *button : {paste, choose}) {
    button->setTitleFont(styleFont(TextStyle::caption));
    button->setPadding(QMarginsF(VelkGlassTokens::Spacing::small, VelkGlassTokens::Spacing::xxSmall,
                                 VelkGlassTokens::Spacing::small, VelkGlassTokens::Spacing::xxSmall));
    heading->addWidget(button);
  }
  m_paste = paste;
  connect(paste, &QAbstractButton::clicked, m_state, &VelkFeedbackSheetState::pasteFromClipboard);
  connect(choose, &QAbstractButton::clicked, this, &VelkFeedbackSheet::pickScreenshotsFromDisk);
  column->addLayout(heading);
  m_hint = label(QString(), styleFont(TextStyle::caption2), VelkGlassTokens::textSecondary());
  m_hint->setWordWrap(true);
  column->addWidget(m_hint);
  // The strip itself stays for the sheet's lifetime; rebuildTiles() replaces only what is in its
  // layout.
  m_tileStrip = new QWidget;
  auto *strip = new QHBoxLayout(m_tileStrip);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(VelkGlassTokens::Spacing::medium);
  column->addWidget(m_tileStrip);
  return card;
}

// Builds one tile: the cropped thumbnail, the size and a remove button. When the state has no
// thumbnail to give, the picture is left out and the rest still appears, so the screenshot can be
// removed all the same.
QWidget *VelkFeedbackSheet::tile(const VelkFeedbackScreenshot &screenshot) {
  auto *tile = new VelkRoundedPanel(VelkGlassTokens::Radius::card, VelkGlassTokens::surface1());
  tile->setFixedWidth(124);
  auto *layout = new QVBoxLayout(tile);
  layout->setContentsMargins(VelkGlassTokens::Spacing::xSmall, VelkGlassTokens::Spacing::xSmall, VelkGlassTokens::Spacing::xSmall,
                             VelkGlassTokens::Spacing::xSmall);
  layout->setSpacing(VelkGlassTokens::Spacing::xxSmall);
  const QImage picture = m_state->thumbnail(screenshot);
  if (!picture.isNull()) {
    // The pixmap has 224 by 136 real pixels, but with a ratio of 2 it is painted and laid out as
    // 112 by 68, which keeps it sharp on dense displays.
    QPixmap framed(QSize(112, 68) * 2);
    framed.setDevicePixelRatio(2);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, 112, 68), VelkGlassTokens::Radius::control, VelkGlassTokens::Radius::control);
    painter.setClipPath(clip);
    // Scales the picture until it covers the frame, keeping its proportions, then centres it so
    // that the clip cuts the overhang evenly. A picture of 400 by 100 becomes 272 by 68 and starts
    // at x = -80, losing 80 on each side.
    const QSizeF filled = QSizeF(picture.size()).scaled(QSizeF(112, 68), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(QPointF((112 - filled.width()) / 2, (68 - filled.height()) / 2), filled), picture);
    // The painter has to let go of the pixmap before the label takes it.
    painter.end();
    auto *thumb = new QLabel;
    thumb->setPixmap(framed);
    layout->addWidget(thumb);
  }
  auto *row = new QHBoxLayout;
  row->setSpacing(VelkGlassTokens::Spacing::xxSmall);
  row->addWidget(label(screenshot.formattedSize(), styleFont(TextStyle::caption2Mono), VelkGlassTokens::textMuted()));
  row->addStretch(1);
  QToolButton *remove = symbolButton(QStringLiteral("xmark.circle.fill"), VelkGlassTokens::danger(), 12);
  // The tile shows no file name; here it tells the otherwise identical remove buttons apart for
  // assistive technology.
  remove->setAccessibleName(screenshot.filename);
  // Captures the id by value, because the screenshot reference need not outlive this call, while
  // the click comes later.
  connect(remove, &QAbstractButton::clicked, m_state, [this, id = screenshot.id] { m_state->removeScreenshot(id); });
  row->addWidget(remove);
  layout->addLayout(row);
  return tile;
}

// Builds the tinted error panel with an empty text. updateError() fills it and shows or hides the
// panel as a whole, symbol included.
QWidget *VelkFeedbackSheet::errorLine() {
  QColor fill = VelkGlassTokens::danger();
  fill.setAlphaF(0.22f);
  m_error = new VelkRoundedPanel(VelkGlassTokens::Radius::card, fill);
  auto *layout = new QHBoxLayout(m_error);
  layout->setContentsMargins(VelkGlassTokens::Spacing::medium, VelkGlassTokens::Spacing::medium, VelkGlassTokens::Spacing::medium,
                             VelkGlassTokens::Spacing::medium);
  layout->setSpacing(VelkGlassTokens::Spacing::small);
  auto *symbol = new QLabel;
  symbol->setPixmap(VelkSymbols::tinted(QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::warning(), 14, 2.0));
  layout->addWidget(symbol);
  m_errorText = label(QString(), styleFont(TextStyle::caption), VelkGlassTokens::textBright());
  m_errorText->setWordWrap(true);
  layout->addWidget(m_errorText, 1);
  return m_error;
}

// Builds the bottom row: the browser button at one end, the app's name and version with the send
// button at the other, and a stretch between them.
QWidget *VelkFeedbackSheet::footer() {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(VelkGlassTokens::Spacing::medium);
  auto *web = new VelkGlassLabelButton(QStringLiteral("safari"), text("Open in Browser", "Tarayıcıda Aç"));
  web->setTitleFont(styleFont(TextStyle::caption));
  connect(web, &QAbstractButton::clicked, m_state, &VelkFeedbackSheetState::openInBrowser);
  layout->addWidget(web);
  layout->addStretch(1);
  layout->addWidget(
      label(m_appName + QLatin1Char(' ') + m_version.tag(), styleFont(TextStyle::caption2Mono), VelkGlassTokens::textMuted()));
  m_send = new ProminentButton(text("Send Feedback", "Geri Bildirimi Gönder"), m_palette.accentColor());
  connect(m_send, &QAbstractButton::clicked, m_state, &VelkFeedbackSheetState::submitFeedback);
  layout->addWidget(m_send);
  return row;
}

// Leaves the card empty and keeps only its column, because the contents depend on a receipt that
// does not exist yet; updateReceipt() builds them when one arrives.
QWidget *VelkFeedbackSheet::receiptCard() {
  auto *card = new VelkGlassCard(VelkGlassTokens::Spacing::section, VelkGlassTokens::Radius::sheet);
  m_receiptLayout = cardColumn(card, 12);
  return card;
}

void VelkFeedbackSheet::pickScreenshotsFromDisk() {
  // Comes before the panel is opened, so the state knows of the choice even if chooseFiles answers
  // before it returns.
  m_state->beginFileChoice();
  // The answer may come after the sheet is gone.
  chooseFiles(this, [state = QPointer<VelkFeedbackSheetState>(m_state)](const QStringList &chosen) {
    // The pointer turns null when the state is destroyed along with the sheet. An empty list is
    // passed on as well, since it marks a cancelled choice.
    if (state) {
      state->addScreenshotFiles(chosen);
    }
  });
}

// Marks the cell of the state's kind and clears the others. setChecked() does not emit clicked, so
// this cannot call setKind() again and start a loop.
void VelkFeedbackSheet::updateKinds() {
  const auto &kinds = VelkFeedbackKind::allCases();
  for (int i = 0; i < m_kindButtons.size(); ++i) {
    m_kindButtons[i]->setChecked(kinds[i] == m_state->kind());
  }
}

void VelkFeedbackSheet::updateSending() {
  // Disabled while a submission runs, so a second click cannot start another one.
  m_send->setEnabled(!m_state->isSubmitting());
  m_send->setText(m_state->isSubmitting() ? text("Sending…", "Gönderiliyor…") : text("Send Feedback", "Geri Bildirimi Gönder"));
  // The two titles differ in width and the fixed size policy holds the button to its size hint, so
  // the layout has to ask for that hint again.
  m_send->updateGeometry();
}

// Shows the panel only while there is a message; without one the text is emptied too, so no old
// message is left behind.
void VelkFeedbackSheet::updateError() {
  m_error->setVisible(m_state->errorMessage().has_value());
  m_errorText->setText(m_state->errorMessage().value_or(QString()));
}

void VelkFeedbackSheet::updateHint() {
  m_hint->setVisible(m_state->statusHint().has_value());
  m_hint->setText(m_state->statusHint().value_or(QString()));
}

// Throws the tiles away and builds them anew from the state's list, so additions and removals need
// no separate handling.
void VelkFeedbackSheet::rebuildTiles() {
  clearLayout(m_tileStrip->layout());
  for (const VelkFeedbackScreenshot &screenshot : m_state->screenshots()) {
    m_tileStrip->layout()->addWidget(tile(screenshot));
  }
  // Clearing the layout removed the old stretch too. Added after the tiles, it keeps them together
  // at the leading edge. The cast matches the QHBoxLayout made in screenshotCard(), as QLayout
  // itself has no addStretch().
  static_cast<QHBoxLayout *>(m_tileStrip->layout())->addStretch(1);
  // An empty strip is hidden so that it takes no room in the card.
  m_tileStrip->setVisible(!m_state->screenshots().isEmpty());
}

// Moves the sheet between its two pages. Without a receipt it returns to the composer; with one it
// rebuilds the receipt card from scratch and shows it, so a second submission does not add to the
// contents of the first.
void VelkFeedbackSheet::updateReceipt() {
  const std::optional<VelkFeedbackReceipt> &receipt = m_state->receipt();
  if (!receipt) {
    // An empty subject in the state means there is no note to keep, so the fields that do not
    // follow the state by themselves are emptied here. E-mail and name stay for the next note. On
    // the first call the fields are still empty and nothing changes.
    if (m_email != nullptr && m_state->subject.isEmpty()) {
      m_subject->clear();
      m_details->clear();
    }
    m_modes->setCurrentIndex(0);
    return;
  }
  clearLayout(m_receiptLayout);
  // The old button went with the cleared layout, and a new one is made only when there is a close
  // handler; the pointer must not keep the old address.
  m_done = nullptr;
  auto *top = new QHBoxLayout;
  top->setSpacing(VelkGlassTokens::Spacing::small);
  auto *seal = new QLabel;
  seal->setPixmap(VelkSymbols::tinted(QStringLiteral("checkmark.circle.fill"), VelkGlassTokens::success(), 22, 2.0));
  top->addWidget(seal);
  top->addWidget(label(text("Thank you for sharing!", "Zaman ayırıp yazdığınız için teşekkürler!"),
                       styleFont(TextStyle::headline), VelkGlassTokens::textBright()),
                 1);
  m_receiptLayout->addLayout(top);
  QLabel *message = label(receipt->message, styleFont(TextStyle::body11), VelkGlassTokens::textSecondary());
  message->setWordWrap(true);
  m_receiptLayout->addWidget(message);
  auto *chips = new QHBoxLayout;
  chips->setSpacing(VelkGlassTokens::Spacing::medium);
  auto *chip = new VelkRoundedPanel(VelkGlassTokens::Radius::control, VelkGlassTokens::surface2());
  auto *chipLayout = new QHBoxLayout(chip);
  chipLayout->setContentsMargins(VelkGlassTokens::Spacing::medium, VelkGlassTokens::Spacing::compact,
                                 VelkGlassTokens::Spacing::medium, VelkGlassTokens::Spacing::compact);
  chipLayout->addWidget(label(text("Reference", "Takip Kodu") + QStringLiteral(": ") + receipt->referenceCode,
                              styleFont(TextStyle::caption2MonoBold), VelkGlassTokens::textPrimary()));
  chips->addWidget(chip);
  // A receipt that counts no attachments gets no camera label instead of a zero.
  if (receipt->attachmentsCount >= 1) {
    chips->addWidget(label(QStringLiteral("📷 ") + QString::number(receipt->attachmentsCount), styleFont(TextStyle::caption),
                           VelkGlassTokens::textSecondary()));
  }
  chips->addStretch(1);
  m_receiptLayout->addLayout(chips);
  auto *actions = new QHBoxLayout;
  actions->setContentsMargins(VelkGlassTokens::Spacing::none, VelkGlassTokens::Spacing::xxSmall, VelkGlassTokens::Spacing::none,
                              VelkGlassTokens::Spacing::none);
  auto *another = new VelkGlassButton(text("Send Another Note", "Yeni Bildirim Gönder"), VelkGlassButtonStyle{false});
  // The way back to the composer runs through the state: once its receipt is gone, receiptChanged
  // leads to the branch at the top of this function.
  connect(another, &QAbstractButton::clicked, m_state, &VelkFeedbackSheetState::sendAnotherNote);
  m_another = another;
  actions->addWidget(another);
  actions->addStretch(1);
  if (m_onClose) {
    m_done = new ProminentButton(text("Done", "Tamam"), m_palette.accentColor());
    connect(m_done, &QAbstractButton::clicked, this, [this] { m_onClose(); });
    actions->addWidget(m_done);
  }
  m_receiptLayout->addLayout(actions);
  // Comes last, when the card's contents are complete.
  m_modes->setCurrentIndex(1);
}
