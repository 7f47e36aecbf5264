// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/SheetTestSupport.h"
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/core/sign/SignTestSupport.h"
#include "tests/support/TestPaths.h"

#include "app/sheets/SettingsSheetUIState.h"
#include "app/sheets/UDFSettingsSheetView.h"
#include "app/studio/UDFStudioDesktop.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewState.h"
#include "kit/feedback/VelkFeedbackButton.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"
#include "kit/ui/language/VelkLanguagePicker.h"
#include "kit/ui/sheets/VelkSheetHost.h"
#include "kit/versionlogs/VelkVersionAndLogsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using Sheet = UDFStudioPresentation::Sheet;

// The settings sheet as the window shows it: the catalog's content in a sheet of the host,
// over a window, for the view model's presentation.
struct SettingsSheetFixture : StudioFixture {
  // Declared before the host, which takes its address: members are made in this order and
  // destroyed in reverse, so the window is there for the host's whole life.
  QWidget window;
  VelkSheetHost host{&window};

  SettingsSheetFixture() {
    model->setLanguage(VelkLanguage::en);
    window.resize(900, 700);
    window.show();
  }

  UDFSettingsSheetView *present() { return presentSheet(host, *model, Sheet::settings)->findChild<UDFSettingsSheetView *>(); }

  QJsonObject savedSettings() {
    // The model may still hold changes back; without the flush the file could be older than the
    // switch just flipped.
    model->flushPendingWrites();
    QFile file(path(QStringLiteral("store/settings.json")));
    if (!file.open(QIODevice::ReadOnly)) {
      // A missing file reads as an empty object, in which any key is undefined and so equals
      // neither true nor false.
      return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
  }
};

// Picks the language as a user would. Setting the index from code does not make a QComboBox emit
// activated, which is sent for a user's choice only, so the helper sends it itself.
void chooseLanguage(VelkLanguagePicker *picker, VelkLanguage language) {
  QComboBox *combo = picker->comboBox();
  const int index = combo->findText(language.displayName());
  ASSERT_GE(index, 0);
  combo->setCurrentIndex(index);
  Q_EMIT combo->activated(index);
}

}

TEST(SettingsSheet, theSignExampleTakesThePassPhraseFromTheEnvironment) {
  // A pass phrase given as an argument is readable by every user of the machine (ps).
  const QStringList examples = SettingsSheetUIState::commandLineExamples();
  // The count is fixed first because the next check takes the sign example by its place, the
  // third.
  ASSERT_EQ(examples.size(), 11);
  EXPECT_EQ(examples[2],
            QStringLiteral("velkudf sign dilekce.udf --p12 sertifika.p12 --pass-env VELKUDF_P12_PASS -o imzali.udf"));
  for (const QString &line : examples) {
    // The blank after --pass matters: without it the wanted --pass-env would match as well.
    EXPECT_FALSE(line.contains(QStringLiteral("--password")) || line.contains(QStringLiteral("--pass ")) ||
                 line.contains(QStringLiteral("***")))
        << line.toStdString();
  }
}

namespace {

// An example line split into its words as a shell would: a word in double quotes is one word.
QStringList shellWords(const QString &line) {
  // For example, the line a "b c" d gives the three words a, b c and d. The quotes are dropped,
  // and the blank between b and c stays since quoted is then true. Only double quotes are special;
  // single quotes and backslashes are kept as plain characters.
  QStringList words;
  QString word;
  bool quoted = false;
  for (const QChar c : line) {
    if (c == QLatin1Char('"')) {
      quoted = !quoted;
    } else if (c == QLatin1Char(' ') && !quoted) {
      // A second blank in a row finds the word empty and adds nothing, so no empty argument
      // reaches the program.
      if (!word.isEmpty()) {
        words.append(word);
      }
      word.clear();
    } else {
      word.append(c);
    }
  }
  if (!word.isEmpty()) {
    words.append(word);
  }
  return words;
}

// The files the examples name, in a folder the examples run in.
struct ExampleFiles {
  QTemporaryDir folder;
  TestPKI pki;

  // Gives false as soon as a copy, the certificate file or the image fails, so that the examples
  // do not run against half a folder; the caller asserts on it.
  bool write() {
    const QString here = folder.path() + QLatin1Char('/');
    // Made first, as QFile::copy does not create folders and two of the copies go into this one.
    QDir().mkpath(here + QStringLiteral("dava_klasoru"));
    // Left is the source, right the name it gets in the folder. Contents may repeat, as
    // cover-letter.udf does under three names, but the names have to be those used in the command
    // lines.
    const std::vector<std::pair<QString, QString>> copies = {
        {TestPaths::sample(QStringLiteral("cover-letter.udf")), QStringLiteral("dosya.udf")},
        {TestPaths::sample(QStringLiteral("cover-letter.udf")), QStringLiteral("dilekce.udf")},
        {TestPaths::sample(QStringLiteral("court-minutes.udf")), QStringLiteral("karar.udf")},
        {TestPaths::sample(QStringLiteral("cover-letter.older.udf")), QStringLiteral("eski.udf")},
        {TestPaths::sample(QStringLiteral("cover-letter.udf")), QStringLiteral("yeni.udf")},
        {TestPaths::sample(QStringLiteral("court-minutes.udf")), QStringLiteral("dava_klasoru/tutanak.udf")},
        {TestPaths::sample(QStringLiteral("fee-letter.udf")), QStringLiteral("dava_klasoru/harc.udf")},
        {TestPaths::sourceDir() + QStringLiteral("/tests/fixtures/docx/libreoffice-letter.docx"), QStringLiteral("dilekce.docx")},
    };
    for (const auto &[from, to] : copies) {
      if (!QFile::copy(from, here + to)) {
        return false;
      }
    }
    pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök/O=Deneme"));
    pki.makeCertificate(QStringLiteral("signer"), QStringLiteral("root"), QStringLiteral("/CN=AYŞE YILMAZ"));
    QFile p12(here + QStringLiteral("sertifika.p12"));
    // This pass phrase and the value the test puts in VELKUDF_P12_PASS have to be the same, or the
    // sign example cannot open the file.
    if (!p12.open(QIODevice::WriteOnly) || p12.write(pki.makePKCS12(QStringLiteral("signer"), QStringLiteral("gizli"))) <= 0) {
      return false;
    }
    // Closed here so that the bytes are written out before another process reads them.
    p12.close();
    // A scanned page: a line of dark text on white.
    QImage scan(1240, 1754, QImage::Format_RGB32);
    scan.fill(Qt::white);
    QPainter painter(&scan);
    QFont font = painter.font();
    font.setPixelSize(48);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(120, 200), QStringLiteral("DURUŞMA TUTANAĞI"));
    painter.end();
    // Gives false where Qt has no TIFF writer, which comes as an image format plugin.
    return scan.save(here + QStringLiteral("tarama.tif"), "TIFF");
  }
};

}

// Every example of the sheet runs as a user would paste it, with the files it names at hand.
TEST(SettingsSheet, everyCommandLineExampleRunsAsWritten) {
  VELK_NEEDS_SAMPLES();
  ExampleFiles files;
  ASSERT_TRUE(files.write());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("VELKUDF_P12_PASS"), QStringLiteral("gizli"));
  // The examples run in list order in one folder, so each also finds the files that earlier ones
  // wrote.
  for (const QString &line : SettingsSheetUIState::commandLineExamples()) {
    QStringList words = shellWords(line);
    ASSERT_EQ(words.value(0), QStringLiteral("velkudf")) << line.toStdString();
    QProcess run;
    run.setWorkingDirectory(files.folder.path());
    run.setProcessEnvironment(environment);
    // Started by its full path in the build folder, with the word velkudf cut off the arguments,
    // so that a copy installed on the machine is not run instead.
    run.start(TestPaths::binaryDir() + QStringLiteral("/bin/velkudf"), words.mid(1));
    // False both for a program that could not be started and for one that needs more than two
    // minutes.
    ASSERT_TRUE(run.waitForFinished(120000)) << line.toStdString();
    const QString errors = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << line.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << line.toStdString() << "\n" << errors.toStdString();
    // An example that prints an error yet exits with 0 fails too.
    EXPECT_FALSE(errors.contains(QStringLiteral("Hata"))) << line.toStdString() << "\n" << errors.toStdString();
  }
  // QFileInfo gives 0 as the size of a missing file, so one check covers absent and empty output.
  for (const QString &written : {QStringLiteral("imzali.udf"), QStringLiteral("anonim.udf"), QStringLiteral("pdfler/harc.pdf"),
                                 QStringLiteral("tarama.udf"), QStringLiteral("cikti.docx"), QStringLiteral("dilekce.udf")}) {
    EXPECT_TRUE(QFileInfo(files.folder.filePath(written)).size() > 0) << written.toStdString();
  }
}

TEST(SettingsSheet, opensOnPreferencesEveryTimeAndTheTabsSwitchByMouseAndKeys) {
  SettingsSheetFixture f;
  UDFSettingsSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->minimumSize(), QSize(680, 540));
  // The log page exists only while its tab is chosen, so a null pointer here stands for the
  // Preferences tab.
  EXPECT_EQ(view->versionAndLogs(), nullptr);
  VelkSegmentedPicker *tabs = view->tabPicker();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->segmentRect(1).center().toPoint());
  ASSERT_NE(view->versionAndLogs(), nullptr);
  EXPECT_TRUE(view->versionAndLogs()->isVisible());
  EXPECT_FALSE(view->versionAndLogs()->hasHeader()) << "the sheet's own close button serves";
  // Asked for again after the switch, so the test does not lean on the same picker widget
  // outliving it.
  tabs = view->tabPicker();
  tabs->setFocus();
  QTest::keyClick(tabs, Qt::Key_Left);
  EXPECT_EQ(view->versionAndLogs(), nullptr);
  QTest::keyClick(view->tabPicker(), Qt::Key_Right);
  EXPECT_NE(view->versionAndLogs(), nullptr);

  QTest::mouseClick(view->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(f.model->presenter().presentation().shows(Sheet::none));
  // The sheet was closed on its second tab, so index 0 below shows that the choice is not
  // remembered.
  view = f.present();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->tabPicker()->currentIndex(), 0);
  EXPECT_EQ(view->versionAndLogs(), nullptr);
}

// The version card's "Send Feedback & Ideas" hands the feedback page to the studio's desktop,
// which says so when no browser answers; a browser that answers leaves no toast.
TEST(SettingsSheet, sendFeedbackSaysSoWhenNoBrowserAnswers) {
  SettingsSheetFixture f;
  bool answering = true;
  QList<QUrl> opened;
  // Takes the browser's place: it records each address and calls back only when answering is
  // false. Both locals are captured by reference, so flipping the flag later changes the behaviour
  // of the opener already installed.
  f.model->desktop().setUrlOpener([&](const QUrl &url, const std::function<void()> &onNoAnswer) {
    opened << url;
    if (!answering) {
      onNoAnswer();
    }
  });
  UDFSettingsSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  VelkSegmentedPicker *tabs = view->tabPicker();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->segmentRect(1).center().toPoint());
  ASSERT_NE(view->versionAndLogs(), nullptr);
  VelkFeedbackButton *feedback = view->versionAndLogs()->feedbackButton();
  ASSERT_NE(feedback, nullptr);
  EXPECT_EQ(feedback->button()->text(), QStringLiteral("Send Feedback & Ideas"));

  QTest::mouseClick(feedback->button(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].path(), QStringLiteral("/en/feedback"));
  EXPECT_TRUE(QUrlQuery(opened[0]).hasQueryItem(QStringLiteral("type")));
  EXPECT_FALSE(f.model->toast().toastMessage().has_value());

  answering = false;
  QTest::mouseClick(feedback->button(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_TRUE(f.model->toast().toastMessage().value_or(QString()).endsWith(QStringLiteral(": no web browser answered.")))
      << f.model->toast().toastMessage().value_or(QString()).toStdString();
}

TEST(SettingsSheet, escapeClosesTheSheet) {
  SettingsSheetFixture f;
  UDFSettingsSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  // A QPointer, because closing may delete the dialog; it then reads as null, and the wait accepts
  // that as well as a hidden dialog.
  QPointer<QDialog> dialog = f.host.sheet();
  QTest::keyClick(view->warnSwitch(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull() || !dialog->isVisible(); }, 2000));
}

TEST(SettingsSheet, choosingTurkishRelabelsTheSheetAndSavesNoSetting) {
  SettingsSheetFixture f;
  UDFSettingsSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  const QString examples = view->commandExamples()->text();
  chooseLanguage(view->languagePicker(), VelkLanguage::tr);
  EXPECT_EQ(f.model->language(), VelkLanguage::tr);
  // The language is kept as a stored preference of its own, which is why settings.json must still
  // be absent further down.
  EXPECT_EQ(VelkLanguage::storedPreferenceCode(), QStringLiteral("tr"));
  // The extra brackets keep the commas of the list from being taken as separate arguments of the
  // macro.
  EXPECT_EQ(view->tabPicker()->titles(), (QStringList{QStringLiteral("Tercihler"), QStringLiteral("Sürüm & Loglar")}));
  EXPECT_EQ(view->warnSwitch()->text(), QStringLiteral("Elektronik imzalı .udf dosyasının üzerine yazmadan önce uyar"));
  EXPECT_EQ(view->registerButton()->text(), QStringLiteral(".udf Dosyaları İçin Varsayılan Olarak Kaydet"));
  EXPECT_TRUE(view->findChild<QLabel *>() != nullptr);
  bool titleShown = false;
  for (const QLabel *label : view->findChildren<QLabel *>()) {
    titleShown = titleShown || label->text() == QStringLiteral("VelkUDF · Ayarlar & Loglar");
  }
  EXPECT_TRUE(titleShown);
  // The sheet's window is titled in the new language as well.
  EXPECT_EQ(view->window()->windowTitle(), UDFSettingsSheetView::title(f.model->texts()));
  EXPECT_TRUE(view->window()->windowTitle().contains(QStringLiteral("Ayarlar"))) << view->window()->windowTitle().toStdString();
  EXPECT_EQ(view->commandExamples()->text(), examples) << "the examples read the same in every language";
  EXPECT_FALSE(QFile::exists(f.path(QStringLiteral("store/settings.json"))));
  saveSheetScreenshot(view, QStringLiteral("settings-sheet"), VelkLanguage::tr);
  chooseLanguage(view->languagePicker(), VelkLanguage::en);
  EXPECT_EQ(view->tabPicker()->titles(), (QStringList{QStringLiteral("Preferences"), QStringLiteral("Version & Logs")}));
  EXPECT_FALSE(view->window()->windowTitle().contains(QStringLiteral("Ayarlar")));
  saveSheetScreenshot(view, QStringLiteral("settings-sheet"), VelkLanguage::en);
  QTest::mouseClick(view->tabPicker(), Qt::LeftButton, {}, view->tabPicker()->segmentRect(1).center().toPoint());
  saveSheetScreenshot(view, QStringLiteral("settings-sheet-logs"), VelkLanguage::en);
}

TEST(SettingsSheet, eachSwitchSavesItsOwnSettingAndOnlyTheInspectorOneMovesTheInspector) {
  const struct {
    const char *name;
    // A pointer to the accessor, so one loop body serves both switches. The rows mirror each
    // other: the key one changes is the key the other keeps.
    QCheckBox *(UDFSettingsSheetView::*toggle)() const;
    const char *changedKey;
    const char *keptKey;
    bool inspectorShownAfter;
  } cases[] = {
      {"warn", &UDFSettingsSheetView::warnSwitch, "confirmBeforeSavingSignedUDF", "showInspectorByDefault", true},
      {"inspector", &UDFSettingsSheetView::inspectorSwitch, "showInspectorByDefault", "confirmBeforeSavingSignedUDF", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SettingsSheetFixture f;
    // Shown to begin with, so a hidden inspector at the end can only come from the switch.
    ASSERT_TRUE(f.model->viewState().showInspector());
    UDFSettingsSheetView *view = f.present();
    ASSERT_NE(view, nullptr);
    // The brackets are needed, as a call binds more tightly than the ->* operator.
    QCheckBox *toggle = (view->*c.toggle)();
    ASSERT_TRUE(toggle->isChecked());
    // From the keyboard: the space bar flips a focused switch.
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle->isChecked());
    const QJsonObject saved = f.savedSettings();
    // Compared as JSON values, so a missing key fails: both settings have to be in the file, the
    // untouched one still true.
    EXPECT_EQ(saved.value(QLatin1String(c.changedKey)), QJsonValue(false));
    EXPECT_EQ(saved.value(QLatin1String(c.keptKey)), QJsonValue(true));
    EXPECT_EQ(f.model->viewState().showInspector(), c.inspectorShownAfter);
    EXPECT_TRUE(f.model->presenter().presentation().shows(Sheet::settings)) << "a change does not close the sheet";
  }
}
