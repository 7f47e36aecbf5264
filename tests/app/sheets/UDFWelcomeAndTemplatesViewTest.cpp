// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/SheetTestHelpers.h"
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/app/views/WidgetsAtRest.h"
#include "tests/core/folders/FolderTestSupport.h"
#include "tests/support/TestPaths.h"

#include "app/sheets/UDFCardButton.h"
#include "app/sheets/UDFWelcomeAndTemplatesView.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioPresenter.h"
#include "core/templates/UDFPersistenceStore.h"
#include "core/templates/UDFRecentDocumentEntry.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The window's ground behind the start page, as the window paints it.
class Ground final : public QWidget {
protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    VelkGroundBackground::paint(painter, rect(), VelkProductPalette::deepIndigo);
  }
};

// A start page over a view model whose store already holds `recents` (their files exist).
struct WelcomeFixture : StudioFixture {
  Ground ground;
  UDFWelcomeAndTemplatesView *view = nullptr;

  explicit WelcomeFixture(const std::vector<UDFRecentDocumentEntry> &recents = {}) {
    if (!recents.empty()) {
      UDFPersistenceStore store(storeFolder());
      store.saveRecents(recents);
      store.waitForPendingWrites();
      model = std::make_unique<UDFStudioViewModel>(storeFolder());
      model->panels().setPrompts(&prompts);
      model->setActiveEditorBridge(&bridge);
    }
    model->setLanguage(VelkLanguage::en);
    view = new UDFWelcomeAndTemplatesView(*model, sheetAccent());
    auto *layout = new QVBoxLayout(&ground);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    ground.resize(1020, 620);
    ground.show();
  }

  QString storeFolder() const { return folder.path() + QStringLiteral("/store"); }

  UDFRecentDocumentEntry entry(const QString &name, bool isSigned, qint64 words, const QByteArray &bytes) const {
    const QString file = path(name);
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    UDFRecentDocumentEntry result;
    result.path = file;
    result.displayName = name;
    result.lastOpenedAt = QDateTime::currentDateTimeUtc();
    result.isSigned = isSigned;
    result.wordCount = words;
    result.fileSizeBytes = bytes.size();
    return result;
  }
};

// Two recent documents, the first signed, written into a fresh store.
std::vector<UDFRecentDocumentEntry> twoRecents(const WelcomeFixture &f) {
  return {f.entry(QStringLiteral("imzali-dilekce.udf"), true, 1520, QByteArray(2400, 'x')),
          f.entry(QStringLiteral("taslak.udf"), false, 12, QByteArray(800, 'y'))};
}

// The mark at the start of a recent document's card.
const QLabel *markOf(const UDFCardButton *card) {
  for (const QLabel *label : card->findChildren<QLabel *>()) {
    if (!label->pixmap().isNull()) {
      return label;
    }
  }
  return nullptr;
}

// Whether the card's mark is `symbol` drawn in `color`, pixel for pixel.
bool drawsMark(const UDFCardButton *card, const QString &symbol, const QColor &color) {
  const QLabel *mark = markOf(card);
  return mark != nullptr &&
         mark->pixmap().toImage() == VelkSymbols::tinted(symbol, color, mark->width(), mark->devicePixelRatioF()).toImage();
}

QStringList labelTexts(QWidget *widget) {
  QStringList texts;
  for (const QLabel *label : widget->findChildren<QLabel *>()) {
    texts << label->text();
  }
  return texts;
}

}

TEST(UDFWelcomeAndTemplatesView, WithoutRecentsTheHeroIsFollowedByTheTenTemplates) {
  WelcomeFixture f;
  EXPECT_EQ(f.view->recentSection(), nullptr);
  EXPECT_EQ(f.view->clearHistoryButton(), nullptr);
  ASSERT_EQ(f.view->heroActions().size(), 5);
  const QStringList english{QStringLiteral("Open .udf / .docx File…"), QStringLiteral("New Blank A4 Document"),
                            QStringLiteral("Case Folder Search & Batch"), QStringLiteral("TIF/PDF → UDF (OCR)"),
                            QStringLiteral("Set Default for .udf")};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(f.view->heroActions()[i]->text(), english[i]);
    // An ampersand in a title is shown, never taken as a mnemonic.
    EXPECT_TRUE(f.view->heroActions()[i]->shortcut().isEmpty());
  }
  EXPECT_EQ(f.view->headline()->text(), QStringLiteral("Open, Edit & Verify UYAP .udf Documents Natively on Linux"));
  ASSERT_EQ(f.view->templateCards().size(), 10);
  EXPECT_EQ(f.view->templateCards().front()->accessibleName(), QStringLiteral("Blank A4 Document"));
  EXPECT_TRUE(labelTexts(f.view->templateCards()[4]).contains(QStringLiteral("Kanun Yolu")));
  saveSheetScreenshot(&f.ground, QStringLiteral("welcome-no-recents"), VelkLanguage::en);

  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(f.view->heroActions()[2]->text(), QStringLiteral("Dava Klasörü Ara & Toplu İşle"));
  EXPECT_EQ(f.view->headline()->text(),
            QStringLiteral("UYAP .udf Belgelerini Linux'ta Doğal ve Hızlı Açın, Düzenleyin ve Doğrulayın"));
  EXPECT_EQ(f.view->templateCards().size(), 10);
  EXPECT_EQ(f.view->templateCards()[7]->accessibleName(), QStringLiteral("İhtarname (Noter / Sözleşme)"));
  EXPECT_TRUE(labelTexts(f.view).contains(QStringLiteral("Hazır Dilekçe & Hukuk Şablonları")));
}

// At the window's own size and every height from its minimum up, the wheel scrolls the page
// until the last template row ("Yetki Belgesi / Tevkil") lies whole in sight: no card is cut
// off below the page's end. Pictures at each size, in both languages.
TEST(UDFWelcomeAndTemplatesView, TheWheelScrollsToTheLastTemplateAtEverySize) {
  WelcomeFixture probe;
  WelcomeFixture f(twoRecents(probe));
  const QSize sizes[] = {{1360, 860}, {1360, 760}, {1360, 1000}, {1020, 680}, {1600, 860}};
  const QString scale = f.ground.devicePixelRatioF() > 1.5 ? QStringLiteral("-2x") : QString();
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    f.model->setLanguage(language);
    for (const QSize &size : sizes) {
      SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(language.rawValue()).toStdString());
      f.ground.resize(size);
      ASSERT_TRUE(waitForStillPicture(&f.ground)) << "the start page never came to rest";
      auto *scroll = f.view->findChild<QScrollArea *>();
      ASSERT_NE(scroll, nullptr);
      QScrollBar *bar = scroll->verticalScrollBar();
      bar->setValue(0);
      QApplication::processEvents();
      saveSheetScreenshot(&f.ground, QStringLiteral("welcome-%1x%2%3").arg(size.width()).arg(size.height()).arg(scale), language);
      UDFCardButton *last = f.view->templateCards().back();
      QWidget *viewport = scroll->viewport();
      for (int turn = 0; turn < 60 && bar->value() < bar->maximum(); ++turn) {
        const QPointF at = QPointF(viewport->rect().center());
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
      }
      const QRect shown(last->mapTo(viewport, QPoint(0, 0)), last->size());
      EXPECT_TRUE(viewport->rect().contains(shown))
          << "last card at " << shown.y() << ".." << shown.bottom() << " in a viewport " << viewport->height() << " tall";
      // Nothing of the page lies below the end the scroll bar reaches.
      EXPECT_LE(last->mapTo(scroll->widget(), QPoint(0, last->height())).y(), scroll->widget()->height());
      if (size == QSize(1360, 860)) {
        saveSheetScreenshot(&f.ground, QStringLiteral("welcome-%1x%2-end%3").arg(size.width()).arg(size.height()).arg(scale),
                            language);
      }
    }
  }
}

TEST(UDFWelcomeAndTemplatesView, RecentCardsShowSealOrDocumentAndWordsWithoutGrouping) {
  WelcomeFixture probe;
  WelcomeFixture f(twoRecents(probe));
  ASSERT_NE(f.view->recentSection(), nullptr);
  ASSERT_EQ(f.view->recentCards().size(), 2);
  EXPECT_EQ(f.view->recentCards()[0]->accessibleName(), QStringLiteral("imzali-dilekce.udf"));
  EXPECT_TRUE(f.view->recentCards()[0]->accessibleDescription().startsWith(QStringLiteral("1520 words · ")))
      << f.view->recentCards()[0]->accessibleDescription().toStdString();
  EXPECT_TRUE(f.view->recentCards()[0]->accessibleDescription().endsWith(QStringLiteral("2.4 kB")))
      << f.view->recentCards()[0]->accessibleDescription().toStdString();
  saveSheetScreenshot(&f.ground, QStringLiteral("welcome-recents"), VelkLanguage::en);

  f.model->setLanguage(VelkLanguage::tr);
  ASSERT_EQ(f.view->recentCards().size(), 2);
  EXPECT_TRUE(f.view->recentCards()[0]->accessibleDescription().startsWith(QStringLiteral("1520 kelime · ")));
  EXPECT_TRUE(labelTexts(f.view->recentSection()).contains(QStringLiteral("Son Açılan Belgeler")));
  EXPECT_EQ(f.view->clearHistoryButton()->text(), QStringLiteral("Geçmişi Temizle"));
  saveSheetScreenshot(&f.ground, QStringLiteral("welcome-recents"), VelkLanguage::tr);
}

// The seal in the success colour marks a signed document; the document symbol in the accent
// an unsigned one: compared as drawn.
TEST(UDFWelcomeAndTemplatesView, SignedAndUnsignedRecentsDrawDifferentSymbols) {
  WelcomeFixture probe;
  WelcomeFixture f(twoRecents(probe));
  const auto symbolImage = [](UDFCardButton *card) {
    for (const QLabel *label : card->findChildren<QLabel *>()) {
      if (!label->pixmap().isNull()) {
        return label->pixmap().toImage();
      }
    }
    return QImage();
  };
  const QImage seal = symbolImage(f.view->recentCards()[0]);
  const QImage document = symbolImage(f.view->recentCards()[1]);
  ASSERT_FALSE(seal.isNull());
  ASSERT_FALSE(document.isNull());
  EXPECT_NE(seal, document);
}

// A real sample's content.xml signed by a lawyer under a root nobody here trusts, the same
// signature over the content changed afterwards, and the content unsigned; OpenSSL agrees which
// signature holds.
struct SignedSample {
  TestPKI pki;
  QByteArray content;
  QByteArray signature;
  QByteArray changed;

  SignedSample() {
    pki.makeRoot(QStringLiteral("kok"), QStringLiteral("/CN=Deneme Kök"));
    pki.makeCertificate(QStringLiteral("avukat"), QStringLiteral("kok"), QStringLiteral("/CN=Av. Zeynep Kaya"));
    const auto sample = UDFDocumentService::openFile(TestPaths::sample(QStringLiteral("cover-letter.udf")));
    EXPECT_TRUE(sample && sample->rawContentXMLData);
    content = sample && sample->rawContentXMLData ? *sample->rawContentXMLData : QByteArray();
    signature = pki.signWithOpenSSL(content, {QStringLiteral("avukat")});
    changed = QByteArray(content).replace("</content>", "</content> ");
    EXPECT_NE(changed, content);
    EXPECT_TRUE(pki.verifyWithOpenSSL(content, signature, QStringLiteral("kok")));
    EXPECT_FALSE(pki.verifyWithOpenSSL(changed, signature, QStringLiteral("kok")));
  }
};

// Three recent documents written from `sample`: signed, changed after signing and unsigned.
std::vector<UDFRecentDocumentEntry> signedRecents(const WelcomeFixture &f, const SignedSample &sample) {
  return {f.entry(QStringLiteral("imzali-dilekce.udf"), true, 40, containerOf(sample.content, sample.signature)),
          f.entry(QStringLiteral("imzadan-sonra-degisen.udf"), true, 40, containerOf(sample.changed, sample.signature)),
          f.entry(QStringLiteral("taslak.udf"), false, 40, containerOf(sample.content, {}))};
}

// A recent signed document is marked by what a check of its signature finds, not by the signature
// it carried when it was opened: the success seal only for a signature that holds, the red warning
// for a file changed after signing, a neutral mark until its check has ended. A file changed after
// its check is checked again when the page is built anew, and its seal goes.
TEST(UDFWelcomeAndTemplatesView, RecentSignedFilesShowWhatTheCheckOfTheirSignatureFinds) {
  VELK_NEEDS_SAMPLES();
  const SignedSample sample;
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    SCOPED_TRACE(language.rawValue().toStdString());
    WelcomeFixture probe;
    WelcomeFixture f(signedRecents(probe, sample));
    f.model->setLanguage(language);
    const QList<UDFCardButton *> &cards = f.view->recentCards();
    ASSERT_EQ(cards.size(), 3);
    // Built before any check could end: neither signed file claims a verified signature.
    for (const int signedCard : {0, 1}) {
      EXPECT_TRUE(drawsMark(cards[signedCard], QStringLiteral("signature"), VelkGlassTokens::textSecondary()));
      EXPECT_EQ(markOf(cards[signedCard])->accessibleName(), velkText(QStringLiteral("Signed; checking the signature…"),
                                                                      QStringLiteral("İmzalı; imza denetleniyor…"), language));
    }
    EXPECT_TRUE(drawsMark(cards[2], QStringLiteral("doc.text.fill"), sheetAccent()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveSheetScreenshotNow(&f.ground, QStringLiteral("welcome-recent-seals-checking"), language);

    const QString broken = velkText(QStringLiteral("Signature does not verify"), QStringLiteral("İmza doğrulanamadı"), language);
    const QString verified = velkText(QStringLiteral("Signature verified"), QStringLiteral("İmza doğrulandı"), language);
    ASSERT_TRUE(QTest::qWaitFor([&] { return markOf(cards[1])->accessibleName() == broken; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return markOf(cards[0])->accessibleName() == verified; }));
    EXPECT_TRUE(drawsMark(cards[0], QStringLiteral("checkmark.seal.fill"), VelkGlassTokens::success()));
    EXPECT_TRUE(drawsMark(cards[1], QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::danger()));
    EXPECT_TRUE(drawsMark(cards[2], QStringLiteral("doc.text.fill"), sheetAccent()));
    EXPECT_EQ(markOf(cards[0])->toolTip(), verified);
    saveSheetScreenshot(&f.ground, QStringLiteral("welcome-recent-seals"), language);

    // The signed file changes on disk; the page, built anew, checks it again.
    QFile intact(probe.path(QStringLiteral("imzali-dilekce.udf")));
    ASSERT_TRUE(intact.open(QIODevice::WriteOnly | QIODevice::Truncate));
    intact.write(containerOf(sample.changed, sample.signature));
    intact.close();
    f.model->setLanguage(language == VelkLanguage::en ? VelkLanguage::tr : VelkLanguage::en);
    f.model->setLanguage(language);
    ASSERT_TRUE(QTest::qWaitFor([&] { return markOf(f.view->recentCards()[0])->accessibleName() == broken; }));
    EXPECT_TRUE(drawsMark(f.view->recentCards()[0], QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::danger()));
  }
}

// The page on screen is not built anew when a recent signed file changes on disk: the file is
// checked again all the same, and its mark turns red; put back as it was signed, it is verified
// again. Whatever changed it (text written over it, the content changed after signing).
TEST(UDFWelcomeAndTemplatesView, ARecentSignedFileChangedOnDiskIsMarkedByWhatItHoldsNow) {
  VELK_NEEDS_SAMPLES();
  const SignedSample sample;
  const struct {
    const char *what;
    QByteArray changedTo;
    QString screenshot;
  } cases[] = {
      {"written over with text", QByteArray("Bu dosya artık düz metin.\n"),
       QStringLiteral("welcome-recent-seal-text-written-over")},
      {"its content changed after signing", containerOf(sample.changed, sample.signature),
       QStringLiteral("welcome-recent-seal-changed-after-signing")},
  };
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(language.rawValue().toStdString() + ", " + c.what);
      WelcomeFixture probe;
      WelcomeFixture f(signedRecents(probe, sample));
      f.model->setLanguage(language);
      const QString broken = velkText(QStringLiteral("Signature does not verify"), QStringLiteral("İmza doğrulanamadı"),
                                      language);
      const QString verified = velkText(QStringLiteral("Signature verified"), QStringLiteral("İmza doğrulandı"), language);
      const QPointer<UDFCardButton> card = f.view->recentCards()[0];
      ASSERT_TRUE(QTest::qWaitFor([&] { return markOf(card)->accessibleName() == verified; }));

      const QString file = probe.path(QStringLiteral("imzali-dilekce.udf"));
      const QByteArray signedBytes = readBytes(file);
      const auto overwrite = [&](const QByteArray &bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
      };
      overwrite(c.changedTo);
      ASSERT_TRUE(QTest::qWaitFor([&] { return card != nullptr && markOf(card)->accessibleName() == broken; }, 10000));
      EXPECT_TRUE(drawsMark(card, QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::danger()));
      EXPECT_EQ(f.view->recentCards()[0], card.data()) << "the page was built anew";
      saveSheetScreenshot(&f.ground, c.screenshot, language);
      overwrite(signedBytes);
      EXPECT_TRUE(QTest::qWaitFor([&] { return card != nullptr && markOf(card)->accessibleName() == verified; }, 10000));
    }
  }
}

// As many recent documents as the page keeps, every other one signed, on a page scrolled down to
// them: a mark that changes (its file tampered with, then put back) is drawn anew where it stands,
// the page keeps its place and the card under the pointer stays under it.
TEST(UDFWelcomeAndTemplatesView, AChangedMarkMovesNothingOnAScrolledPage) {
  VELK_NEEDS_SAMPLES();
  const SignedSample sample;
  WelcomeFixture probe;
  std::vector<UDFRecentDocumentEntry> recents;
  for (int i = 0; i < UDFRecentDocuments::kMaxRecents; ++i) {
    const bool isSigned = i % 2 == 0;
    recents.push_back(probe.entry(QStringLiteral("belge-%1.udf").arg(i, 2, 10, QLatin1Char('0')), isSigned, 40,
                                  containerOf(sample.content, isSigned ? std::optional(sample.signature) : std::nullopt)));
  }
  WelcomeFixture f(recents);
  const QString verified = QStringLiteral("Signature verified");
  const QList<UDFCardButton *> cards = f.view->recentCards();
  ASSERT_EQ(cards.size(), UDFRecentDocuments::kMaxRecents);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return std::all_of(cards.begin(), cards.end(), [&](const UDFCardButton *card) {
      return markOf(card)->accessibleName() == verified || markOf(card)->accessibleName().isEmpty();
    });
  }));
  auto *scroll = f.view->findChild<QScrollArea *>();
  ASSERT_NE(scroll, nullptr);
  QWidget *viewport = scroll->viewport();
  // Scrolled until the middle of the page shows the last rows of recent documents.
  const auto cardAt = [&](const QPoint &at) -> const UDFCardButton * {
    for (QWidget *under = viewport->childAt(at); under != nullptr; under = under->parentWidget()) {
      if (auto *card = qobject_cast<const UDFCardButton *>(under)) {
        return card;
      }
    }
    return nullptr;
  };
  const QPoint pointer = viewport->rect().center();
  for (int turn = 0; turn < 40 && cardAt(pointer) != cards.back() && cardAt(pointer) != cards[cards.size() - 2]; ++turn) {
    QWheelEvent wheel(QPointF(pointer), viewport->mapToGlobal(QPointF(pointer)), QPoint(), QPoint(0, -40), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
  }
  const UDFCardButton *underPointer = cardAt(pointer);
  ASSERT_TRUE(underPointer == cards.back() || underPointer == cards[cards.size() - 2]);
  const int scrolled = scroll->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  const int signedRow = cards.indexOf(underPointer) / 2 * 2;
  const QString file = recents[std::size_t(signedRow)].path;
  const QPoint cardPlace = cards[signedRow]->mapTo(viewport, QPoint(0, 0));

  const auto overwrite = [&](const QByteArray &bytes) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
  };
  const auto holdsStillUntil = [&](const QString &said) {
    QElapsedTimer clock;
    clock.start();
    while (markOf(cards[signedRow])->accessibleName() != said || clock.elapsed() < 300) {
      if (clock.elapsed() > 10000 || cardAt(pointer) != underPointer || scroll->verticalScrollBar()->value() != scrolled) {
        return false;
      }
      QTest::qWait(5);
    }
    return true;
  };
  overwrite(containerOf(sample.changed, sample.signature));
  EXPECT_TRUE(holdsStillUntil(QStringLiteral("Signature does not verify")));
  EXPECT_TRUE(drawsMark(cards[signedRow], QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::danger()));
  EXPECT_EQ(cards[signedRow]->mapTo(viewport, QPoint(0, 0)), cardPlace);
  overwrite(containerOf(sample.content, sample.signature));
  EXPECT_TRUE(holdsStillUntil(verified));
  EXPECT_EQ(f.view->recentCards(), cards) << "the page was built anew";
}

TEST(UDFWelcomeAndTemplatesView, ClearHistoryEmptiesTheListOnScreenAndInTheStore) {
  WelcomeFixture probe;
  WelcomeFixture f(twoRecents(probe));
  clickWidget(f.view->clearHistoryButton());
  EXPECT_TRUE(f.model->recentDocuments().entries().empty());
  EXPECT_EQ(f.view->recentSection(), nullptr);
  EXPECT_TRUE(f.view->recentCards().isEmpty());
  EXPECT_TRUE(f.prompts.alertsAsked.empty());
  f.model->flushPendingWrites();
  QFile stored(f.storeFolder() + QStringLiteral("/recents.json"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  const QJsonDocument json = QJsonDocument::fromJson(stored.readAll());
  EXPECT_TRUE(json.isArray());
  EXPECT_TRUE(json.array().isEmpty());
}

// Hidden behind a document, the page is not built anew for every change of the recent documents; it
// shows them as they are once it shows again.
TEST(UDFWelcomeAndTemplatesView, AHiddenPageIsBuiltAnewWhenItShowsAgain) {
  WelcomeFixture probe;
  WelcomeFixture f(twoRecents(probe));
  ASSERT_EQ(f.view->recentCards().size(), 2);
  UDFCardButton *before = f.view->recentCards().front();
  f.view->hide();
  f.model->recentDocuments().clear();
  EXPECT_EQ(f.view->recentCards().size(), 2);
  EXPECT_EQ(f.view->recentCards().front(), before);
  f.view->show();
  EXPECT_TRUE(f.view->recentCards().isEmpty());
  EXPECT_EQ(f.view->recentSection(), nullptr);
}

TEST(UDFWelcomeAndTemplatesView, ActionsCallTheViewModel) {
  WelcomeFixture f;
  // New blank document: "Untitled", a running number.
  clickWidget(f.view->heroActions()[1]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().size() == 1; }, 5000));
  EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("Untitled 1.udf"));

  // A template card opens its document under the template's title.
  clickWidget(f.view->templateCards()[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().size() == 2; }, 5000));
  EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("Blank A4 Document.udf"));
  f.view->templateCards()[1]->setFocus();
  QTest::keyClick(f.view->templateCards()[1], Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().size() == 3; }, 5000));
  EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("Lawsuit Petition.udf"));

  // The case-folder hub only comes up; the folder it starts in is not touched.
  clickWidget(f.view->heroActions()[2]);
  EXPECT_TRUE(f.model->presenter().presentation().shows(UDFStudioPresentation::Sheet::caseFolderHub));
  ASSERT_NE(f.model->presenter().sheetState(), nullptr);
  EXPECT_TRUE(f.model->presenter().sheetState()->initialFolder().isEmpty());
  f.model->presenter().dismissPresentation();

  // The scan import asks for recognised text, and the open panel for documents.
  clickWidget(f.view->heroActions()[3]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.prompts.openPanelsAsked.size() == 1; }, 5000));
  EXPECT_EQ(f.prompts.openPanelsAsked[0].title, QStringLiteral("Import Scanned TIF/PDF via Offline OCR → UDF"));
  clickWidget(f.view->heroActions()[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.prompts.openPanelsAsked.size() == 2; }, 5000));
  EXPECT_EQ(f.prompts.openPanelsAsked[1].title, QStringLiteral("Open UDF or Office Document"));
  EXPECT_TRUE(f.prompts.openPanelsAsked[1].multipleFiles);
}

TEST(UDFWelcomeAndTemplatesView, ARecentCardOpensItsFileOnceAndAMissingOneLeavesAnError) {
  VELK_NEEDS_SAMPLES();
  WelcomeFixture probe;
  const QString sample = probe.copySample(QStringLiteral("court-minutes.udf"));
  UDFRecentDocumentEntry real = probe.entry(QStringLiteral("placeholder.udf"), false, 1, "x");
  real.path = sample;
  real.displayName = QStringLiteral("court-minutes.udf");
  UDFRecentDocumentEntry gone = probe.entry(QStringLiteral("gone.udf"), false, 3, "zz");
  WelcomeFixture f({real, gone});
  ASSERT_EQ(f.view->recentCards().size(), 2);
  QFile::remove(gone.path);

  clickWidget(f.view->recentCards()[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().size() == 1; }, 10000));
  EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("court-minutes.udf"));
  // Clicked again, the open tab comes forward instead of a second copy.
  finish(f.model->createNewBlankDocument());
  ASSERT_EQ(f.model->tabs().size(), 2u);
  ASSERT_EQ(f.view->recentCards().size(), 2);
  clickWidget(f.view->recentCards()[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->activeTab() == f.model->tabs()[0]; }, 5000));
  EXPECT_EQ(f.model->tabs().size(), 2u);

  clickWidget(f.view->recentCards()[1]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->toast().toastIsError(); }, 5000));
  EXPECT_TRUE(f.model->toast().toastMessage().value_or(QString()).startsWith(QStringLiteral("Could not open “gone.udf”: ")))
      << "the error names the missing file: " << f.model->toast().toastMessage().value_or(QString()).toStdString();
  EXPECT_EQ(f.model->recentDocuments().entries().size(), 2u);
}
