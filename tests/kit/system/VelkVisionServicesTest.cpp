// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkVisionServices.h"

#include <QFont>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Black lines of text on white paper, as a scanner would deliver them.
QImage page(const QStringList &lines, QSize size = {1000, 420}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(44);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (int i = 0; i < lines.size(); ++i) {
    // The y value is the text's baseline: 90, 200 and 310 for three lines. A fourth would sit at
    // 420, on the lower edge of the default page, and need a taller one.
    painter.drawText(QPoint(40, 90 + i * 110), lines.at(i));
  }
  return image;
}

// Soft random blobs: texture that lines up only at one shift.
QImage texture(QSize size, quint32 seed) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(128, 128, 128));
  // A fixed seed repeats the same sequence on every run, so the thresholds below are tested
  // against the same kind of picture.
  QRandomGenerator random(seed);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The number of blobs follows the area, which keeps the density even: 320 x 240 gives 512 of
  // them, 200 x 150 gives 200.
  for (int i = 0; i < size.width() * size.height() / 150; ++i) {
    painter.setBrush(QColor::fromHsv(random.bounded(360), 200, random.bounded(40, 255)));
    const int r = random.bounded(3, 12);
    painter.drawEllipse(QPoint(random.bounded(size.width()), random.bounded(size.height())), r, r);
  }
  return image;
}

// `source` seen by a camera moved so that its content shows `offset` further on.
QImage moved(const QImage &source, QPoint offset) {
  QImage image(source.size(), source.format());
  // The strip left uncovered gets the same grey as the texture's background, so the shift adds no
  // bright or dark border of its own.
  image.fill(QColor(128, 128, 128));
  QPainter painter(&image);
  painter.drawImage(offset, source);
  return image;
}

// Hands out the value of a result, or records a failure and returns an empty value so that the
// test can go on. The reference points into the variant passed in. Callers pass temporaries, so
// they must copy the value or use it within the same expression.
template <typename T> const T &valueOf(const std::variant<T, VelkVisionError> &result) {
  if (const auto *error = std::get_if<VelkVisionError>(&result)) {
    ADD_FAILURE() << error->message.toStdString();
    static const T empty{};
    return empty;
  }
  return std::get<T>(result);
}

TEST(OCRResult, vision_fullTextJoinsLinesWithoutATrailingBreak) {
  const VelkOCRResult three{{{QStringLiteral("a"), {}, 1}, {QStringLiteral("b"), {}, 1}, {QStringLiteral("c"), {}, 1}}};
  EXPECT_EQ(three.fullText(), QStringLiteral("a\nb\nc"));
  // Three letters and two breaks make five characters; a break after the last line would make six.
  EXPECT_EQ(three.fullText().size(), 5);
  EXPECT_EQ(VelkOCRResult{}.fullText(), QString());
}

TEST(VisionText, vision_recognisesTurkishAndEnglishLinesInOrder) {
  const QStringList lines = {QStringLiteral("ANKARA BÖLGE ADLİYE"), QStringLiteral("Karar tarihi 12.03.2026"),
                             QStringLiteral("Davacı: Ayşe Çelik")};
  // Both modes have to read the same text, including the Turkish letters, so neither may fall back
  // to plain Latin ones.
  for (const bool accurate : {true, false}) {
    SCOPED_TRACE(accurate);
    const VelkOCRResult result = valueOf(
        VelkVisionServices::recognizeText(page(lines), {QStringLiteral("tr-TR"), QStringLiteral("en-US")}, accurate));
    ASSERT_EQ(result.lines.size(), 3);
    EXPECT_EQ(result.fullText(), lines.join(QLatin1Char('\n')));
    // Boxes are normalised with the origin at the lower left: the first line lies highest.
    EXPECT_GT(result.lines[0].boundingBox.y(), result.lines[1].boundingBox.y());
    EXPECT_GT(result.lines[1].boundingBox.y(), result.lines[2].boundingBox.y());
    for (const VelkOCRLine &line : result.lines) {
      EXPECT_TRUE(QRectF(0, 0, 1, 1).contains(line.boundingBox)) << line.text.toStdString();
      EXPECT_GT(line.confidence, 0.5F);
      EXPECT_LE(line.confidence, 1.0F);
    }
  }
}

TEST(VisionText, vision_blankImageHasNoLines) {
  const VelkOCRResult result = valueOf(VelkVisionServices::recognizeText(page({}), {QStringLiteral("en")}, true));
  // Finding no text is a valid, empty result and not an error.
  EXPECT_TRUE(result.lines.isEmpty());
  EXPECT_EQ(result.fullText(), QString());
}

TEST(VisionText, vision_failuresAreReported) {
  // The page itself is readable here, so the error must come from the language. The null image
  // below is paired with a known language for the same reason.
  const auto unknown = VelkVisionServices::recognizeText(page({QStringLiteral("x")}), {QStringLiteral("ja-JP")}, true);
  ASSERT_TRUE(std::holds_alternative<VelkVisionError>(unknown));
  EXPECT_EQ(std::get<VelkVisionError>(unknown).code, VelkVisionError::noLanguageModel);
  const auto empty = VelkVisionServices::recognizeText(QImage(), {QStringLiteral("en")}, false);
  ASSERT_TRUE(std::holds_alternative<VelkVisionError>(empty));
  EXPECT_EQ(std::get<VelkVisionError>(empty).code, VelkVisionError::unreadableImage);
}

TEST(VisionFeaturePrint, vision_printsOfOnePictureLieCloseAndOfAnotherFar) {
  const QImage picture = texture({320, 240}, 7);
  const VelkFeaturePrint print = valueOf(VelkVisionServices::featurePrint(picture));
  const VelkFeaturePrint smaller = valueOf(
      VelkVisionServices::featurePrint(picture.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  // The copy shares its pixels until the first scanLine() call detaches it, so the original
  // picture stays as it was.
  QImage darker = picture;
  for (int y = 0; y < darker.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(darker.scanLine(y));
    for (int x = 0; x < darker.width(); ++x) {
      // Each channel is cut to three quarters, for instance 200 to 150, which changes the
      // brightness but not the pattern.
      line[x] = qRgb(qRed(line[x]) * 3 / 4, qGreen(line[x]) * 3 / 4, qBlue(line[x]) * 3 / 4);
    }
  }
  const VelkFeaturePrint dimmed = valueOf(VelkVisionServices::featurePrint(darker));
  const VelkFeaturePrint other = valueOf(VelkVisionServices::featurePrint(texture({320, 240}, 8)));
  const VelkFeaturePrint text = valueOf(VelkVisionServices::featurePrint(page({QStringLiteral("Karar")})));
  EXPECT_EQ(print.distance(print), 0.0F);
  EXPECT_LT(print.distance(smaller), 0.25F);
  EXPECT_LT(print.distance(dimmed), 0.25F);
  // Two random textures look alike in general, so this bound is relative: the other one must lie
  // more than twice as far away as the scaled copy.
  EXPECT_GT(print.distance(other), 2 * print.distance(smaller));
  EXPECT_GT(print.distance(text), 0.6F);
  EXPECT_LE(print.distance(text), 2.0F);
  // An empty print cannot be compared. The answer is -1, which no real distance can be, so callers
  // must check for it before testing for a small distance.
  EXPECT_EQ(print.distance(VelkFeaturePrint{}), -1.0F);
}

TEST(VisionFeaturePrint, vision_noImageNoPrint) {
  const auto result = VelkVisionServices::featurePrint(QImage());
  ASSERT_TRUE(std::holds_alternative<VelkVisionError>(result));
  const VelkVisionError &error = std::get<VelkVisionError>(result);
  // The number and the message are compared literally, so changing either in the error type breaks
  // this test.
  EXPECT_EQ(error.code, 1);
  EXPECT_EQ(error.message, QStringLiteral("Could not compute image feature print."));
  EXPECT_EQ(VelkVisionError::domain(), QStringLiteral("VelkVisionServices"));
}

TEST(VisionOffset, vision_findsTheShiftBetweenTwoCaptures) {
  struct Case {
    QSize size;
    QPoint shift;
    double tolerance;
  };
  // Shifts go in both directions on both axes, and zero is among them. Small pictures must be
  // right to half a pixel. For the larger ones the allowance is the longer side divided by 256,
  // which is 3.125 pixels for 800 and 2.5 for 640.
  const Case cases[] = {
      {{200, 150}, {12, -7}, 0.5},         {{200, 150}, {-30, 20}, 0.5},        {{200, 150}, {0, 0}, 0.5},
      {{800, 600}, {40, 25}, 800.0 / 256}, {{640, 200}, {-90, 3}, 640.0 / 256},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.shift.x()) + "," + std::to_string(c.shift.y()));
    const QImage from = texture(c.size, 11);
    // The offset is that of the second picture against the first, in image coordinates with y
    // growing downwards. Swapping the arguments would turn its sign.
    const QPointF offset = valueOf(VelkVisionServices::translationalOffset(from, moved(from, c.shift)));
    EXPECT_NEAR(offset.x(), c.shift.x(), c.tolerance);
    EXPECT_NEAR(offset.y(), c.shift.y(), c.tolerance);
  }
}

TEST(VisionOffset, vision_featurelessImagesDoNotMove) {
  QImage grey(120, 90, QImage::Format_RGB32);
  grey.fill(Qt::gray);
  // A flat picture matches itself at any shift, so zero has to be chosen on purpose, and exactly.
  EXPECT_EQ(valueOf(VelkVisionServices::translationalOffset(grey, grey)), QPointF(0, 0));
  ASSERT_TRUE(std::holds_alternative<VelkVisionError>(VelkVisionServices::translationalOffset(QImage(), grey)));
}

}
