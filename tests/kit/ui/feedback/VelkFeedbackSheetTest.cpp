// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackSheet.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const VelkAppVersion sheetVersion{QStringLiteral("1.1.1"), QStringLiteral("111")};

// Writes a solid 640 by 400 PNG and returns its path. The file lives only as long as the temporary
// directory, so the caller has to keep that object until the sheet has read the image.
QString pngFile(const QTemporaryDir &dir, const QString &name, QColor color) {
  QImage image(640, 400, QImage::Format_RGB32);
  image.fill(color);
  const QString path = dir.filePath(name);
  image.save(path, "PNG");
  return path;
}

}

TEST(FeedbackSheet_view, startsEmptyAndFollowsTheState) {
  // Each language gets a new sheet, which then goes through one continuous session: choosing a
  // kind, a failed send, adding images and closing. Later steps rely on the state left by earlier
  // ones, such as the error that the image choice has to clear.
  for (VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    int closed = 0;
    // The base address is a loopback one, so a send from this test stays on the machine. The close
    // action only counts, which leaves the sheet open for both ways of closing.
    VelkFeedbackSheet sheet(QStringLiteral("VelkUDF"), sheetVersion, VelkProductPalette::deepIndigo, language,
                            QStringLiteral("http://127.0.0.1:9"), [&closed] { ++closed; });
    sheet.resize(VelkFeedbackSheet::minimumWidth, VelkFeedbackSheet::minimumHeight);
    sheet.show();
    const bool english = language == VelkLanguage::en;
    ASSERT_EQ(sheet.kindButtons().size(), 4);
    EXPECT_TRUE(sheet.kindButtons()[1]->isChecked()) << "feature";
    EXPECT_TRUE(sheet.sendButton()->isEnabled());
    EXPECT_EQ(sheet.sendButton()->text(), english ? QStringLiteral("Send Feedback") : QStringLiteral("Geri Bildirimi Gönder"));
    EXPECT_FALSE(sheet.errorLabel()->isVisible());
    UiScreenshots::save(sheet, QStringLiteral("feedback-sheet-") + language.rawValue());

    QTest::mouseClick(sheet.kindButtons()[0], Qt::LeftButton);
    EXPECT_EQ(sheet.uiState().kind(), VelkFeedbackKind::bug);
    EXPECT_TRUE(sheet.kindButtons()[0]->isChecked());
    EXPECT_FALSE(sheet.kindButtons()[1]->isChecked());

    QTest::keyClicks(sheet.emailField(), QStringLiteral("bad"));
    EXPECT_EQ(sheet.uiState().email, QStringLiteral("bad"));
    QTest::mouseClick(sheet.sendButton(), Qt::LeftButton);
    // Sending may finish after the click returns, so the test runs the event loop until the state
    // is no longer submitting, for at most five seconds, before it looks at the error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.uiState().isSubmitting(); }, 5000));
    EXPECT_TRUE(sheet.errorLabel()->isVisible());
    EXPECT_EQ(sheet.errorLabel()->text(), sheet.uiState().errorMessage().value_or(QString()));

    QTemporaryDir dir;
    // Replaces the file panel with a choice that answers at once. The two images are therefore in
    // the state as soon as the click returns, and no dialog has to be operated.
    sheet.chooseFiles = [&dir](QWidget *, std::function<void(QStringList)> done) {
      done({pngFile(dir, QStringLiteral("first.png"), QColor(30, 140, 220)),
            pngFile(dir, QStringLiteral("second.png"), QColor(230, 120, 40))});
    };
    sheet.subjectField()->setText(QStringLiteral("Kaydetme hatası"));
    sheet.detailsField()->setPlainText(QStringLiteral("Kaydet düğmesine basınca program kapanıyor."));
    EXPECT_EQ(sheet.uiState().message, sheet.detailsField()->toPlainText());
    const QList<QAbstractButton *> buttons = sheet.findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
      // The button is found by the start of its text in the current language, so a change of that
      // wording also has to be made here.
      if (button->text().startsWith(english ? QStringLiteral("Choose Image") : QStringLiteral("Görsel Seç"))) {
        QTest::mouseClick(button, Qt::LeftButton);
      }
    }
    EXPECT_EQ(sheet.uiState().screenshots().size(), 2);
    EXPECT_FALSE(sheet.errorLabel()->isVisible()) << "the file choice cleared the error";
    sheet.resize(VelkFeedbackSheet::minimumWidth, 900);
    UiScreenshots::save(sheet, QStringLiteral("feedback-sheet-filled-") + language.rawValue());

    ASSERT_NE(sheet.closeButton(), nullptr);
    QTest::mouseClick(sheet.closeButton(), Qt::LeftButton);
    // Escape is pressed while the keyboard is in a text field, so the field must not swallow it.
    // Together with the close button this makes two calls of the close action.
    QTest::keyClick(sheet.subjectField(), Qt::Key_Escape);
    EXPECT_EQ(closed, 2);
  }
}

// An empty close action must leave out the button instead of offering one that does nothing. The
// same sheet also shows that Arabic turns the layout right to left and that an unfamiliar product
// name still appears in the footer.
TEST(FeedbackSheet_view, withoutCloseActionOffersNone) {
  VelkFeedbackSheet sheet(QStringLiteral("Unknown Tool"), sheetVersion, VelkProductPalette::deepIndigo, VelkLanguage::ar,
                          std::nullopt, {});
  EXPECT_EQ(sheet.closeButton(), nullptr);
  EXPECT_EQ(sheet.layoutDirection(), Qt::RightToLeft);
  const QList<QLabel *> labels = sheet.findChildren<QLabel *>();
  bool footer = false;
  // The footer has no accessor, so all labels are searched for the exact text, made of the product
  // name, a v and the short version without the build number.
  for (const QLabel *label : labels) {
    footer = footer || label->text() == QStringLiteral("Unknown Tool v1.1.1");
  }
  EXPECT_TRUE(footer);
}

// The image panel opens window-modal and returns at once: no event loop runs inside the click,
// and the chosen files arrive when the panel is accepted.
TEST(FeedbackSheet_view, choosingImagesOpensAPanelWithoutWaitingInTheClick) {
  QTemporaryDir dir;
  const QString image = pngFile(dir, QStringLiteral("screen.png"), QColor(60, 180, 90));
  VelkFeedbackSheet sheet(QStringLiteral("VelkUDF"), sheetVersion, VelkProductPalette::deepIndigo, VelkLanguage::en,
                          QStringLiteral("http://127.0.0.1:9"), [] {});
  sheet.show();
  QAbstractButton *choose = nullptr;
  for (QAbstractButton *button : sheet.findChildren<QAbstractButton *>()) {
    if (button->text().startsWith(QStringLiteral("Choose Image"))) {
      choose = button;
    }
  }
  ASSERT_NE(choose, nullptr);
  QTest::mouseClick(choose, Qt::LeftButton);
  // Looked up straight after the click with no waiting, so the panel has to exist as a child of
  // the sheet by the time the click handler returns.
  auto *panel = sheet.findChild<QFileDialog *>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
  // An open panel has chosen nothing yet. The count may change only on acceptance, and the last
  // check expects the image then, without another turn of the event loop.
  EXPECT_TRUE(sheet.uiState().screenshots().isEmpty());
  panel->setDirectory(dir.path());
  panel->selectFile(image);
  static_cast<QDialog *>(panel)->accept(); // the panel's own accept is not public
  EXPECT_EQ(sheet.uiState().screenshots().size(), 1);
}
