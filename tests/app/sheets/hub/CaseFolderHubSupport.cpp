// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/hub/CaseFolderHubSupport.h"

#include "app/sheets/CaseFolderHubUIState.h"
#include "app/sheets/UDFCaseFolderHubSheetView.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/views/UDFStudioSheetPresenter.h"
#include "tests/app/views/WidgetsAtRest.h"
#include "tests/support/TestPaths.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// The helpers of the folder and signature tests make this folder's documents too.
#include "tests/core/folders/FolderTestSupport.cpp"
#include "tests/core/sign/SignTestSupport.cpp"

#include <gtest/gtest.h>

HubHarness::HubHarness() {
  m_window.resize(1020, 680);
  m_window.show();
  m_presenter = new UDFStudioSheetPresenter(model(), &m_window);
}

HubHarness::~HubHarness() { model().presenter().dismissPresentation(); }

UDFCaseFolderHubSheetView &HubHarness::open() {
  model().presenter().present(UDFStudioPresentation::Sheet::caseFolderHub);
  UDFCaseFolderHubSheetView *shown = view();
  EXPECT_NE(shown, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet()));
  return *shown;
}

QDialog *HubHarness::sheet() const { return m_presenter->sheet(); }

UDFCaseFolderHubSheetView *HubHarness::view() const {
  QDialog *shown = m_presenter->sheet();
  return shown != nullptr ? shown->findChild<UDFCaseFolderHubSheetView *>() : nullptr;
}

CaseFolderHubUIState &HubHarness::state() const { return view()->state(); }

bool waitFor(const std::function<bool()> &done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) {
      return false;
    }
    QTest::qWait(10);
  }
  return true;
}

bool waitUntilIdle(const CaseFolderHubUIState &state, int timeoutMs) {
  return waitFor([&state] { return !state.isRunning(); }, timeoutMs);
}

GeneratedCaseFolder::GeneratedCaseFolder() {
  pki.makeRoot("kok", "/CN=Deneme Kök");
  pki.makeCertificate("avukat", "kok", "/CN=Av. Zeynep Kaya");
  folder.writeDocument("01-tutanak.udf", {"Bu tutanak taraflarca okunup imzalandı.", "TUTANAK aslı dosyadadır."});
  folder.writeDocument("02-istinaf.udf", {"İSTİNAF DİLEKÇESİ", "Karar aleyhine istinaf yoluna başvurulmuştur."});
  folder.writeDocument("03-karar.udf", {"Hüküm: İstinaf kanun yolu açık olmak üzere karar verildi."});
  folder.writeDocument("alt/04-kesif.udf", {"Keşif tutanak özeti"});
  const QByteArray signedContent = contentXMLOfLines({"İmzalı duruşma tutanak örneği"});
  folder.write("05-imzali.udf", containerOf(signedContent, pki.signWithOpenSSL(signedContent, {"avukat"})));
  const QByteArray changed = contentXMLOfLines({"Sonradan değiştirilmiş dilekçe"});
  folder.write("06-degistirilmis.udf", containerOf(changed, pki.signWithOpenSSL(signedContent, {"avukat"})));
  folder.write("07-bozuk.udf", "ne ZIP ne XML");
  for (const QString name : {"08-ek.udf", "09-ek.udf", "10-ek.udf"}) {
    folder.writeDocument(name, {"Ek belge"});
  }
}

CliAuditCounts cliAuditCounts(const QString &folder) {
  QProcess cli;
  cli.start(TestPaths::binaryDir() + QStringLiteral("/bin/velkudf"),
            {QStringLiteral("batch-verify"), folder, QStringLiteral("--json")});
  EXPECT_TRUE(cli.waitForFinished(60000)) << "velkudf batch-verify did not finish";
  const QJsonArray items = QJsonDocument::fromJson(cli.readAllStandardOutput()).array();
  CliAuditCounts counts{0, 0, 0};
  for (const QJsonValue &value : items) {
    const QJsonObject item = value.toObject();
    if (item.value(QStringLiteral("isIntegrityIntact")).toBool()) {
      ++counts.intact;
    } else if (item.value(QStringLiteral("status")).toString() == QStringLiteral("unsigned")) {
      ++counts.unsignedCount;
    } else {
      ++counts.problems;
    }
  }
  EXPECT_FALSE(items.isEmpty()) << "velkudf batch-verify printed no items";
  return counts;
}

QStringList pdfFiles(const QString &folder) { return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }

void saveScreenshot(QWidget &widget, const QString &name, VelkLanguage language) {
  settleLayouts();
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + name + QLatin1Char('-') + language.rawValue() + QStringLiteral(".png");
  EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}
