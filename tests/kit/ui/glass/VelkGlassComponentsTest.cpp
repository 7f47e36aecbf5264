// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/glass/VelkToastBanner.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Paints the widget over solid black without its window background. Places the widget leaves
// unpainted stay pure black, and translucent paint shows up as a lighter colour.
QImage renderOnBlack(QWidget &widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  widget.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

}

TEST(GlassButton_styles, primaryPressShrinksAndDims) {
  const VelkPrimaryButtonStyle style;
  const VelkButtonLook released = style.look(false);
  const VelkButtonLook pressed = style.look(true);
  EXPECT_DOUBLE_EQ(released.scale, 1.0);
  EXPECT_DOUBLE_EQ(pressed.scale, 0.98);
  // QColor keeps alpha as a 16-bit integer, so a value such as 0.96 comes back slightly rounded
  // and is compared with a tolerance.
  EXPECT_NEAR(released.fill.alphaF(), 0.96, 1e-3);
  EXPECT_NEAR(pressed.fill.alphaF(), 0.82, 1e-3);
  EXPECT_EQ(released.cornerRadius, 9);
  EXPECT_EQ(released.padding, QMarginsF(14, 7, 14, 7));
  EXPECT_NEAR(released.foreground.alphaF(), 0.9, 1e-3);
  // rgb() sets the alpha byte to full, so the mask keeps only the 24 colour bits. Zero then means
  // black, whatever the transparency checked above.
  EXPECT_EQ(released.foreground.rgb() & 0xFFFFFF, 0u);
  EXPECT_EQ(released.font.weight(), QFont::DemiBold);
  // An invalid colour is how a look says that it has no outline.
  EXPECT_FALSE(released.outline.isValid());
}

// Runs the same checks for the inactive and the active style. Activity chooses the fill and the
// outline, while pressing changes opacity alone, so an active button must not lose its colours
// while it is held down.
TEST(GlassButton_styles, glassPressOnlyFadesAndActiveKeepsItsColours) {
  for (bool active : {false, true}) {
    const VelkGlassButtonStyle style{active};
    const VelkButtonLook released = style.look(false);
    const VelkButtonLook pressed = style.look(true);
    EXPECT_EQ(released.fill, active ? VelkGlassTokens::surface3() : VelkGlassTokens::surface2());
    EXPECT_EQ(released.outline, active ? VelkGlassTokens::borderStrong() : VelkGlassTokens::borderSubtle());
    EXPECT_EQ(pressed.fill, released.fill);
    EXPECT_EQ(pressed.outline, released.outline);
    EXPECT_DOUBLE_EQ(pressed.opacity, 0.78);
    EXPECT_DOUBLE_EQ(released.opacity, 1.0);
    EXPECT_DOUBLE_EQ(pressed.scale, 1.0);
    EXPECT_EQ(released.cornerRadius, 8);
    EXPECT_EQ(released.padding, QMarginsF(11, 6, 11, 6));
    EXPECT_EQ(released.foreground, VelkGlassTokens::textPrimary());
  }
}

TEST(GlassButton_widget, glassPressShowsAtOnceAndPrimaryAnimatesBack) {
  VelkGlassButton glass(QStringLiteral("Open"), VelkGlassButtonStyle{true});
  glass.resize(glass.sizeHint());
  glass.show();
  QTest::mousePress(&glass, Qt::LeftButton, {}, glass.rect().center());
  // Read directly after the press, with no event loop in between, so an animated change would
  // still show the old opacity here.
  EXPECT_DOUBLE_EQ(glass.currentLook().opacity, 0.78);
  QTest::mouseRelease(&glass, Qt::LeftButton, {}, glass.rect().center());
  EXPECT_DOUBLE_EQ(glass.currentLook().opacity, 1.0);

  VelkGlassButton primary(QStringLiteral("Send"), VelkPrimaryButtonStyle{});
  primary.resize(primary.sizeHint());
  primary.show();
  // The animations' ends are awaited, not timed: a busy machine runs them late.
  const auto settlesAt = [&primary](qreal scale) {
    return QTest::qWaitFor([&] { return std::abs(primary.currentLook().scale - scale) < 1e-3; }, 5000);
  };
  QTest::mousePress(&primary, Qt::LeftButton, {}, primary.rect().center());
  EXPECT_TRUE(settlesAt(0.98));
  QTest::mouseRelease(&primary, Qt::LeftButton, {}, primary.rect().center());
  // Read before the event loop can move the animation on. The scale was 0.98 when the button was
  // released, so a value of 1.0 at this point would be a jump.
  EXPECT_LT(primary.currentLook().scale, 1.0) << "the release animates, it does not jump";
  EXPECT_TRUE(settlesAt(1.0));
}

TEST(GlassButton_widget, longTitleStaysOnOneLineAndClicks) {
  const QString title = QStringLiteral("A very long button title that cannot fit in a narrow button at all");
  for (const VelkGlassButton::Style &style :
       {VelkGlassButton::Style(VelkPrimaryButtonStyle{}), VelkGlassButton::Style(VelkGlassButtonStyle{false})}) {
    VelkGlassButton button(title, style);
    // The width is forced well below what the title needs, while the height stays the preferred
    // one. The click then shows that a shortened title leaves the button usable in both styles.
    button.resize(90, button.sizeHint().height());
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, &button, [&clicks] { ++clicks; });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.sizeHint().height(), button.minimumSizeHint().height()) << "one line whatever the width";
  }
}

// The ground is raised above the button on purpose, the worst case for input. The lookup has to
// see through it, both where a button lies beneath and where there is nothing.
TEST(GroundBackground_input, neverTakesAClick) {
  QWidget window;
  window.resize(200, 120);
  auto *button = new VelkGlassButton(QStringLiteral("Under"), VelkGlassButtonStyle{}, &window);
  button->setGeometry(20, 20, 120, 40);
  auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
  ground->setGeometry(window.rect());
  ground->raise();
  window.show();
  EXPECT_TRUE(ground->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The button covers x from 20 to 139 and y from 20 to 59, so (60, 40) falls on it. The next
  // point, (180, 100), is covered by the ground alone and has to give no child at all.
  EXPECT_EQ(window.childAt(QPoint(60, 40)), button);
  EXPECT_EQ(window.childAt(QPoint(180, 100)), nullptr);
}

TEST(GroundBackground_paint, runsFromTheTopLeftStopToTheBottomRightStop) {
  VelkGroundBackground ground(VelkProductPalette::deepIndigo);
  ground.resize(600, 400);
  const QImage image = renderOnBlack(ground);
  const VelkGroundStops stops = VelkProductPalette(VelkProductPalette::deepIndigo).groundStops();
  // The last pixel of a 600 by 400 image, where the gradient has all but reached its final stop.
  // The tolerance of 3 allows for the small distance left and for rounding.
  const QColor corner = image.pixelColor(599, 399);
  EXPECT_NEAR(corner.red(), stops.bottomRight.red(), 3);
  EXPECT_NEAR(corner.blue(), stops.bottomRight.blue(), 3);
  // Top left: the first stop, lightened by the soft white glow.
  EXPECT_GE(image.pixelColor(1, 1).blue(), stops.topLeft.blue());
}

// The padding is added on both sides of the content: 80 + 2 × 16 = 112 wide and 30 + 2 × 16 = 62
// high. With padding 0 the card's size hint is exactly the content's 80 by 30.
TEST(GlassCard_layout, paddingZeroHugsTheContent) {
  auto *content = new QLabel(QStringLiteral("content"));
  content->setFixedSize(80, 30);
  VelkGlassCard hugging(0, 12, content);
  EXPECT_EQ(hugging.sizeHint(), QSize(80, 30));
  auto *padded = new QLabel(QStringLiteral("content"));
  padded->setFixedSize(80, 30);
  VelkGlassCard card(16, 12, padded);
  EXPECT_EQ(card.sizeHint(), QSize(112, 62));
  card.resize(card.sizeHint());
  const QImage image = renderOnBlack(card);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << "the rounded corner leaves the ground";
  // The top edge is sampled at its middle, away from the rounded corners, where the outline has to
  // lighten the black.
  EXPECT_GT(image.pixelColor(card.width() / 2, 0).red(), 0) << "the outline";
}

TEST(ToastBanner_kinds, errorShowsTheWarningSymbolAndTextStaysVerbatim) {
  // Holds Markdown, an ampersand, a placeholder and HTML at once, so any formatting step on the
  // way to the label would alter the text.
  const QString message = QStringLiteral("**Saved** & kept: %1 <b>x</b>");
  const VelkToastBanner error(message, true);
  const VelkToastBanner done(message, false);
  EXPECT_EQ(error.symbolName(), QStringLiteral("exclamationmark.triangle.fill"));
  EXPECT_EQ(error.symbolColor().rgb() & 0xFFFFFF, 0xFFB84Du);
  EXPECT_EQ(done.symbolName(), QStringLiteral("checkmark.circle.fill"));
  EXPECT_EQ(done.symbolColor().rgb() & 0xFFFFFF, 0x3EE6A8u);
  EXPECT_EQ(error.message(), message);
  // The message is taken to be the last label child of the banner. The layout and dismiss tests
  // use the same lookup, so a label added after it would break all three.
  const auto *label = error.findChildren<QLabel *>().last();
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// However long a message, the toast stays narrower than the smallest window and shows every
// word, on as many lines as it takes; a short one stays a one-line capsule.
TEST(ToastBanner_layout, aLongMessageBreaksIntoLinesAShortOneStaysOnOne) {
  const QString sentence = QStringLiteral("Tablolar tablo olarak aktarılamadı; hücreleri ayrı paragraflar oldu. ");
  // Each case carries a name for the failure output and says whether more than one line is
  // expected. The second case has a line break of its own, while the third has none and must be
  // wrapped for its width alone.
  const struct {
    const char *what;
    QString message;
    bool multiLine;
  } cases[] = {
      {"short", QStringLiteral("Belge kaydedildi"), false},
      {"a heading and a list", QStringLiteral("dilekce.rtf UYAP UDF olarak içe aktarıldı; şu farklarla:\n• ") + sentence, true},
      {"one long line", sentence.repeated(5), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    VelkToastBanner banner(c.message, true);
    banner.adjustSize();
    const QLabel *text = banner.findChildren<QLabel *>().last();
    const int lineHeight = text->fontMetrics().lineSpacing();
    EXPECT_EQ(banner.isMultiLine(), c.multiLine);
    EXPECT_LT(banner.width(), 700);
    // Compares the two answers instead of only testing for tall labels, so a short message that
    // takes two lines fails as well. With a line spacing of 20, for example, the boundary is a
    // height of 40.
    EXPECT_EQ(text->height() >= 2 * lineHeight, c.multiLine) << text->height();
    // The label must be at least as high as its text needs at the width it was given, otherwise
    // the last lines would be cut off.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
  }
}

// The toast's ground is opaque: over a white page and over black it shows the same colour.
TEST(ToastBanner_ground, nothingShowsThroughIt) {
  for (const QColor &under : {QColor(Qt::white), QColor(Qt::black)}) {
    QWidget page;
    // Makes the page paint its palette's window colour, which puts a real white or black surface
    // behind the banner.
    page.setAutoFillBackground(true);
    QPalette ground = page.palette();
    ground.setColor(QPalette::Window, under);
    page.setPalette(ground);
    auto *banner = new VelkToastBanner(QStringLiteral("Belge kaydedildi"), false, &page);
    banner->adjustSize();
    banner->move(20, 20);
    page.resize(banner->width() + 40, banner->height() + 40);
    page.show();
    // The grab waits until the window system has exposed the page, and the test ends here if that
    // does not happen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QImage image = page.grab().toImage();
    // Goes down from the centre to about three pixels above the bottom edge, which keeps clear of
    // the text and the symbol. In a banner 40 pixels high this is row 36, counted from 0.
    const QPoint inside = banner->geometry().center() + QPoint(0, banner->height() / 2 - 3);
    // The grabbed image is in device pixels while the point is in widget units, so the point is
    // scaled: at a ratio of 2, (50, 30) is read at (100, 60).
    EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()).rgb(), VelkGlassTokens::surfaceOpaque().rgb())
        << under.name().toStdString();
  }
}

// A close button only where the caller asks for one: named for assistive technology, taking no
// focus, and its press told; the toast itself does not go.
TEST(ToastBanner_dismiss, aCloseButtonTellsOfItsPress) {
  const QString lines = QStringLiteral(
      "dilekce.rtf UYAP UDF olarak içe aktarıldı; şu farklarla:\n• Bazı görseller aktarılamadı.");
  VelkToastBanner plain(lines, true);
  EXPECT_EQ(plain.dismissButton(), nullptr);
  VelkToastBanner banner(lines, true);
  banner.addDismissButton(QStringLiteral("Kapat"));
  // Asked for a second time on purpose: the banner has to keep its one button, as the count below
  // shows.
  banner.addDismissButton(QStringLiteral("Kapat"));
  ASSERT_EQ(banner.findChildren<QToolButton *>().size(), 1);
  QToolButton *close = banner.dismissButton();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->accessibleName(), QStringLiteral("Kapat"));
  EXPECT_EQ(close->focusPolicy(), Qt::NoFocus);
  banner.show();
  QSignalSpy dismissed(&banner, &VelkToastBanner::dismissRequested);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(dismissed.count(), 1);
  // The press is only reported. Hiding or deleting the toast is left to whoever listens to the
  // signal.
  EXPECT_TRUE(banner.isVisible());
  const QRect text = banner.findChildren<QLabel *>().last()->geometry();
  EXPECT_GE(close->geometry().left(), text.right()) << "the button stands after the text";
}

TEST(GlassInputField_style, readsTheTokens) {
  QLineEdit field;
  // Asks for a radius of 10 with 12 horizontal and 8 vertical padding. The style sheet is expected
  // to carry paddings one pixel smaller, 11 and 7, with the vertical one written first.
  velkGlassInputField(&field, 10, 12, 8);
  EXPECT_FALSE(field.hasFrame());
  const QString sheet = field.styleSheet();
  EXPECT_TRUE(sheet.contains(VelkGlassTokens::styleSheetColor(VelkGlassTokens::surface2()))) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains(VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderSubtle())));
  EXPECT_TRUE(sheet.contains(QStringLiteral("border-radius: 10px")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("padding: 7px 11px")));
}

namespace {

// Filled by position in the calls below, and all members are strings, so a changed order would
// still compile and put texts in the wrong places.
struct GalleryTexts {
  QString language, card, primary, glass, active, placeholder, saved, failed;
};

// Builds one window with the ground, a card, an input field, three buttons and both kinds of
// toast, and saves it under the language's name. Widgets added to the layouts end up owned by the
// local window, which deletes them when the function returns.
void writeGallery(const GalleryTexts &texts) {
  QWidget window;
  window.setFixedSize(480, 360);
  auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
  ground->setGeometry(window.rect());
  auto *column = new QVBoxLayout(&window);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(14);

  // The card takes a single content widget, so the title, the field and the buttons are gathered
  // in this one. Its own margins are zero because the card already adds 16 of padding.
  auto *inCard = new QWidget;
  auto *cardColumn = new QVBoxLayout(inCard);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  auto *title = new QLabel(texts.card);
  title->setTextFormat(Qt::PlainText);
  // Starts from the label's existing palette and changes only the text colour, so the title stays
  // readable on the dark ground.
  QPalette light = title->palette();
  light.setColor(QPalette::WindowText, VelkGlassTokens::textPrimary());
  title->setPalette(light);
  cardColumn->addWidget(title);
  auto *field = new QLineEdit;
  field->setPlaceholderText(texts.placeholder);
  velkGlassInputField(field, 8, 10, 6);
  cardColumn->addWidget(field);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(new VelkGlassButton(texts.primary, VelkPrimaryButtonStyle{}));
  buttons->addWidget(new VelkGlassButton(texts.glass, VelkGlassButtonStyle{false}));
  buttons->addWidget(new VelkGlassButton(texts.active, VelkGlassButtonStyle{true}));
  buttons->addStretch();
  cardColumn->addLayout(buttons);
  column->addWidget(new VelkGlassCard(16, 14, inCard));
  column->addWidget(new VelkToastBanner(texts.saved, false), 0, Qt::AlignHCenter);
  column->addWidget(new VelkToastBanner(texts.failed, true), 0, Qt::AlignHCenter);
  column->addStretch();
  window.show();
  // An empty path means that the screenshot failed, so a missing picture fails the test for that
  // language.
  EXPECT_FALSE(UiScreenshots::save(window, QStringLiteral("glass-components-") + texts.language).isEmpty());
}

}

TEST(GlassComponents_screenshot, writesTheGalleryInEnglishAndTurkish) {
  writeGallery({QStringLiteral("en"), QStringLiteral("Glass card"), QStringLiteral("Send"), QStringLiteral("Cancel"),
                QStringLiteral("Active"), QStringLiteral("Search documents"), QStringLiteral("Document saved"),
                QStringLiteral("The file could not be saved")});
  writeGallery({QStringLiteral("tr"), QStringLiteral("Cam kart"), QStringLiteral("Gönder"), QStringLiteral("Vazgeç"),
                QStringLiteral("Etkin"), QStringLiteral("Belgelerde ara"), QStringLiteral("Belge kaydedildi"),
                QStringLiteral("Dosya kaydedilemedi")});
}
