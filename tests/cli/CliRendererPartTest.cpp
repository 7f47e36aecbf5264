// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf starts without Qt Gui, the web engine, QtPdf, qpdf and Tesseract: they live in the
// renderer module, which only PDF export and scan import load (and DOCX export for a picture it
// must re-encode), and whose absence those commands say; an HTML import needs none of it. Nor does it start with OpenSSL,
// libp11 and PC/SC: they live in the signature module, which only the check of a stored signature
// and signing load.
#include "tests/cli/CliRunSupport.h"

#include "cli/renderer/VelkRendererPart.h"
#include "cli/signature/VelkSignaturePart.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks with ldd which libraries the built tool and its two modules are linked to, then runs a
// copy of the tool with no module beside it to see which commands still work. The first test
// covers linking and the second covers behaviour. Both take module locations from modulePathFor,
// so they follow the place the program itself computes. The second prepares its inputs in a
// temporary folder and then walks a table of commands, each with its status and its whole error
// text.
const QStringList kRenderingLibraries{
    QStringLiteral("libQt6Gui"), QStringLiteral("libQt6WebEngine"), QStringLiteral("libQt6Quick"),
    QStringLiteral("libQt6Qml"), QStringLiteral("libQt6Pdf"),       QStringLiteral("libtesseract"),
    QStringLiteral("libqpdf"),   QStringLiteral("libX11"),          QStringLiteral("libfontconfig"),
    QStringLiteral("libcrypto"), QStringLiteral("libp11"),          QStringLiteral("libpcsclite")};

// ldd also lists indirect dependencies, so a library pulled in through another one counts too. A
// library opened only at run time does not show. Names come back in the order of
// kRenderingLibraries, whatever order ldd prints, which lets a caller compare with a fixed list.
QStringList renderingLibrariesLoadedBy(const QString &binary) {
  const CliRun ldd = runTool(QStringLiteral("ldd"), {binary});
  // A failed ldd would leave little to search and look like a binary free of these libraries, so
  // the status is checked as well.
  EXPECT_EQ(ldd.exitCode, 0) << testing::PrintToString(ldd);
  QStringList found;
  for (const QString &library : kRenderingLibraries) {
    // A substring match lets one entry stand for a family: libQt6WebEngine also finds
    // libQt6WebEngineCore.so.6.
    if (ldd.outText().contains(library)) {
      found.append(library);
    }
  }
  return found;
}

TEST(CLI_rendererPart, theToolLoadsNoRenderingOrSignatureLibraryAndTheModulesHoldThem) {
  EXPECT_EQ(renderingLibrariesLoadedBy(TestPaths::binaryDir() + QStringLiteral("/bin/velkudf")), QStringList());
  const QStringList inModule = renderingLibrariesLoadedBy(
      VelkRendererPart::modulePathFor(TestPaths::binaryDir() + QStringLiteral("/bin")));
  // Three libraries are required here; others from the list may be present without failing the
  // test.
  EXPECT_TRUE(inModule.contains(QStringLiteral("libQt6WebEngine"))) << inModule.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(inModule.contains(QStringLiteral("libtesseract"))) << inModule.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(inModule.contains(QStringLiteral("libQt6Gui"))) << inModule.join(QLatin1Char(' ')).toStdString();
  const QStringList inSignature = renderingLibrariesLoadedBy(
      VelkSignaturePart::modulePathFor(TestPaths::binaryDir() + QStringLiteral("/bin")));
  // Equality, unlike the checks above, also shows that this module brings in no Qt Gui or other
  // rendering library from the list. The expected names must keep the order of
  // kRenderingLibraries.
  EXPECT_EQ(inSignature, (QStringList{QStringLiteral("libcrypto"), QStringLiteral("libp11"), QStringLiteral("libpcsclite")}));
}

TEST(CLI_rendererPart, withoutTheModulesOnlyRenderingAndSignaturesFailAndSayWhy) {
  VELK_NEEDS_SAMPLES();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A copy of the tool with no module beside it.
  const QString tool = dir.filePath(QStringLiteral("bin/velkudf"));
  // QFile::copy does not create folders, so bin must exist first.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
  ASSERT_TRUE(QFile::copy(TestPaths::binaryDir() + QStringLiteral("/bin/velkudf"), tool));
  const QString sample = QFileInfo(TestPaths::sample(QStringLiteral("cover-letter.udf"))).absoluteFilePath();
  const QString html = dir.filePath(QStringLiteral("mektup.html"));
  writeFile(html, "<p>Sayın <b>Mahkeme</b></p>");
  const QString rtf = dir.filePath(QStringLiteral("mektup.rtf"));
  writeFile(rtf, "{\\rtf1\\ansi Say\\'fdn Mahkeme\\par}");
  // The expected message holds the path computed for the copy's own bin folder, so a tool that
  // looked beside the original binary would fail the comparison.
  const QString missing = QStringLiteral("Görüntüleme bileşeni bulunamadı: ") +
                          VelkRendererPart::modulePathFor(dir.filePath(QStringLiteral("bin")));
  const QString noSignatureModule = QStringLiteral("İmza bileşeni bulunamadı: ") +
                                    VelkSignaturePart::modulePathFor(dir.filePath(QStringLiteral("bin")));
  // A signed copy, and a signer for `sign`.
  makeSigner(dir.path(), "/CN=Bilesensiz Imzaci", QStringLiteral("parola"));
  // runTool sets no environment, so the child inherits this process's, and the variable must be
  // set here for --pass-env to find it.
  qputenv("VELKUDF_TEST_MODULE_PASS", "parola");
  // The same bytes are signed and zipped, so the signature belongs to the content and the missing
  // module is what keeps it from being checked.
  const QByteArray content = unzipEntry(sample, QStringLiteral("content.xml"));
  const QString signedCopy = dir.filePath(QStringLiteral("imzali.udf"));
  zipContainer(signedCopy, content, opensslSign(dir.path(), content));

  // An empty error means that nothing at all may appear on standard error.
  struct Case {
    QStringList arguments;
    int status;
    QString error;
  };
  // Commands that need no module end with 0, those that cannot do their work without one with 1,
  // and the check of the signed copy with 3. No tarama.png is ever written, so the scan case also
  // pins that the missing module is reported rather than the missing picture.
  const std::vector<Case> cases{
      {{QStringLiteral("--version")}, 0, {}},
      {{QStringLiteral("inspect"), sample}, 0, {}},
      {{QStringLiteral("export"), sample, QStringLiteral("--to"), QStringLiteral("txt"), QStringLiteral("-o"),
        dir.filePath(QStringLiteral("metin.txt"))},
       0,
       {}},
      {{QStringLiteral("export"), sample, QStringLiteral("--to"), QStringLiteral("rtf"), QStringLiteral("-o"),
        dir.filePath(QStringLiteral("belge.rtf"))},
       0,
       {}},
      {{QStringLiteral("convert"), rtf, QStringLiteral("-o"), dir.filePath(QStringLiteral("rtf.udf"))}, 0, {}},
      {{QStringLiteral("convert"), html, QStringLiteral("-o"), dir.filePath(QStringLiteral("html.udf"))}, 0, {}},
      {{QStringLiteral("export"), sample, QStringLiteral("--to"), QStringLiteral("pdf"), QStringLiteral("-o"),
        dir.filePath(QStringLiteral("belge.pdf"))},
       1,
       QStringLiteral("Hata: PDF oluşturulamadı: ") + missing + QLatin1Char('\n')},
      {{QStringLiteral("scan-to-udf"), dir.filePath(QStringLiteral("tarama.png"))},
       1,
       QStringLiteral("Hata: ") + missing + QLatin1Char('\n')},
      {{QStringLiteral("verify"), sample}, 0, {}},
      // A signature that cannot be checked is malformed, never sound.
      {{QStringLiteral("verify"), signedCopy}, 3, {}},
      {{QStringLiteral("sign"), sample, QStringLiteral("--p12"), dir.filePath(QStringLiteral("signer.p12")),
        QStringLiteral("--pass-env"), QStringLiteral("VELKUDF_TEST_MODULE_PASS"), QStringLiteral("-o"),
        dir.filePath(QStringLiteral("yeni.udf"))},
       1,
       QStringLiteral("Hata: ") + noSignatureModule + QLatin1Char('\n')},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const CliRun run = runTool(tool, c.arguments);
    EXPECT_EQ(run.exitCode, c.status) << testing::PrintToString(run);
    EXPECT_EQ(run.errText(), c.error);
  }
  // A command that fails for want of a module must leave no output file behind, while the HTML
  // import must really have written its own.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("belge.pdf"))));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("html.udf"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("yeni.udf"))));
  // The table compares status and standard error only. The reason for a malformed result goes to
  // standard output, so the command runs once more to look there.
  const CliRun verified = runTool(tool, {QStringLiteral("verify"), signedCopy});
  EXPECT_TRUE(verified.outText().contains(QStringLiteral("malformed"))) << testing::PrintToString(verified);
  EXPECT_TRUE(verified.outText().contains(noSignatureModule)) << testing::PrintToString(verified);
}
}
