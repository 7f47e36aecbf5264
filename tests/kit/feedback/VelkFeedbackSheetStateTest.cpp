// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackSheetState.h"
#include "LoopbackServerSupport.h"
#include "kit/feedback/VelkFeedbackService.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the state behind the feedback sheet without showing a window: pasting, adding files,
// making thumbnails and submitting. Pictures arrive through the clipboard or through files in a
// temporary directory, and results are read back from the state's accessors. The submit tests talk
// to a LoopbackServer and run the event loop with qWaitFor, because sending goes on after
// submitFeedback returns. Within a test the steps build on each other, so the number of
// screenshots and the error line left by one step are the starting point of the next.
const VelkAppVersion sheetVersion{QStringLiteral("1.1.1"), QStringLiteral("111")};
constexpr qint64 limit = VelkFeedbackService::maxScreenshotBytes;

VelkFeedbackScreenshot sheetShot(qsizetype bytes = 10) {
  // The data is a run of the letter x, which no image reader can decode; the thumbnail test relies
  // on that.
  return {QUuid::createUuid(), QStringLiteral("a.png"), QStringLiteral("image/png"), QByteArray(bytes, 'x')};
}

void putPngOnClipboard(const QByteArray &bytes) {
  auto *mime = new QMimeData;
  mime->setData(QStringLiteral("image/png"), bytes);
  // The clipboard takes ownership of the mime data, so nothing here deletes it.
  QGuiApplication::clipboard()->setMimeData(mime);
}

QByteArray png(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(40, 90, 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format has to be named, since a buffer has no file suffix to take it from.
  image.save(&buffer, "PNG");
  return bytes;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  QFile file(dir.filePath(name));
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  // The file is closed by its destructor on return, so the content is written out before the
  // caller uses the path.
  return file.fileName();
}

// Attaches screenshots the way a user would, through files.
void attach(VelkFeedbackSheetState &state, const QTemporaryDir &dir, int count) {
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    // "abc" is no real PNG, but files are accepted without being decoded, so three bytes are
    // enough to fill a place.
    paths.append(writeFile(dir, QStringLiteral("pre%1.png").arg(i), "abc"));
  }
  state.addScreenshotFiles(paths);
}

}

TEST(FeedbackSheetState_paste, keepsToTheLimits) {
  VelkFeedbackSheetState state(QStringLiteral("VelkUDF"), sheetVersion, VelkLanguage::en, std::nullopt);
  EXPECT_EQ(state.kind(), VelkFeedbackKind::feature);
  EXPECT_FALSE(state.errorMessage() || state.statusHint() || state.receipt() || state.isSubmitting());

  // With text on the clipboard, the hint is shown for a missing image and not just for an empty
  // clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("no picture"));
  state.pasteFromClipboard();
  EXPECT_EQ(state.statusHint(),
            QStringLiteral("No image found on the clipboard right now. Take a screenshot first, then click Paste."));

  // One byte over the limit is refused; the next step uses exactly the limit and must also clear
  // the error set here.
  putPngOnClipboard(QByteArray(limit + 1, 'x'));
  state.pasteFromClipboard();
  EXPECT_EQ(state.errorMessage(), QStringLiteral("Each screenshot must be smaller than 5 MB."));
  EXPECT_TRUE(state.screenshots().isEmpty());

  putPngOnClipboard(QByteArray(limit, 'x'));
  state.pasteFromClipboard();
  EXPECT_EQ(state.errorMessage(), std::nullopt);
  EXPECT_EQ(state.screenshots().size(), 1) << "exactly 5 MiB is accepted";
  EXPECT_EQ(state.statusHint(), QStringLiteral("Screenshot pasted from clipboard."));

  QTemporaryDir dir;
  // One screenshot is already there, so these three make four. The paste after them is the fifth,
  // and the one after that meets the limit.
  attach(state, dir, 3);
  putPngOnClipboard(png({4, 4}));
  state.pasteFromClipboard();
  EXPECT_EQ(state.screenshots().size(), 5) << "the fifth";
  state.pasteFromClipboard();
  EXPECT_EQ(state.screenshots().size(), 5);
  EXPECT_EQ(state.errorMessage(), QStringLiteral("You can attach up to 5 screenshots."));
}

TEST(FeedbackSheetState_files, readOnlyRegularFilesWithinTheLimit) {
  QTemporaryDir dir;
  VelkFeedbackSheetState state(QStringLiteral("VelkUDF"), sheetVersion, VelkLanguage::en, std::nullopt);
  const QString big = writeFile(dir, QStringLiteral("big.png"), QByteArray(limit + 1, 'x'));
  const QString jpg = writeFile(dir, QStringLiteral("photo.JPG"), "jpegbytes");
  const QString gif = writeFile(dir, QStringLiteral("a.gif"), "gifbytes");
  const QString jpe = writeFile(dir, QStringLiteral("b.jpe"), "jpebytes");
  const QString empty = writeFile(dir, QStringLiteral("empty.png"), QByteArray());
  QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
  // Folder, device, empty file and missing file are passed over, and the big file sets the error,
  // which leaves three of the eight paths. /dev/zero never ends, so reading it to the end would
  // hang the test.
  state.addScreenshotFiles({dir.filePath(QStringLiteral("folder.png")), QStringLiteral("/dev/zero"), empty,
                            dir.filePath(QStringLiteral("missing.png")), big, jpg, gif, jpe});
  EXPECT_EQ(state.errorMessage(), QStringLiteral("Each screenshot must be smaller than 5 MB.")) << "later files still added";
  ASSERT_EQ(state.screenshots().size(), 3);
  // The type follows the file suffix, since the contents are plain text: JPG in capitals gives
  // image/jpeg, gif gives image/gif, and the unlisted jpe falls back to image/png.
  EXPECT_EQ(state.screenshots()[0].mimeType, QStringLiteral("image/jpeg"));
  EXPECT_EQ(state.screenshots()[0].filename, QStringLiteral("photo.JPG"));
  EXPECT_EQ(state.screenshots()[0].data, "jpegbytes");
  EXPECT_EQ(state.screenshots()[1].mimeType, QStringLiteral("image/gif"));
  EXPECT_EQ(state.screenshots()[2].mimeType, QStringLiteral("image/png"));

  state.beginFileChoice();
  EXPECT_EQ(state.errorMessage(), std::nullopt) << "opening the choice clears the error";
  // Three are attached already, so the first two paths fill the list and the third brings the
  // limit message back.
  state.addScreenshotFiles({jpg, gif, jpe});
  EXPECT_EQ(state.screenshots().size(), 5) << "two of three fit";
  EXPECT_EQ(state.errorMessage(), QStringLiteral("You can attach up to 5 screenshots."));

  // The id is copied out before the removal changes the list it comes from.
  const QUuid first = state.screenshots().first().id;
  // The spy starts after the limit message was set, so it counts only changes made by the removal.
  QSignalSpy errorChanges(&state, &VelkFeedbackSheetState::errorMessageChanged);
  state.removeScreenshot(first);
  EXPECT_EQ(state.screenshots().size(), 4);
  EXPECT_EQ(errorChanges.count(), 0) << "removing leaves the error line";
}

TEST(FeedbackSheetState_thumbnail, isDecodedOnceAndSmall) {
  VelkFeedbackSheetState state(QStringLiteral("VelkUDF"), sheetVersion, VelkLanguage::en, std::nullopt);
  const VelkFeedbackScreenshot picture{QUuid::createUuid(), QStringLiteral("p.png"), QStringLiteral("image/png"),
                                       png({1600, 1000})};
  // The screenshot is handed over directly and was never attached to the state. Only upper bounds
  // are checked below; the exact size is left open.
  const QImage thumbnail = state.thumbnail(picture);
  ASSERT_FALSE(thumbnail.isNull());
  EXPECT_LE(thumbnail.width(), 2 * VelkFeedbackSheetState::thumbnailPixels.width());
  EXPECT_LE(thumbnail.height(), 2 * VelkFeedbackSheetState::thumbnailPixels.height());
  // Copies of a QImage share their cache key until one is changed, so equal keys mean the first
  // decoded image was returned again.
  EXPECT_EQ(state.thumbnail(picture).cacheKey(), thumbnail.cacheKey()) << "cached per screenshot";
  EXPECT_TRUE(state.thumbnail(sheetShot()).isNull()) << "bytes that are no picture";
}

TEST(FeedbackSheetState_submit, showsTheReceiptOrTheError) {
  LoopbackServer server;
  server.respondWith({{200, R"({"reference_code":"FB-7","attachments_count":1,"message":"Thanks"})", {}}});
  VelkFeedbackSheetState state(QStringLiteral("VelkUDF"), sheetVersion, VelkLanguage::en, server.baseURL());
  // The message is long enough, so the address is the one thing that can fail here.
  state.email = QStringLiteral("nope");
  state.message = QStringLiteral("A long enough message");
  state.submitFeedback();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isSubmitting(); }, 5000));
  EXPECT_EQ(state.errorMessage(), QStringLiteral("Please enter a valid email address."));
  // A refused address must stop the submission before any connection is opened, which leaves the
  // prepared reply for the second attempt.
  EXPECT_EQ(server.connections(), 0);

  state.email = QStringLiteral("user@example.org");
  state.senderName = QStringLiteral("Ayşe");
  state.subject = QStringLiteral("Title");
  state.setKind(VelkFeedbackKind::bug);
  state.submitFeedback();
  // No event loop has run since the call, so the reply cannot have been handled yet: the flag must
  // be set, and the old error cleared, before submitFeedback returns.
  EXPECT_TRUE(state.isSubmitting());
  EXPECT_EQ(state.errorMessage(), std::nullopt);
  ASSERT_TRUE(QTest::qWaitFor([&] { return state.receipt().has_value(); }, 5000)) << "no receipt";
  EXPECT_FALSE(state.isSubmitting());
  EXPECT_EQ(*state.receipt(), (VelkFeedbackReceipt{QStringLiteral("FB-7"), 1, QStringLiteral("Thanks")}));

  // What belongs to one note is emptied, while the kind, the address and the name stay for the
  // next note.
  state.sendAnotherNote();
  EXPECT_FALSE(state.receipt());
  EXPECT_TRUE(state.subject.isEmpty() && state.message.isEmpty() && state.screenshots().isEmpty());
  EXPECT_EQ(state.kind(), VelkFeedbackKind::bug);
  EXPECT_EQ(state.email, QStringLiteral("user@example.org"));
  EXPECT_EQ(state.senderName, QStringLiteral("Ayşe"));
}

TEST(FeedbackSheetState_submit, closingWhileSendingTouchesNothing) {
  LoopbackServer server;
  // A silent server takes the request but sends no reply, so the submission is still under way
  // when the state is deleted.
  server.setSilent(true);
  auto *state = new VelkFeedbackSheetState(QStringLiteral("VelkUDF"), sheetVersion, VelkLanguage::en, server.baseURL());
  state->email = QStringLiteral("user@example.org");
  state->message = QStringLiteral("A long enough message");
  state->submitFeedback();
  // Waiting for the request to arrive makes the deletion hit a transfer in progress and not one
  // that has yet to start.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000)) << "the request never came";
  delete state;
  // The request goes with the state: its connection is dropped, and its end reaches nothing.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedConnections() == 1; }, 5000)) << "the connection stayed open";
  // Time for a second request to come: none must.
  QTest::qWait(100);
  EXPECT_EQ(server.requests().size(), 1);
}
