// SPDX-License-Identifier: LicenseRef-Proprietary
// The case-folder hub offscreen over the real view model: folders come from scripted panels,
// keys and clicks go through QTest, and the counts are checked against the command-line tool.
#include "app/sheets/CaseFolderExportTab.h"
#include "app/sheets/CaseFolderHubLook.h"
#include "app/sheets/CaseFolderHubUIState.h"
#include "app/sheets/CaseFolderPathLabel.h"
#include "app/sheets/CaseFolderResultList.h"
#include "app/sheets/CaseFolderSearchHitDelegate.h"
#include "app/sheets/CaseFolderSearchHitModel.h"
#include "app/sheets/CaseFolderSearchTab.h"
#include "app/sheets/CaseFolderVerifyItemModel.h"
#include "app/sheets/CaseFolderVerifyTab.h"
#include "app/sheets/UDFCaseFolderHubSheetView.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFSignatureSeal.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioDesktop.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioToast.h"
#include "app/views/MainUDFStudioView.h"
#include "core/folders/UDFCaseFolderService.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"
#include "tests/app/sheets/hub/CaseFolderHubSupport.h"
#include "tests/support/HeldWorkers.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPaintEvent>
#include <QPdfDocument>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

using Sheet = UDFStudioPresentation::Sheet;

// Presents the hub on `folder` the way the desktop does: the folder is opened like a file.
UDFCaseFolderHubSheetView &openOnFolder(HubHarness &hub, const QString &folder) {
  finish(hub.model().openSingleFile(folder));
  UDFCaseFolderHubSheetView *view = hub.view();
  EXPECT_NE(view, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(hub.sheet()));
  return *view;
}

void search(UDFCaseFolderHubSheetView &view, const QString &query) {
  QLineEdit *field = view.searchTab()->queryField();
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  // Typed letter by letter as key events, Turkish capitals included (keyClicks knows ASCII only).
  for (const QChar letter : query) {
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
  }
  QTest::keyClick(field, Qt::Key_Return);
}

// The files of the hits, as paths inside the case folder, with their match counts.
QStringList hitSummary(const CaseFolderHubUIState &state) {
  QStringList hits;
  for (const UDFCaseSearchHit &hit : state.searchHits()) {
    hits.append(hit.relativePath + QLatin1Char('=') + QString::number(hit.matchCount));
  }
  return hits;
}

QString fileAt(const QString &folder, const QString &name) { return QDir(folder).filePath(name); }

QByteArray bytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList textFiles(const QString &folder) {
  return QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
}

// Exports `folder` to plain text in `output` through a hub of its own, to its end.
void exportWhole(const QString &folder, const QString &output) {
  HubHarness hub;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder);
  view.state().setExportFormat(UDFExportFormat::txt);
  view.state().setOutputFolder(output);
  view.state().runBatchExport();
  ASSERT_TRUE(waitUntilIdle(view.state()));
}

// A case folder as long as a real one: `count` documents that all match "MAHKEME icra", named
// in order, so that the search and the audit list them in that order.
void fillLongFolder(const CaseFolder &folder, int count) {
  for (int i = 0; i < count; ++i) {
    folder.writeDocument(QStringLiteral("belge-%1.udf").arg(i, 3, 10, QLatin1Char('0')),
                         {QStringLiteral("T.C. İSTANBUL"), QStringLiteral("MAHKEME icra dosyası %1").arg(i)});
  }
}

// Runs the search or the audit of `tab` and returns its list once every card is laid out (the
// list lays them out in batches). The keyboard stays where it was: the list has never had it.
CaseFolderResultList *listAfterRun(UDFCaseFolderHubSheetView &view, int tab) {
  view.state().setSelectedTab(tab);
  CaseFolderResultList *list = nullptr;
  if (tab == CaseFolderHubUIState::searchTab) {
    search(view, QStringLiteral("MAHKEME icra"));
    list = view.searchTab()->results();
  } else {
    view.state().runBatchVerify();
    list = view.verifyTab()->results();
  }
  EXPECT_TRUE(waitUntilIdle(view.state()));
  EXPECT_GT(list->model()->rowCount(), 0);
  const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
  EXPECT_TRUE(waitFor([&] { return list->visualRect(last).isValid(); }, 10000));
  return list;
}

// Turns the mouse wheel `notches` notches down over the list, one event a notch.
void turnWheel(QAbstractScrollArea *list, int notches) {
  const QPoint at = list->viewport()->rect().center();
  for (int notch = 0; notch < notches; ++notch) {
    QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
  }
}

// Where to click the open button of the card in the middle of the list's viewport.
QPoint middleCardButton(const CaseFolderResultList &list) {
  const QModelIndex card = list.indexAt(list.viewport()->rect().center());
  EXPECT_TRUE(card.isValid());
  return list.openButtonRect(card.row()).center();
}

// A file's bytes changed where they are, as an editor that saves in place does.
void writeInPlace(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A file replaced by another renamed over it, as most programs save.
void renameOver(const QString &path, const QByteArray &bytes) {
  writeInPlace(path + QStringLiteral(".kayit"), bytes);
  ASSERT_EQ(std::rename(QFile::encodeName(path + QStringLiteral(".kayit")).constData(), QFile::encodeName(path).constData()), 0);
}
}

TEST(CaseFolderHub_frame, folderOpenedFromTheDesktopIsTakenWhenTheHubShows) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  CaseFolderHubUIState &state = view.state();
  EXPECT_EQ(state.folderPath(), generated.root());
  EXPECT_TRUE(hub.model().presenter().sheetState()->initialFolder().isEmpty());
  EXPECT_EQ(state.selectedTab(), CaseFolderHubUIState::searchTab);
  EXPECT_EQ(view.shownBody(), view.searchTab());
  EXPECT_FALSE(state.isRunning());
  EXPECT_FALSE(state.hasSearched());
  EXPECT_EQ(view.folderButton()->text(), QDir(generated.root()).dirName());
  EXPECT_TRUE(view.folderPath()->isVisible());
  EXPECT_FALSE(view.folderHint()->isVisible());

  // Closing and opening again starts from the defaults.
  QTest::keyClick(hub.sheet(), Qt::Key_Escape);
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
  UDFCaseFolderHubSheetView &again = hub.open();
  EXPECT_TRUE(again.state().folderPath().isEmpty());
  EXPECT_TRUE(again.state().recursive());
  EXPECT_TRUE(again.subfoldersToggle()->isChecked());
  EXPECT_EQ(again.state().exportFormat(), UDFExportFormat::pdf);
  EXPECT_EQ(again.folderButton()->text(), QStringLiteral("Choose Case Folder…"));
  EXPECT_EQ(again.folderHint()->text(),
            QStringLiteral("Search inside ZIP-compressed .udf archives (desktop search cannot index .udf)."));
}

// Shell completion ends a folder's name with "/": the folder is still named on its button and
// in the audit report, whichever way it came (from the desktop or from the folder panel).
TEST(CaseFolderHub_frame, folderNamedWithATrailingSlashKeepsItsName) {
  HubHarness hub;
  CaseFolder folder;
  const QString name = QDir(folder.root()).dirName();
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root() + QLatin1Char('/'));
  CaseFolderHubUIState &state = view.state();
  EXPECT_EQ(view.folderButton()->text(), name);
  view.state().setSelectedTab(CaseFolderHubUIState::verifyTab);
  QTest::mouseClick(view.verifyTab()->startButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntilIdle(state));
  state.copyAuditReport();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(QStringLiteral("- **Klasör:** ") + name + QLatin1Char('\n'))) << copied.toStdString();

  hub.studio.prompts.folderAnswers.push_back(folder.root() + QStringLiteral("//"));
  state.setFolder(QString());
  QTest::mouseClick(view.folderButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return !state.folderPath().isEmpty(); }));
  EXPECT_EQ(view.folderButton()->text(), name);
  EXPECT_EQ(state.folderPath(), folder.root());
}

TEST(CaseFolderHub_frame, choosingAFolderKeepsResultsAndClearsTheError) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  UDFCaseFolderHubSheetView &view = hub.open();
  CaseFolderHubUIState &state = view.state();
  state.setFolder(fileAt(generated.root(), QStringLiteral("yok")));
  view.state().setSelectedTab(CaseFolderHubUIState::verifyTab);
  QTest::mouseClick(view.verifyTab()->startButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntilIdle(state));
  ASSERT_TRUE(state.errorMessage().has_value());
  EXPECT_EQ(*state.errorMessage(),
            fileAt(generated.root(), QStringLiteral("yok")) + QStringLiteral(": No such file or directory"));
  EXPECT_TRUE(view.errorStrip()->isVisible());
  EXPECT_EQ(view.errorLabel()->text(), *state.errorMessage());
  EXPECT_EQ(view.errorLabel()->textFormat(), Qt::PlainText);

  hub.studio.prompts.folderAnswers.push_back(generated.root());
  QTest::mouseClick(view.folderButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return state.folderPath() == generated.root(); }));
  EXPECT_FALSE(state.errorMessage().has_value());
  EXPECT_FALSE(view.errorStrip()->isVisible());
  // The case folder is one that exists: its panel makes no new folder.
  ASSERT_EQ(hub.studio.prompts.folderPanelsAsked.size(), 1U);
  EXPECT_FALSE(hub.studio.prompts.folderPanelsAsked[0].canCreateFolders);

  // A cancelled panel changes nothing.
  hub.studio.prompts.folderAnswers.push_back(std::nullopt);
  QTest::mouseClick(view.folderButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return hub.studio.prompts.folderPanelsAsked.size() == 2; }, 5000)) << "no panel was shown";
  EXPECT_EQ(state.folderPath(), generated.root());
}

TEST(CaseFolderHub_search, turkishCaseRulesSummaryAndCards) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  CaseFolderHubUIState &state = view.state();
  const struct {
    QString query;
    QStringList hits;
    QString summary;
  } cases[] = {
      {"tutanak",
       {"01-tutanak.udf=2", "05-imzali.udf=1", "alt/04-kesif.udf=1"},
       "Scanned 10 .udf file(s) · Found 3 matching document(s)"},
      {"İSTİNAF", {"02-istinaf.udf=2", "03-karar.udf=1"}, "Scanned 10 .udf file(s) · Found 2 matching document(s)"},
      {"istinaf", {"02-istinaf.udf=2", "03-karar.udf=1"}, "Scanned 10 .udf file(s) · Found 2 matching document(s)"},
      {"temyiz", {}, "Scanned 10 .udf file(s) · Found 0 matching document(s)"},
  };
  for (const auto &c : cases) {
    search(view, c.query);
    EXPECT_TRUE(state.isRunning()) << c.query.toStdString();
    EXPECT_TRUE(view.progressStrip()->isVisible());
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(hitSummary(state), c.hits) << c.query.toStdString();
    EXPECT_EQ(view.searchTab()->summaryLabel()->text(), c.summary);
    EXPECT_EQ(view.searchTab()->results()->model()->rowCount(), c.hits.size());
    EXPECT_FALSE(view.progressStrip()->isVisible());
  }
  // The signed document's card and the badge; snippets come with the hit.
  search(view, QStringLiteral("tutanak"));
  ASSERT_TRUE(waitUntilIdle(state));
  EXPECT_TRUE(state.searchHits()[1].isSigned);
  EXPECT_EQ(CaseFolderSearchHitDelegate::badgeText(12), QStringLiteral("12×"));
  EXPECT_EQ(state.searchHits()[0].snippets.size(), 2);

  hub.model().setLanguage(VelkLanguage::tr);
  EXPECT_EQ(view.searchTab()->summaryLabel()->text(), QStringLiteral("10 .udf dosyası tarandı · 3 belgede eşleşme bulundu"));
  hub.model().setLanguage(VelkLanguage::en);
}

// Which of the marks' colours the card's mark in `row` is drawn in, as the list paints it: the
// colour most of the mark's pixels lie nearest to, among those that lie near any.
QString markColourOf(CaseFolderResultList &list, int row) {
  const auto *delegate = static_cast<const CaseFolderSearchHitDelegate *>(list.cardDelegate());
  const QRect mark = delegate->markRect(list.visualRect(list.model()->index(row, 0)));
  QWidget *sheet = list.window();
  const QImage painted = sheet->grab(QRect(list.viewport()->mapTo(sheet, mark.topLeft()), mark.size())).toImage();
  const struct {
    const char *name;
    QColor color;
  } colours[] = {{"success", VelkGlassTokens::success()},
                 {"danger", VelkGlassTokens::danger()},
                 {"neutral", VelkGlassTokens::textSecondary()},
                 {"accent", CaseFolderHubLook::accent()}};
  std::map<std::string, int> votes;
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = 0; x < painted.width(); ++x) {
      const QColor pixel = painted.pixelColor(x, y);
      const auto distance = [&](const QColor &c) {
        return std::abs(pixel.red() - c.red()) + std::abs(pixel.green() - c.green()) + std::abs(pixel.blue() - c.blue());
      };
      const auto nearest = std::min_element(std::begin(colours), std::end(colours),
                                            [&](const auto &a, const auto &b) { return distance(a.color) < distance(b.color); });
      if (distance(nearest->color) < 60) {
        ++votes[nearest->name];
      }
    }
  }
  const auto most = std::max_element(votes.begin(), votes.end(),
                                     [](const auto &a, const auto &b) { return a.second < b.second; });
  return most == votes.end() ? QString() : QString::fromStdString(most->first);
}

// A search card of a signed document shows the success seal only once a check of the file's
// signature found it holds; a document changed after signing, or whose signature is no signature,
// gets the red warning, as its audit row does; until its check ends a card claims nothing. A second
// search shows what the checks found at once.
TEST(CaseFolderHub_search, aCardShowsTheSealOnlyForASignatureThatHolds) {
  TestPKI pki;
  pki.makeRoot("kok", "/CN=Deneme Kök");
  pki.makeCertificate("avukat", "kok", "/CN=Av. Zeynep Kaya");
  CaseFolder folder;
  const QByteArray content = contentXMLOfLines({"İmzalı istinaf dilekçesi"});
  const QByteArray signature = pki.signWithOpenSSL(content, {"avukat"});
  const QByteArray changed = contentXMLOfLines({"İmzadan sonra değiştirilmiş istinaf dilekçesi"});
  ASSERT_TRUE(pki.verifyWithOpenSSL(content, signature, "kok"));
  ASSERT_FALSE(pki.verifyWithOpenSSL(changed, signature, "kok"));
  folder.write("1-imzali.udf", containerOf(content, signature));
  folder.write("2-degistirilmis.udf", containerOf(changed, signature));
  folder.write("3-imzasi-bozuk.udf", containerOf(content, "imza değil"));
  folder.writeDocument("4-taslak.udf", {"İmzasız taslak dilekçe"});
  const QStringList expected = {"success", "danger", "danger", "accent"};

  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    SCOPED_TRACE(language.rawValue().toStdString());
    HubHarness hub;
    hub.model().setLanguage(language);
    UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
    hub.sheet()->resize(UDFCaseFolderHubSheetView::kSheetSize);
    CaseFolderHubUIState &state = view.state();
    CaseFolderResultList *list = view.searchTab()->results();
    // As the hits land, none of the signed files has been checked.
    std::vector<int> sealsAtLanding;
    QObject::connect(&state, &CaseFolderHubUIState::searchResultsChanged, &state, [&] {
      for (int row = 0; row < list->model()->rowCount(); ++row) {
        sealsAtLanding.push_back(list->model()->index(row, 0).data(CaseFolderSearchHitModel::sealRole).toInt());
      }
    });
    search(view, QStringLiteral("dilekçe"));
    ASSERT_TRUE(waitUntilIdle(state));
    ASSERT_EQ(list->model()->rowCount(), 4);
    ASSERT_EQ(state.searchHits()[0].relativePath, QStringLiteral("1-imzali.udf"));
    EXPECT_EQ(sealsAtLanding, (std::vector<int>{int(UDFSignatureSeal::unchecked), int(UDFSignatureSeal::unchecked),
                                                int(UDFSignatureSeal::unchecked), int(UDFSignatureSeal::unchecked)}));

    ASSERT_TRUE(waitFor([&] {
      for (int row = 0; row < 3; ++row) {
        if (list->model()->index(row, 0).data(CaseFolderSearchHitModel::sealRole).toInt() == int(UDFSignatureSeal::unchecked)) {
          return false;
        }
      }
      return true;
    }));
    QStringList drawn;
    EXPECT_TRUE(waitFor(
        [&] {
          drawn.clear();
          for (int row = 0; row < 4; ++row) {
            drawn << markColourOf(*list, row);
          }
          return drawn == expected;
        },
        5000));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(list->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
              velkText(QStringLiteral("Signature verified"), QStringLiteral("İmza doğrulandı"), language));
    EXPECT_EQ(list->model()->index(1, 0).data(Qt::ToolTipRole).toString(),
              velkText(QStringLiteral("Signature does not verify"), QStringLiteral("İmza doğrulanamadı"), language));
    EXPECT_FALSE(list->model()->index(3, 0).data(Qt::ToolTipRole).isValid());
    // The audit says the same of the same files.
    state.setSelectedTab(CaseFolderHubUIState::verifyTab);
    state.runBatchVerify();
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.verifyCounts().intact, 1);
    EXPECT_EQ(state.verifyCounts().problems, 2);
    state.setSelectedTab(CaseFolderHubUIState::searchTab);
    saveScreenshot(*hub.sheet(), QStringLiteral("case-folder-hub-search-seals"), language);

    // Searched again, the cards show what the checks found as they land.
    sealsAtLanding.clear();
    search(view, QStringLiteral("dilekçe"));
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(sealsAtLanding, (std::vector<int>{int(UDFSignatureSeal::intact), int(UDFSignatureSeal::broken),
                                                int(UDFSignatureSeal::broken), int(UDFSignatureSeal::unchecked)}));
  }
}

// A file whose sign.sgn holds no bytes carries a signature all the same, and a broken one: its
// card gets the red warning once checked, and the audit counts it among the problems, never among
// the unsigned files.
TEST(CaseFolderHub_search, anEmptySignatureEntryGetsTheBrokenMark) {
  CaseFolder folder;
  folder.write("1-bos-imza.udf", containerOf(contentXMLOfLines({"Boş imzalı dilekçe"}), QByteArray()));
  folder.writeDocument("2-taslak.udf", {"İmzasız taslak dilekçe"});
  HubHarness hub;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
  CaseFolderHubUIState &state = view.state();
  const QAbstractItemModel *cards = view.searchTab()->results()->model();
  search(view, QStringLiteral("dilekçe"));
  ASSERT_TRUE(waitUntilIdle(state));
  ASSERT_EQ(cards->rowCount(), 2);
  ASSERT_EQ(state.searchHits()[0].relativePath, QStringLiteral("1-bos-imza.udf"));
  EXPECT_TRUE(state.searchHits()[0].isSigned);
  EXPECT_FALSE(state.searchHits()[1].isSigned);
  const auto sealOf = [&](int row) { return cards->index(row, 0).data(CaseFolderSearchHitModel::sealRole).toInt(); };
  ASSERT_TRUE(waitFor([&] { return sealOf(0) != int(UDFSignatureSeal::unchecked); }));
  EXPECT_EQ(sealOf(0), int(UDFSignatureSeal::broken));
  EXPECT_EQ(cards->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Signature does not verify"));
  EXPECT_FALSE(cards->index(1, 0).data(Qt::ToolTipRole).isValid());

  state.setSelectedTab(CaseFolderHubUIState::verifyTab);
  state.runBatchVerify();
  ASSERT_TRUE(waitUntilIdle(state));
  EXPECT_EQ(state.verifyCounts().intact, 0);
  EXPECT_EQ(state.verifyCounts().unsignedCount, 1);
  EXPECT_EQ(state.verifyCounts().problems, 1);
}

// A listed signed file that changes on disk while its card is on screen (written over with text,
// or replaced by a changed copy renamed over it, as editors save) loses its seal without a new
// search, and gets it back once it holds what was signed again.
TEST(CaseFolderHub_search, aCardsSealFollowsItsFileOnDisk) {
  TestPKI pki;
  pki.makeRoot("kok", "/CN=Deneme Kök");
  pki.makeCertificate("avukat", "kok", "/CN=Av. Zeynep Kaya");
  const QByteArray content = contentXMLOfLines({"İmzalı istinaf dilekçesi"});
  const QByteArray signature = pki.signWithOpenSSL(content, {"avukat"});
  const QByteArray signedBytes = containerOf(content, signature);
  const QByteArray changedBytes = containerOf(contentXMLOfLines({"İmzadan sonra değiştirilmiş istinaf dilekçesi"}), signature);
  const struct {
    const char *what;
    QByteArray changedTo;
    std::function<void(const QString &, const QByteArray &)> write;
  } cases[] = {
      {"written over with text", QByteArray("Bu dosya artık düz metin.\n"), writeInPlace},
      {"replaced by a changed copy", changedBytes, renameOver},
  };
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(language.rawValue().toStdString() + ", " + c.what);
      CaseFolder folder;
      const QString listed = folder.write("1-imzali.udf", signedBytes);
      folder.write("2-imzali.udf", signedBytes);
      HubHarness hub;
      hub.model().setLanguage(language);
      UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
      hub.sheet()->resize(UDFCaseFolderHubSheetView::kSheetSize);
      CaseFolderResultList *list = view.searchTab()->results();
      search(view, QStringLiteral("istinaf"));
      ASSERT_TRUE(waitUntilIdle(view.state()));
      ASSERT_EQ(list->model()->rowCount(), 2);
      const auto sealOf = [&](int row) { return list->model()->index(row, 0).data(CaseFolderSearchHitModel::sealRole).toInt(); };
      ASSERT_TRUE(
          waitFor([&] { return sealOf(0) == int(UDFSignatureSeal::intact) && sealOf(1) == int(UDFSignatureSeal::intact); }));

      c.write(listed, c.changedTo);
      ASSERT_TRUE(waitFor([&] { return sealOf(0) == int(UDFSignatureSeal::broken); }, 10000));
      EXPECT_TRUE(waitFor([&] { return markColourOf(*list, 0) == QStringLiteral("danger"); }, 5000));
      EXPECT_EQ(markColourOf(*list, 0), QStringLiteral("danger"));
      EXPECT_EQ(markColourOf(*list, 1), QStringLiteral("success"));
      saveScreenshot(*hub.sheet(), QStringLiteral("case-folder-hub-seal-changed-on-disk"), language);
      c.write(listed, signedBytes);
      ASSERT_TRUE(waitFor([&] { return sealOf(0) == int(UDFSignatureSeal::intact); }, 10000));
      EXPECT_TRUE(waitFor([&] { return markColourOf(*list, 0) == QStringLiteral("success"); }, 5000));
    }
  }
}

TEST(CaseFolderHub_search, blankQueryOrNoFolderNeverSearches) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  UDFCaseFolderHubSheetView &view = hub.open();
  CaseFolderHubUIState &state = view.state();
  // Return in the field, with no folder yet and then with blanks only, starts nothing.
  search(view, QStringLiteral("tutanak"));
  EXPECT_FALSE(state.isRunning());
  EXPECT_FALSE(view.searchTab()->searchButton()->isEnabled());
  state.setFolder(generated.root());
  search(view, QStringLiteral("   \t "));
  EXPECT_FALSE(state.isRunning());
  EXPECT_FALSE(view.searchTab()->searchButton()->isEnabled());
  QTest::mouseClick(view.searchTab()->searchButton(), Qt::LeftButton);
  EXPECT_FALSE(state.isRunning());
  EXPECT_FALSE(state.hasSearched());
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::caseFolderHub);
}

TEST(CaseFolderHub_search, openInTabOpensTheDocumentAndClosesTheHub) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  search(view, QStringLiteral("istinaf"));
  ASSERT_TRUE(waitUntilIdle(view.state()));
  CaseFolderResultList *results = view.searchTab()->results();
  ASSERT_EQ(results->model()->rowCount(), 2);
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->openButtonRect(1).center());
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
  ASSERT_TRUE(waitFor([&] { return hub.model().activeTab() != nullptr; }));
  EXPECT_EQ(hub.model().activeTab()->filePath(), fileAt(generated.root(), QStringLiteral("03-karar.udf")));
}

// A hit whose file was deleted after the search: the hub closes as for any hit, and the error
// says which file could not be opened, not only why.
TEST(CaseFolderHub_search, openInTabOfAFileDeletedSinceNamesIt) {
  HubHarness hub;
  hub.model().setLanguage(VelkLanguage::tr);
  GeneratedCaseFolder generated;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  search(view, QStringLiteral("istinaf"));
  ASSERT_TRUE(waitUntilIdle(view.state()));
  CaseFolderResultList *results = view.searchTab()->results();
  ASSERT_EQ(results->model()->rowCount(), 2);
  ASSERT_TRUE(QFile::remove(fileAt(generated.root(), QStringLiteral("03-karar.udf"))));
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->openButtonRect(1).center());
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
  ASSERT_TRUE(waitFor([&] { return hub.model().toast().toastIsError(); }));
  EXPECT_TRUE(hub.model().tabs().empty());
  EXPECT_TRUE(hub.model().toast().toastMessage().value_or(QString()).startsWith(QStringLiteral("“03-karar.udf” açılamadı: ")))
      << hub.model().toast().toastMessage().value_or(QString()).toStdString();
}

TEST(CaseFolderHub_verify, countsMatchTheCommandLineToolAndProgressCountsFiles) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  CaseFolderHubUIState &state = view.state();
  QTest::keyClick(hub.sheet(), Qt::Key_2, Qt::ControlModifier);
  ASSERT_EQ(view.shownBody(), view.verifyTab());
  EXPECT_FALSE(view.verifyTab()->intactPill()->isVisible());
  EXPECT_FALSE(view.verifyTab()->copyButton()->isVisible());

  std::vector<std::pair<QString, int>> reports;
  QObject::connect(&state, &CaseFolderHubUIState::progressChanged, &state,
                   [&] { reports.emplace_back(state.progressLabel(), state.progressPercent()); });
  QTest::mouseClick(view.verifyTab()->startButton(), Qt::LeftButton);
  EXPECT_FALSE(view.verifyTab()->startButton()->isEnabled());
  ASSERT_TRUE(waitUntilIdle(state));
  ASSERT_GE(reports.size(), 11u);
  EXPECT_EQ(reports[0], std::make_pair(QStringLiteral("Auditing sign.sgn signatures…"), 0));
  EXPECT_EQ(reports[3], std::make_pair(QStringLiteral("(3/10) 03-karar.udf"), 30));
  EXPECT_EQ(reports[10], std::make_pair(QStringLiteral("(10/10) 04-kesif.udf"), 100));

  const CliAuditCounts cli = cliAuditCounts(generated.root());
  const CaseFolderHubUIState::VerifyCounts counts = state.verifyCounts();
  EXPECT_EQ(counts.intact, cli.intact);
  EXPECT_EQ(counts.unsignedCount, cli.unsignedCount);
  EXPECT_EQ(counts.problems, cli.problems);
  EXPECT_EQ(cli.problems, 2);
  EXPECT_EQ(view.verifyTab()->intactPill()->text(), QStringLiteral("✓ ") + QString::number(cli.intact));
  EXPECT_EQ(view.verifyTab()->unsignedPill()->text(), QStringLiteral("— ") + QString::number(cli.unsignedCount));
  EXPECT_EQ(view.verifyTab()->problemPill()->text(), QStringLiteral("✗ 2"));
  EXPECT_TRUE(view.verifyTab()->problemPill()->isVisible());
  EXPECT_EQ(view.verifyTab()->results()->model()->rowCount(), 10);

  QTest::mouseClick(view.verifyTab()->copyButton(), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            UDFCaseFolderService::markdownAuditReport(state.verifyItems(), QDir(generated.root()).dirName()));
  EXPECT_EQ(hub.model().toast().toastMessage().value_or(QString()), QStringLiteral("Audit report copied as Markdown"));

  // Another folder chosen after the audit: the report still names the folder it audited.
  CaseFolder other;
  hub.studio.prompts.folderAnswers.push_back(other.root());
  QTest::mouseClick(view.folderButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return state.folderPath() == other.root(); }));
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(view.verifyTab()->copyButton(), Qt::LeftButton);
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(QStringLiteral("- **Klasör:** ") + QDir(generated.root()).dirName() + QLatin1Char('\n')))
      << copied.toStdString();
  EXPECT_FALSE(copied.contains(QDir(other.root()).dirName()));
}

TEST(CaseFolderHub_verify, folderWithoutDocumentsShowsZeroPillsAndNoCopy) {
  HubHarness hub;
  CaseFolder empty;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, empty.root());
  view.state().setSelectedTab(CaseFolderHubUIState::verifyTab);
  QTest::mouseClick(view.verifyTab()->startButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntilIdle(view.state()));
  EXPECT_EQ(view.verifyTab()->intactPill()->text(), QStringLiteral("✓ 0"));
  EXPECT_EQ(view.verifyTab()->unsignedPill()->text(), QStringLiteral("— 0"));
  EXPECT_FALSE(view.verifyTab()->problemPill()->isVisible());
  EXPECT_FALSE(view.verifyTab()->copyButton()->isVisible());
}

TEST(CaseFolderHub_verify, workedFromTheKeyboardAlone) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  QDialog *sheet = hub.sheet();
  QTest::keyClick(sheet, Qt::Key_PageDown, Qt::ControlModifier);
  ASSERT_EQ(view.shownBody(), view.verifyTab());
  VelkGlassLabelButton *start = view.verifyTab()->startButton();
  for (int i = 0; i < 12 && QApplication::focusWidget() != start; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), start);
  QTest::keyClick(start, Qt::Key_Space);
  ASSERT_TRUE(waitUntilIdle(view.state()));
  ASSERT_TRUE(view.state().hasVerified());
  // Return on the current row opens its file and closes the hub.
  CaseFolderResultList *rows = view.verifyTab()->results();
  rows->setFocus();
  rows->setCurrentIndex(rows->model()->index(1, 0));
  QTest::keyClick(rows, Qt::Key_Return);
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
  ASSERT_TRUE(waitFor([&] { return hub.model().activeTab() != nullptr; }));
  EXPECT_EQ(hub.model().activeTab()->filePath(), fileAt(generated.root(), QStringLiteral("02-istinaf.udf")));
}

TEST(CaseFolderHub_verify, aRunReachesOnlyThePresentationThatStartedIt) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  CaseFolder small;
  small.writeDocument(QStringLiteral("tek.udf"), {QStringLiteral("Tek belge")});
  UDFCaseFolderHubSheetView &first = openOnFolder(hub, generated.root());
  first.state().runBatchVerify();
  ASSERT_TRUE(first.state().isRunning());
  // Another showing of the hub takes the place of the first while its audit is under way, and
  // audits a folder of its own.
  UDFCaseFolderHubSheetView &second = hub.open();
  CaseFolderHubUIState &state = second.state();
  EXPECT_FALSE(state.isRunning());
  state.setFolder(small.root());
  std::vector<QString> labels;
  QObject::connect(&state, &CaseFolderHubUIState::progressChanged, &state, [&] { labels.push_back(state.progressLabel()); });
  state.runBatchVerify();
  ASSERT_TRUE(waitUntilIdle(state));
  ASSERT_EQ(state.verifyItems().size(), 1U);
  EXPECT_EQ(state.verifyItems()[0].fileName, QStringLiteral("tek.udf"));
  // Time for the first audit of ten files to end: nothing of it must come here.
  QTest::qWait(1500);
  EXPECT_EQ(state.verifyItems().size(), 1U);
  EXPECT_FALSE(state.isRunning());
  for (const QString &label : labels) {
    EXPECT_FALSE(label.contains(QStringLiteral("/10)"))) << label.toStdString();
  }
}

// The first press on a list gives it the keyboard; that must move nothing under the pointer,
// so the card whose button was pressed is the one that opens, however far down the list is.
TEST(CaseFolderHub_lists, aClickOpensTheCardPressedInALongScrolledList) {
  CaseFolder folder;
  fillLongFolder(folder, 300);
  const struct {
    const char *what;
    int tab;
    int filePathRole;
    int notches;
  } cases[] = {
      {"search results, six notches down", CaseFolderHubUIState::searchTab, CaseFolderSearchHitModel::filePathRole, 6},
      {"search results, far down", CaseFolderHubUIState::searchTab, CaseFolderSearchHitModel::filePathRole, 200},
      {"audit rows, six notches down", CaseFolderHubUIState::verifyTab, CaseFolderVerifyItemModel::filePathRole, 6},
      {"audit rows, far down", CaseFolderHubUIState::verifyTab, CaseFolderVerifyItemModel::filePathRole, 200},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    HubHarness hub;
    UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
    CaseFolderResultList *list = listAfterRun(view, c.tab);
    ASSERT_EQ(list->model()->rowCount(), 300);
    turnWheel(list, c.notches);
    const int scrolled = list->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    ASSERT_FALSE(list->hasFocus());
    const QPoint button = middleCardButton(*list);
    const QString clicked = list->indexAt(button).data(c.filePathRole).toString();
    ASSERT_FALSE(clicked.isEmpty());

    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, button);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
    ASSERT_TRUE(waitFor([&] { return hub.model().activeTab() != nullptr; }));
    EXPECT_EQ(hub.model().activeTab()->filePath(), clicked);
  }
}

// Tabbing into a scrolled list gives the keyboard the first card in sight, where the eye is,
// and scrolls nothing; a button pressed and let go over another card's button opens nothing;
// Return then opens the card the keyboard has.
TEST(CaseFolderHub_lists, tabbingInAndAPressMovedOffMoveNothing) {
  CaseFolder folder;
  fillLongFolder(folder, 300);
  HubHarness hub;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
  CaseFolderResultList *list = listAfterRun(view, CaseFolderHubUIState::searchTab);
  turnWheel(list, 6);
  const int scrolled = list->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  for (int i = 0; i < 12 && QApplication::focusWidget() != list; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
  const QModelIndex current = list->currentIndex();
  ASSERT_TRUE(current.isValid());
  const QRect currentRect = list->visualRect(current);
  EXPECT_GE(currentRect.top(), 0);
  EXPECT_LT(currentRect.top(), list->viewport()->height());
  ASSERT_GT(current.row(), 0);
  EXPECT_LT(list->visualRect(list->model()->index(current.row() - 1, 0)).top(), 0) << "the card above it starts in sight";

  const QPoint pressed = middleCardButton(*list);
  const QPoint released = list->openButtonRect(list->indexAt(pressed).row() + 1).center();
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, pressed);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, released);
  // Time for a card to open: none must.
  QTest::qWait(50);
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::caseFolderHub);
  EXPECT_TRUE(hub.model().tabs().empty());
  EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);

  const QString keyed = list->currentIndex().data(CaseFolderSearchHitModel::filePathRole).toString();
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
  ASSERT_TRUE(waitFor([&] { return hub.model().activeTab() != nullptr; }));
  EXPECT_EQ(hub.model().activeTab()->filePath(), keyed);
}

// A case folder of `count` documents whose excerpt around "MAHKEME" runs long: a card's lines
// wrap at the sheet's smallest width and not at a wider one, so its height follows the width.
void fillFolderOfLongExcerpts(const CaseFolder &folder, int count) {
  for (int i = 0; i < count; ++i) {
    folder.writeDocument(QStringLiteral("karar-%1.udf").arg(i, 3, 10, QLatin1Char('0')),
                         {QStringLiteral("Davacı vekilinin istinaf dilekçesinde ileri sürdüğü hususlar incelenerek "
                                         "MAHKEME %1 kararının usul ve yasaya uygun olduğu, delillerin takdirinde bir "
                                         "isabetsizlik bulunmadığı anlaşılmıştır.")
                              .arg(i)});
  }
}

// A point of the sheet, where the pointer stands, and what stands under it in a result list.
struct UnderThePointer {
  QPoint inSheet;
  QString file;
  int filePathRole = 0;

  // Where the point falls in the list's viewport now.
  QPoint in(const CaseFolderResultList &list) const { return list.viewport()->mapFrom(list.window(), inSheet); }
  // The file of the card whose open button is under the point now; empty when none is.
  QString fileNow(const CaseFolderResultList &list) const {
    const QPoint at = in(list);
    const QModelIndex card = list.indexAt(at);
    return card.isValid() && list.openButtonRect(card.row()).contains(at) ? card.data(filePathRole).toString() : QString();
  }
};

// The open button of the card nearest the middle of the list's viewport (the middle may fall
// between two cards).
UnderThePointer pointAtMiddleCard(const CaseFolderResultList &list, int filePathRole) {
  const QRect shown = list.viewport()->rect();
  for (int y = shown.center().y(); y <= shown.bottom(); ++y) {
    if (const QModelIndex card = list.indexAt(QPoint(shown.center().x(), y)); card.isValid()) {
      const QPoint button = list.openButtonRect(card.row()).center();
      return {list.viewport()->mapTo(list.window(), button), card.data(filePathRole).toString(), filePathRole};
    }
  }
  return {};
}

// A press and release of the left button at the point, as the user clicks.
void clickAt(CaseFolderResultList &list, const UnderThePointer &pointer) {
  QTest::mousePress(list.viewport(), Qt::LeftButton, {}, pointer.in(list));
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, pointer.in(list));
}

// Turns the event loop for `milliseconds`, checking after every turn that the card under the
// pointer is still the one it was; false at the first turn it is not.
bool holdsStillFor(const CaseFolderResultList &list, const UnderThePointer &pointer, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    QTest::qWait(5);
    if (pointer.fileNow(list) != pointer.file) {
      ADD_FAILURE() << "after " << clock.elapsed() << " ms the pointer is over " << pointer.fileNow(list).toStdString()
                    << " instead of " << pointer.file.toStdString();
      return false;
    }
  }
  return true;
}

// A document long enough that reading it takes a folder run a good second (tens of megabytes of
// text), without the phrase the lists are searched for.
QByteArray longDocument() {
  QStringList lines;
  for (int i = 0; i < 150000; ++i) {
    lines << QStringLiteral("%1. Davacı vekilinin dilekçesinde belirtilen hususlar dosya kapsamıyla birlikte değerlendirildi.")
                 .arg(i);
  }
  return containerOf(contentXMLOfLines(lines), {});
}

// A new search or audit started from a list on screen leaves that list where it stands until its
// results replace it, wherever the list was scrolled to and however long it is: the card under the
// pointer stays under it, and a click 0.3 s after Enter opens that card's document. A long
// document in the folder keeps the run going meanwhile.
TEST(CaseFolderHub_lists, aNewRunLeavesTheCardUnderThePointerWhereItStands) {
  const QByteArray slowToRead = longDocument();
  CaseFolder longFolder;
  fillFolderOfLongExcerpts(longFolder, 300);
  longFolder.write(QStringLiteral("uzun/ek-dosya.udf"), slowToRead);
  CaseFolder shortFolder;
  fillFolderOfLongExcerpts(shortFolder, 3);
  shortFolder.write(QStringLiteral("uzun/ek-dosya.udf"), slowToRead);
  const struct {
    const char *what;
    const CaseFolder &folder;
    int tab;
    int notches;
  } cases[] = {
      {"search, ten notches down", longFolder, CaseFolderHubUIState::searchTab, 10},
      {"search, at the top of the list", longFolder, CaseFolderHubUIState::searchTab, 0},
      {"search, a list that fits", shortFolder, CaseFolderHubUIState::searchTab, 0},
      {"audit, ten notches down", longFolder, CaseFolderHubUIState::verifyTab, 10},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    HubHarness hub;
    UDFCaseFolderHubSheetView &view = openOnFolder(hub, c.folder.root());
    CaseFolderHubUIState &state = view.state();
    state.setSelectedTab(c.tab);
    const bool searching = c.tab == CaseFolderHubUIState::searchTab;
    const int role = searching ? int(CaseFolderSearchHitModel::filePathRole) : int(CaseFolderVerifyItemModel::filePathRole);
    CaseFolderResultList *list = searching ? view.searchTab()->results() : view.verifyTab()->results();
    if (searching) {
      search(view, QStringLiteral("MAHKEME"));
    } else {
      QTest::mouseClick(view.verifyTab()->startButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntilIdle(state));
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    ASSERT_TRUE(waitFor([&] { return list->visualRect(last).isValid(); }, 10000));
    turnWheel(list, c.notches);
    const UnderThePointer pointer = pointAtMiddleCard(*list, role);
    ASSERT_FALSE(pointer.file.isEmpty());

    if (searching) {
      QLineEdit *field = view.searchTab()->queryField();
      QTest::keyClick(field, Qt::Key_Backspace);
      QTest::keyClick(field, Qt::Key_Return);
    } else {
      QTest::mouseClick(view.verifyTab()->startButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(state.isRunning());
    EXPECT_TRUE(holdsStillFor(*list, pointer, 300));
    ASSERT_TRUE(state.isRunning()) << "the run ended before the click: the document is not long enough";
    EXPECT_TRUE(view.progressStrip()->isVisible());
    clickAt(*list, pointer);
    EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
    ASSERT_TRUE(waitFor([&] { return hub.model().activeTab() != nullptr; }));
    EXPECT_EQ(hub.model().activeTab()->filePath(), pointer.file);
  }
}

// The results of a new run replace a scrolled list from their first card: the best matches of the
// new query stand at the top of the list, not an old offset down, and stay there as the progress
// strip goes. Until they arrive, the old list holds still under the pointer.
TEST(CaseFolderHub_lists, newResultsStartFromTheirFirstCard) {
  CaseFolder folder;
  fillFolderOfLongExcerpts(folder, 300);
  folder.write(QStringLiteral("uzun/ek-dosya.udf"), longDocument());
  const struct {
    const char *what;
    int tab;
    int notches;
    QString firstQuery;
    QString secondQuery;
    VelkLanguage language;
  } cases[] = {
      {"a new query, ten notches down", CaseFolderHubUIState::searchTab, 10, QStringLiteral("MAHKEME"),
       QStringLiteral("kararının"), VelkLanguage::en},
      {"a new query, far down", CaseFolderHubUIState::searchTab, 200, QStringLiteral("MAHKEME"), QStringLiteral("istinaf"),
       VelkLanguage::tr},
      {"the same query again, ten notches down", CaseFolderHubUIState::searchTab, 10, QStringLiteral("MAHKEME"),
       QStringLiteral("MAHKEME"), VelkLanguage::en},
      {"the audit again, ten notches down", CaseFolderHubUIState::verifyTab, 10, {}, {}, VelkLanguage::tr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    HubHarness hub;
    hub.model().setLanguage(c.language);
    UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
    hub.sheet()->resize(UDFCaseFolderHubSheetView::kSheetSize);
    CaseFolderHubUIState &state = view.state();
    state.setSelectedTab(c.tab);
    const bool searching = c.tab == CaseFolderHubUIState::searchTab;
    const int role = searching ? int(CaseFolderSearchHitModel::filePathRole) : int(CaseFolderVerifyItemModel::filePathRole);
    CaseFolderResultList *list = searching ? view.searchTab()->results() : view.verifyTab()->results();
    const auto run = [&](const QString &query) {
      if (searching) {
        search(view, query);
      } else {
        QTest::mouseClick(view.verifyTab()->startButton(), Qt::LeftButton);
      }
    };
    const auto everyCardLaidOut = [&] {
      const int rows = list->model()->rowCount();
      return rows > 0 && list->visualRect(list->model()->index(rows - 1, 0)).isValid();
    };
    run(c.firstQuery);
    ASSERT_TRUE(waitUntilIdle(state));
    ASSERT_TRUE(waitFor(everyCardLaidOut, 10000));
    turnWheel(list, c.notches);
    ASSERT_GT(list->verticalScrollBar()->value(), 0);
    const UnderThePointer pointer = pointAtMiddleCard(*list, role);
    ASSERT_FALSE(pointer.file.isEmpty());

    run(c.secondQuery);
    ASSERT_TRUE(state.isRunning());
    EXPECT_TRUE(holdsStillFor(*list, pointer, 300));
    ASSERT_TRUE(waitUntilIdle(state));
    ASSERT_TRUE(waitFor(everyCardLaidOut, 10000));
    EXPECT_TRUE(waitFor([&] { return !view.progressStrip()->isVisible() && list->verticalScrollBar()->value() == 0; }, 5000));
    EXPECT_FALSE(view.progressStrip()->isVisible());
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    const QModelIndex first = list->model()->index(0, 0);
    EXPECT_EQ(list->indexAt(QPoint(list->viewport()->width() / 2, list->visualRect(first).center().y())), first);
    EXPECT_GE(list->visualRect(first).top(), 0) << "the first card starts above the list";
    EXPECT_LT(list->visualRect(first).top(), list->spacing() * 2 + 1) << "the list does not start at its first card";
    if (searching) {
      EXPECT_EQ(first.data(role).toString(), state.searchHits().front().filePath);
    }
    saveScreenshot(*hub.sheet(),
                   searching ? QStringLiteral("case-folder-hub-new-results") : QStringLiteral("case-folder-hub-new-audit"),
                   c.language);
  }
}

// Widening or narrowing the hub measures every card again at the new width: the card at the top of
// the list stays at the top, where it stood, and a click there opens it.
TEST(CaseFolderHub_lists, aResizeKeepsTheTopCardInView) {
  CaseFolder folder;
  fillFolderOfLongExcerpts(folder, 300);
  const int narrow = UDFCaseFolderHubSheetView::kSheetSize.width();
  const int wide = narrow + 420;
  const struct {
    const char *what;
    int from;
    int to;
  } cases[] = {{"widened", narrow, wide}, {"narrowed", wide, narrow}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    HubHarness hub;
    UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
    QDialog *sheet = hub.sheet();
    sheet->resize(c.from, UDFCaseFolderHubSheetView::kSheetSize.height());
    search(view, QStringLiteral("MAHKEME"));
    ASSERT_TRUE(waitUntilIdle(view.state()));
    CaseFolderResultList *list = view.searchTab()->results();
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    ASSERT_TRUE(waitFor([&] { return list->visualRect(last).isValid(); }, 10000));
    turnWheel(list, 20);
    const auto topCard = [&] {
      for (int y = 0; y < list->viewport()->height(); ++y) {
        if (const QModelIndex card = list->indexAt(QPoint(list->viewport()->width() / 2, y)); card.isValid()) {
          return card;
        }
      }
      return QModelIndex();
    };
    const QModelIndex top = topCard();
    ASSERT_TRUE(top.isValid());
    const int heightBefore = list->visualRect(top).height();
    const int topBefore = list->visualRect(top).top();
    const QString file = top.data(CaseFolderSearchHitModel::filePathRole).toString();

    sheet->resize(c.to, sheet->height());
    ASSERT_TRUE(waitFor([&] { return list->visualRect(last).isValid() && list->visualRect(last).width() > c.to - 200; }, 10000));
    EXPECT_TRUE(waitFor(
        [&] { return list->visualRect(top).height() != heightBefore && list->visualRect(top).top() == topBefore; }, 5000));
    EXPECT_NE(list->visualRect(top).height(), heightBefore) << "the cards' height follows the width";
    EXPECT_EQ(topCard().data(CaseFolderSearchHitModel::filePathRole).toString(), file);
    EXPECT_EQ(list->visualRect(top).top(), topBefore);

    const UnderThePointer pointer{list->viewport()->mapTo(sheet, list->openButtonRect(top.row()).center()), file,
                                  CaseFolderSearchHitModel::filePathRole};
    clickAt(*list, pointer);
    ASSERT_TRUE(waitFor([&] { return hub.model().activeTab() != nullptr; }));
    EXPECT_EQ(hub.model().activeTab()->filePath(), file);
  }
}

// Turns the event loop until `done` holds, checking after every turn that the card under the
// pointer is still the one it was; false when it is not, or on time-out.
bool holdsStillUntil(const CaseFolderResultList &list, const UnderThePointer &pointer, const std::function<bool()> &done,
                     int timeoutMs = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) {
      ADD_FAILURE() << "not done within " << timeoutMs << " ms";
      return false;
    }
    QTest::qWait(5);
    if (pointer.fileNow(list) != pointer.file) {
      ADD_FAILURE() << "after " << clock.elapsed() << " ms the pointer is over " << pointer.fileNow(list).toStdString()
                    << " instead of " << pointer.file.toStdString();
      return false;
    }
  }
  return true;
}

// The parts of a widget painted while it is watched.
class PaintedParts final : public QObject {
public:
  explicit PaintedParts(QWidget *widget) { widget->installEventFilter(this); }
  QRegion painted;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent *>(event)->region();
    }
    return false;
  }
};

// A seal that changes while the list is scrolled far down (its file tampered with, its sign.sgn
// emptied, a changed copy renamed over it, then each put back as signed) redraws its card alone:
// the list keeps its place and the card under the pointer stays under it, scrolled by the wheel
// or with the scroll bar dragged to its end.
TEST(CaseFolderHub_lists, aSealThatChangesRedrawsItsCardAndMovesNothing) {
  TestPKI pki;
  pki.makeRoot("kok", "/CN=Deneme Kök");
  pki.makeCertificate("avukat", "kok", "/CN=Av. Zeynep Kaya");
  const QByteArray content = contentXMLOfLines({"İmzalı MAHKEME kararı"});
  const QByteArray signature = pki.signWithOpenSSL(content, {"avukat"});
  const QByteArray signedBytes = containerOf(content, signature);
  CaseFolder folder;
  fillFolderOfLongExcerpts(folder, 300);
  for (int i = 1; i < 300; i += 4) {
    folder.write(QStringLiteral("karar-%1.udf").arg(i, 3, 10, QLatin1Char('0')), signedBytes);
  }
  const struct {
    const char *what;
    int notches; // none: the scroll bar dragged to its end
    QByteArray changedTo;
    std::function<void(const QString &, const QByteArray &)> write;
  } cases[] = {
      {"tampered with, 80 notches down", 80,
       containerOf(contentXMLOfLines({"İmzadan sonra değiştirilmiş MAHKEME kararı"}), signature), writeInPlace},
      {"its sign.sgn emptied, the scroll bar at its end", -1, containerOf(content, QByteArray()), writeInPlace},
      {"a changed copy renamed over it, 60 notches down", 60,
       containerOf(contentXMLOfLines({"İmzadan sonra değiştirilmiş MAHKEME kararı"}), signature), renameOver},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    HubHarness hub;
    UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
    hub.sheet()->resize(UDFCaseFolderHubSheetView::kSheetSize);
    CaseFolderResultList *list = view.searchTab()->results();
    const QAbstractItemModel *cards = list->model();
    search(view, QStringLiteral("MAHKEME"));
    ASSERT_TRUE(waitUntilIdle(view.state()));
    ASSERT_EQ(cards->rowCount(), 300);
    const auto sealOf = [&](int row) { return cards->index(row, 0).data(CaseFolderSearchHitModel::sealRole).toInt(); };
    const auto isSigned = [&](int row) { return cards->index(row, 0).data(CaseFolderSearchHitModel::isSignedRole).toBool(); };
    ASSERT_TRUE(waitFor([&] {
      for (int row = 0; row < cards->rowCount(); ++row) {
        if (isSigned(row) && sealOf(row) == int(UDFSignatureSeal::unchecked)) {
          return false;
        }
      }
      return list->visualRect(cards->index(cards->rowCount() - 1, 0)).isValid();
    }));
    QScrollBar *bar = list->verticalScrollBar();
    PaintedParts scrolledPaint(list->viewport());
    if (c.notches >= 0) {
      turnWheel(list, c.notches);
    } else {
      bar->setValue(bar->maximum());
    }
    // The scrolled list drawn, so that what the seal's change draws is told apart from it.
    ASSERT_TRUE(waitFor([&] { return !scrolledPaint.painted.isEmpty(); }));
    const int scrolled = bar->value();
    const UnderThePointer pointer = pointAtMiddleCard(*list, CaseFolderSearchHitModel::filePathRole);
    ASSERT_FALSE(pointer.file.isEmpty());
    ASSERT_GT(list->indexAt(pointer.in(*list)).row(), 30) << "the list is not scrolled past its first batches";
    // The signed card nearest the pointer.
    int changed = -1;
    for (int row = 0; row < cards->rowCount(); ++row) {
      const QRect card = list->visualRect(cards->index(row, 0));
      if (isSigned(row) && card.intersects(list->viewport()->rect()) &&
          (changed < 0 || std::abs(card.center().y() - pointer.in(*list).y()) <
                              std::abs(list->visualRect(cards->index(changed, 0)).center().y() - pointer.in(*list).y()))) {
        changed = row;
      }
    }
    ASSERT_GE(changed, 0) << "no signed card in sight";
    const QString file = cards->index(changed, 0).data(CaseFolderSearchHitModel::filePathRole).toString();
    const QRect changedCard = list->visualRect(cards->index(changed, 0));

    PaintedParts painted(list->viewport());
    c.write(file, c.changedTo);
    EXPECT_TRUE(holdsStillUntil(*list, pointer, [&] { return sealOf(changed) == int(UDFSignatureSeal::broken); }));
    EXPECT_TRUE(holdsStillFor(*list, pointer, 300));
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_EQ(list->visualRect(cards->index(changed, 0)), changedCard);
    EXPECT_FALSE(painted.painted.isEmpty()) << "the card was not redrawn";
    EXPECT_TRUE(QRegion(changedCard).contains(painted.painted.boundingRect()))
        << "redrawn beyond the card: " << painted.painted.boundingRect().height() << " pixels high";
    EXPECT_EQ(markColourOf(*list, changed), QStringLiteral("danger"));

    c.write(file, signedBytes);
    EXPECT_TRUE(holdsStillUntil(*list, pointer, [&] { return sealOf(changed) == int(UDFSignatureSeal::intact); }));
    EXPECT_TRUE(holdsStillFor(*list, pointer, 300));
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_EQ(markColourOf(*list, changed), QStringLiteral("success"));
  }
}

// The files an export writes are the case folder's: its output folder is looked for there, not
// beside the document on screen, which may be another case's.
TEST(CaseFolderHub_export, theOutputFolderPanelStartsInTheCaseFolder) {
  VELK_NEEDS_SAMPLES();
  HubHarness hub;
  CaseFolder folder;
  finish(hub.model().openSingleFile(hub.studio.copySample(QStringLiteral("cover-letter.udf"))));
  ASSERT_NE(hub.model().activeTab(), nullptr);
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
  view.state().setSelectedTab(CaseFolderHubUIState::exportTab);
  hub.studio.prompts.folderAnswers.push_back(std::nullopt);
  QTest::mouseClick(view.exportTab()->outputButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return !hub.studio.prompts.folderPanelsAsked.empty(); }));
  EXPECT_EQ(hub.studio.prompts.folderPanelsAsked.back().startFolder, folder.root());
  EXPECT_TRUE(view.state().outputFolderPath().isEmpty());
}

TEST(CaseFolderHub_export, pdfWithProgressFailuresListedAndNextFreeNames) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  CaseFolder output;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  CaseFolderHubUIState &state = view.state();
  CaseFolderExportTab *tab = view.exportTab();
  QTest::keyClick(hub.sheet(), Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(tab->formatPicker()->currentText(), QStringLiteral("PDF (.pdf)"));
  EXPECT_FALSE(tab->startButton()->isEnabled());
  hub.studio.prompts.folderAnswers.push_back(output.root());
  QTest::mouseClick(tab->outputButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return tab->startButton()->isEnabled(); }));
  EXPECT_EQ(tab->outputButton()->text(), QDir(output.root()).dirName());
  // An output folder may be a new one, made in the panel.
  ASSERT_FALSE(hub.studio.prompts.folderPanelsAsked.empty());
  EXPECT_TRUE(hub.studio.prompts.folderPanelsAsked.back().canCreateFolders);

  QStringList labels;
  QObject::connect(&state, &CaseFolderHubUIState::progressChanged, &state, [&] { labels.append(state.progressLabel()); });
  for (int round = 1; round <= 2; ++round) {
    QTest::mouseClick(tab->startButton(), Qt::LeftButton);
    EXPECT_FALSE(tab->summaryCard()->isVisible());
    ASSERT_TRUE(waitUntilIdle(state));
    ASSERT_TRUE(state.batchResultSummary().has_value());
    EXPECT_EQ(*state.batchResultSummary(), QStringLiteral("Converted 9/10 .udf files to PDF"));
    EXPECT_EQ(tab->summaryLabel()->text(), *state.batchResultSummary());
    // Fewer written than found: the warning look and the failures, not the success mark.
    EXPECT_EQ(tab->summarySymbolName(), QStringLiteral("exclamationmark.triangle.fill"));
    ASSERT_EQ(state.batchFailures().size(), 1);
    EXPECT_TRUE(state.batchFailures()[0].startsWith(QStringLiteral("07-bozuk.udf: ")));
    EXPECT_TRUE(tab->failureList()->isVisible());
    EXPECT_EQ(tab->failureList()->model()->index(0, 0).data().toString(), state.batchFailures()[0]);
    EXPECT_TRUE(tab->revealButton()->isVisible());
  }
  EXPECT_TRUE(labels.contains(QStringLiteral("Batch exporting .udf files…")));
  EXPECT_TRUE(labels.contains(QStringLiteral("PDF (3/10) 03-karar.udf")));
  const QStringList files = pdfFiles(output.root());
  EXPECT_EQ(files.size(), 18);
  EXPECT_TRUE(files.contains(QStringLiteral("01-tutanak.pdf")));
  EXPECT_TRUE(files.contains(QStringLiteral("01-tutanak_2.pdf")));
  EXPECT_EQ(state.batchRevealPath(), fileAt(output.root(), QStringLiteral("01-tutanak_2.pdf")));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(fileAt(output.root(), QStringLiteral("02-istinaf_2.pdf"))), QPdfDocument::Error::None);
  EXPECT_GE(pdf.pageCount(), 1);

  // Showing the result when no file manager answers says so.
  QStringList revealed;
  hub.model().desktop().setFileRevealer([&revealed](const QString &path, const std::function<void()> &onNoAnswer) {
    revealed << path;
    onNoAnswer();
  });
  QTest::mouseClick(tab->revealButton(), Qt::LeftButton);
  EXPECT_EQ(revealed, QStringList{state.batchRevealPath()});
  EXPECT_TRUE(hub.model().toast().toastIsError());
  EXPECT_EQ(hub.model().toast().toastMessage().value_or(QString()),
            QStringLiteral("Could not show “01-tutanak_2.pdf”: no file manager answered."));
}

// The export's summary takes its look from what was written: every file, some, or none.
TEST(CaseFolderHub_export, summaryLookFollowsWhatWasWritten) {
  const struct {
    QStringList broken;
    QString summary;
    QString symbol;
    int failures;
  } cases[] = {
      {{}, "✓ Converted 2/2 .udf files to TXT", "checkmark.circle.fill", 0},
      {{"b.udf"}, "Converted 1/2 .udf files to TXT", "exclamationmark.triangle.fill", 1},
      {{"a.udf", "b.udf"}, "Converted 0/2 .udf files to TXT", "exclamationmark.triangle.fill", 2},
  };
  for (const auto &c : cases) {
    HubHarness hub;
    CaseFolder folder;
    CaseFolder output;
    for (const QString name : {"a.udf", "b.udf"}) {
      if (c.broken.contains(name)) {
        folder.write(name, "bozuk");
      } else {
        folder.writeDocument(name, {"Metin"});
      }
    }
    UDFCaseFolderHubSheetView &view = openOnFolder(hub, folder.root());
    CaseFolderHubUIState &state = view.state();
    state.setSelectedTab(CaseFolderHubUIState::exportTab);
    state.setExportFormat(UDFExportFormat::txt);
    EXPECT_EQ(view.exportTab()->formatPicker()->currentText(), QStringLiteral("Düz Metin (.txt)"));
    state.setOutputFolder(output.root());
    QTest::mouseClick(view.exportTab()->startButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.batchResultSummary().value_or(QString()), c.summary);
    EXPECT_EQ(view.exportTab()->summarySymbolName(), c.symbol) << c.summary.toStdString();
    EXPECT_EQ(state.batchFailures().size(), c.failures);
    EXPECT_EQ(view.exportTab()->failureList()->isVisible(), c.failures > 0);
    // With nothing written the reveal shows the output folder itself.
    if (c.failures == 2) {
      EXPECT_EQ(state.batchRevealPath(), output.root());
    }
  }
}

TEST(CaseFolderHub_export, closingTheHubStopsTheRunBeforeTheNextFile) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  CaseFolder output;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  CaseFolderHubUIState &state = view.state();
  state.setSelectedTab(CaseFolderHubUIState::exportTab);
  state.setOutputFolder(output.root());
  QDialog *sheet = hub.sheet();
  bool closed = false;
  QObject::connect(&state, &CaseFolderHubUIState::progressChanged, &state, [&] {
    if (!closed && state.progressLabel() == QStringLiteral("PDF (2/10) 02-istinaf.udf")) {
      closed = true;
      QTest::keyClick(sheet, Qt::Key_Escape);
    }
  });
  QTest::mouseClick(view.exportTab()->startButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return closed; }));
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
  // The file under way is still written; nothing after it.
  ASSERT_TRUE(waitFor([&] { return pdfFiles(output.root()).size() == 2; }));
  // Time for a third file to be written: none must.
  QTest::qWait(3000);
  EXPECT_EQ(pdfFiles(output.root()), (QStringList{"01-tutanak.pdf", "02-istinaf.pdf"}));
  // A new showing starts idle and exports the whole folder again, beside what is there.
  UDFCaseFolderHubSheetView &again = openOnFolder(hub, generated.root());
  EXPECT_FALSE(again.state().isRunning());
  again.state().setOutputFolder(output.root());
  again.state().runBatchExport();
  ASSERT_TRUE(waitUntilIdle(again.state()));
  EXPECT_EQ(again.state().batchResultSummary().value_or(QString()), QStringLiteral("Converted 9/10 .udf files to PDF"));
  EXPECT_TRUE(pdfFiles(output.root()).contains(QStringLiteral("02-istinaf_2.pdf")));
  EXPECT_EQ(pdfFiles(output.root()).size(), 11);
}

// A batch export stopped by its Stop control or by closing the hub ends once the file under way
// is written: the window's status strip says how many files were written, where, and that each
// is whole; they are, byte for byte, what an export left to its end writes.
TEST(CaseFolderHub_export, aStoppedExportSaysHowManyWholeFilesItWroteAndWhere) {
  GeneratedCaseFolder generated;
  CaseFolder whole;
  exportWhole(generated.root(), whole.root());
  ASSERT_EQ(textFiles(whole.root()).size(), 9);
  const struct {
    const char *name;
    bool byClosing;
    VelkLanguage language;
    QString strip;
  } cases[] = {
      {"Stop control", false, VelkLanguage::en, "Batch export to TXT stopped: 3 of 10 files written, each one complete, to %1"},
      {"closing the hub", true, VelkLanguage::tr, "Toplu TXT dönüştürmesi durduruldu: 3/10 dosya eksiksiz yazıldı, klasör: %1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    HubHarness hub;
    hub.model().setLanguage(c.language);
    CaseFolder output;
    UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
    CaseFolderHubUIState &state = view.state();
    state.setSelectedTab(CaseFolderHubUIState::exportTab);
    state.setExportFormat(UDFExportFormat::txt);
    state.setOutputFolder(output.root());
    // From the third file on the workers are held: the run waits with that file under way. The
    // raster engine paints large areas on the same workers: the picture is taken before, and the
    // sheet draws nothing while they are held (a stop redraws the progress bar at once).
    std::unique_ptr<HeldWorkers> held;
    QPointer<QDialog> drawnSheet = hub.sheet();
    QObject::connect(&state, &CaseFolderHubUIState::progressChanged, &state, [&] {
      if (state.progressLabel() == QStringLiteral("TXT (2/10) 02-istinaf.udf")) {
        EXPECT_TRUE(view.stopButton()->isVisible());
        saveScreenshot(*hub.sheet(), QStringLiteral("case-folder-hub-export-stop"), c.language);
      }
      if (held == nullptr && state.progressLabel() == QStringLiteral("TXT (3/10) 03-karar.udf")) {
        drawnSheet->setUpdatesEnabled(false);
        held = std::make_unique<HeldWorkers>();
      }
    });
    QTest::mouseClick(view.exportTab()->startButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return held != nullptr; }));
    ASSERT_TRUE(view.stopButton()->isVisible());
    EXPECT_TRUE(view.stopButton()->isEnabled());
    if (c.byClosing) {
      QTest::keyClick(hub.sheet(), Qt::Key_Escape);
      EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
    } else {
      QTest::mouseClick(view.stopButton(), Qt::LeftButton);
      EXPECT_FALSE(view.stopButton()->isEnabled());
      EXPECT_TRUE(state.isRunning()) << "the file under way is still being written";
    }
    EXPECT_FALSE(hub.model().activity().lastCompletedSummary().has_value()) << "told before the file under way was whole";
    held->release();
    if (drawnSheet) {
      drawnSheet->setUpdatesEnabled(true);
    }
    ASSERT_TRUE(waitFor([&] { return hub.model().activity().lastCompletedSummary().has_value(); }));
    EXPECT_EQ(*hub.model().activity().lastCompletedSummary(), c.strip.arg(QDir::toNativeSeparators(output.root())));
    EXPECT_EQ(hub.model().activity().lastCompletedRevealPath(), output.root());
    EXPECT_EQ(hub.model().activity().lastCompletedOutcome(), UDFStudioActivity::Outcome::partial);
    if (!c.byClosing) {
      EXPECT_FALSE(state.isRunning());
      EXPECT_EQ(state.batchResultSummary().value_or(QString()), QStringLiteral("Stopped: Converted 3/10 .udf files to TXT"));
      EXPECT_FALSE(view.progressStrip()->isVisible());
    }
    // Nothing after the file under way, and each file whole: time for another to be written.
    QTest::qWait(500);
    const QStringList written = textFiles(output.root());
    EXPECT_EQ(written, (QStringList{"01-tutanak.txt", "02-istinaf.txt", "03-karar.txt"}));
    for (const QString &name : written) {
      EXPECT_EQ(bytesOf(fileAt(output.root(), name)), bytesOf(fileAt(whole.root(), name))) << name.toStdString();
    }
    EXPECT_EQ(QDir(output.root()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "a temporary file was left behind";

    MainUDFStudioView window(hub.model(), new QWidget);
    window.resize(1020, 680);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    saveScreenshot(window, QStringLiteral("case-folder-hub-export-stopped-strip"), c.language);
  }
}

// The strip shows reports at most once a frame; the last of a burst is shown all the same once
// the reports pause (the first PDF file's report follows the run's status line at once, then the
// page takes its time).
TEST(CaseFolderHub_frame, theStripShowsTheLatestReportWhenReportsPause) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  CaseFolder output;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  CaseFolderHubUIState &state = view.state();
  // The strip belongs to the frame: the run's tab need not be shown.
  state.setOutputFolder(output.root());
  state.runBatchExport();
  const QString first = QStringLiteral("PDF (1/10) 01-tutanak.udf");
  ASSERT_TRUE(waitFor([&] { return state.progressLabel() == first; }));
  ASSERT_TRUE(waitFor([&] { return view.progressLabel()->text() == state.progressLabel(); }));
  EXPECT_EQ(view.progressLabel()->text(), first);
  EXPECT_EQ(view.progressPercent()->text(), QStringLiteral("10%"));
  state.close();
}

TEST(CaseFolderHub_frame, escapeClosesWhileARunIsUnderWay) {
  HubHarness hub;
  GeneratedCaseFolder generated;
  UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
  view.state().runBatchVerify();
  ASSERT_TRUE(view.state().isRunning());
  QTest::keyClick(hub.sheet(), Qt::Key_Escape);
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
  // The close button does the same.
  UDFCaseFolderHubSheetView &again = hub.open();
  QTest::mouseClick(again.closeButton(), Qt::LeftButton);
  EXPECT_EQ(hub.model().presenter().presentation().sheet, Sheet::none);
}

// The line beside the folder button is shown whole at the sheet's smallest size in both
// languages (the Turkish one is longer than the bar).
TEST(CaseFolderHub_frame, theFolderLineIsShownWholeInBothLanguages) {
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    HubHarness hub;
    hub.model().setLanguage(language);
    UDFCaseFolderHubSheetView &view = hub.open();
    QDialog *sheet = hub.sheet();
    sheet->resize(UDFCaseFolderHubSheetView::kSheetSize);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    QApplication::processEvents();
    QLabel *hint = view.folderHint();
    ASSERT_TRUE(hint->isVisible());
    const QString text = hint->text();
    EXPECT_TRUE(text.endsWith(QLatin1Char('.'))) << text.toStdString();
    const int width = hint->contentsRect().width();
    if (hint->wordWrap()) {
      EXPECT_LE(hint->heightForWidth(hint->width()), hint->height()) << text.toStdString();
    } else {
      EXPECT_LE(QFontMetrics(hint->font()).horizontalAdvance(text), width) << text.toStdString();
    }
    saveScreenshot(*sheet, QStringLiteral("case-folder-hub-no-folder"), language);
  }
}

// Each tab at the sheet's smallest size, in English and Turkish, with results on screen.
TEST(CaseFolderHub_screenshots, everyTabInBothLanguages) {
  GeneratedCaseFolder generated;
  CaseFolder output;
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    HubHarness hub;
    hub.model().setLanguage(language);
    UDFCaseFolderHubSheetView &view = openOnFolder(hub, generated.root());
    CaseFolderHubUIState &state = view.state();
    QDialog *sheet = hub.sheet();
    sheet->resize(UDFCaseFolderHubSheetView::kSheetSize);
    EXPECT_EQ(sheet->minimumSize(), UDFCaseFolderHubSheetView::kSheetSize);
    search(view, QStringLiteral("tutanak"));
    ASSERT_TRUE(waitUntilIdle(state));
    saveScreenshot(*sheet, QStringLiteral("case-folder-hub-search"), language);
    state.setSelectedTab(CaseFolderHubUIState::verifyTab);
    state.runBatchVerify();
    ASSERT_TRUE(waitUntilIdle(state));
    saveScreenshot(*sheet, QStringLiteral("case-folder-hub-verify"), language);
    state.setSelectedTab(CaseFolderHubUIState::exportTab);
    state.setExportFormat(UDFExportFormat::markdown);
    state.setOutputFolder(output.root());
    state.runBatchExport();
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_TRUE(state.batchResultSummary().value_or(QString()).contains(QStringLiteral("MD")));
    saveScreenshot(*sheet, QStringLiteral("case-folder-hub-export"), language);
  }
}
