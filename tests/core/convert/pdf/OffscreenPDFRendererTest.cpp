// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/OffscreenPDFRenderer.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/pdf/UDFPDFPagePool.h"
#include "core/convert/pdf/UDFPDFRequestPolicy.h"
#include "tests/core/convert/pdf/PdfTestSupport.h"
#include "tests/support/TestPaths.h"

#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

using namespace PdfTestSupport;

namespace {

// Counts every connection made to a local port, so that a test sees any request that got out.
class Listener {
public:
  Listener() {
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        socket->waitForReadyRead(1000);
        m_requests.append(QString::fromLatin1(socket->readLine()).trimmed());
        socket->close();
        socket->deleteLater();
      }
    });
  }
  QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path); }
  int connections() const { return m_connections; }
  // The request lines that arrived, for the failure message.
  std::string requests() const { return m_requests.join(QLatin1String(", ")).toStdString(); }

private:
  QTcpServer m_server;
  int m_connections = 0;
  QStringList m_requests;
};

QString page(const QString &body, const QString &head = QString()) {
  return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"UTF-8\">") + head + QStringLiteral("</head><body>") + body +
         QStringLiteral("</body></html>");
}

}

// A page that asks for the network and for local files in every way HTML and CSS offer gets
// neither, while its data: image and its own text still render.
TEST(OffscreenPDFRenderer, refusesEveryRequestButItsSchemeAndData) {
  Listener listener;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString secretPath = folder.filePath(QStringLiteral("gizli.html"));
  QFile secret(secretPath);
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("<p>GIZLIVERI</p>");
  secret.close();
  const QString fileUrl = QUrl::fromLocalFile(secretPath).toString();

  const QString head = QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1\">"
                                      "<link rel=\"stylesheet\" href=\"%2\">"
                                      "<style>@import url('%3'); body { background-image: url('%4'); }"
                                      "@font-face { font-family: Uzak; src: url('%5'); } p { font-family: Uzak; }</style>")
                           .arg(listener.url(QStringLiteral("refresh")), listener.url(QStringLiteral("link.css")),
                                listener.url(QStringLiteral("import.css")), listener.url(QStringLiteral("background.png")),
                                listener.url(QStringLiteral("font.ttf")));
  const QString body = QStringLiteral("<p>Görünür metin</p>"
                                      "<img src=\"%1\"><iframe src=\"%2\"></iframe><iframe src=\"%3\"></iframe>"
                                      "<object data=\"%4\"></object><video poster=\"%5\"></video>"
                                      "<img src=\"data:image/png;base64,%6\">")
                           .arg(listener.url(QStringLiteral("image.png")), listener.url(QStringLiteral("frame.html")), fileUrl,
                                listener.url(QStringLiteral("object")), listener.url(QStringLiteral("poster.png")),
                                pngBase64(QSize(20, 10), Qt::green));

  const auto pdf = OffscreenPDFRenderer::renderAndWait(page(body, head), UDFPageFormat{},
                                                       UDFDocumentConverter::kPDFRenderTimeout);
  ASSERT_TRUE(pdf.ok()) << pdf.error().describe().toStdString();
  // A refused request could still be on its way; give it time to arrive.
  spinEventLoop(300);
  EXPECT_EQ(listener.connections(), 0) << listener.requests();
  const QString text = pdfText(*pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Görünür metin"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("GIZLIVERI")));
  // Refused images may leave the engine's small placeholder icon, but nothing of their own.
  EXPECT_TRUE(pdfImageSizes(*pdf).contains(QSize(20, 10)));
}

// A document whose text and font name carry markup and URLs renders them as text and reaches nothing.
TEST(OffscreenPDFRenderer, aHostileDocumentStaysInert) {
  Listener listener;
  UDFDocument document;
  UDFParagraph paragraph;
  UDFTextRun run;
  run.text = QStringLiteral("<img src=\"%1\"> yazı").arg(listener.url(QStringLiteral("text.png")));
  run.family = QStringLiteral("x'); background: url('%1'); font-family: ('").arg(listener.url(QStringLiteral("font")));
  paragraph.inlines.push_back(UDFInlineNode::text(run));
  document.blocks.push_back(UDFBlock::paragraph(paragraph));
  UDFBackgroundImage background;
  background.base64Data = QStringLiteral("iVBOR'); background: url('%1');").arg(listener.url(QStringLiteral("bg")));
  document.backgroundImage = background;

  const auto pdf = UDFDocumentConverter::exportVectorPDF(document, QStringLiteral("<b>başlık</b>"));
  ASSERT_TRUE(pdf.ok()) << pdf.error().describe().toStdString();
  spinEventLoop(300);
  EXPECT_EQ(listener.connections(), 0) << listener.requests();
  EXPECT_TRUE(pdfText(*pdf).contains(QStringLiteral("<img src=")));
}

// The completion runs once: a load that finishes after the bound has passed changes nothing,
// and a renderer destroyed while it waits calls nothing.
TEST(OffscreenPDFRenderer, completesExactlyOnce) {
  const QString html = page(QStringLiteral("<p>Geç gelen</p>"));
  int calls = 0;
  std::optional<OffscreenPDFRenderer::Result> last;
  {
    OffscreenPDFRenderer renderer;
    renderer.render(html, UDFPageFormat{}, std::chrono::milliseconds(1), [&](OffscreenPDFRenderer::Result result) {
      ++calls;
      last.emplace(std::move(result));
    });
    spinEventLoop(2000);
  }
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(last.has_value());
  EXPECT_FALSE(last->ok());

  int abandonedCalls = 0;
  {
    OffscreenPDFRenderer renderer;
    renderer.render(html, UDFPageFormat{}, UDFDocumentConverter::kPDFRenderTimeout,
                    [&](OffscreenPDFRenderer::Result) { ++abandonedCalls; });
  }
  spinEventLoop(500);
  EXPECT_EQ(abandonedCalls, 0);
}

// Only the renderer's own scheme and data: URLs pass the profile's request policy.
TEST(OffscreenPDFRenderer, requestPolicyAllowsOnlyItsSchemeAndData) {
  const std::pair<const char *, bool> cases[] = {
      {"velkudf-pdf:document", true},
      {"data:image/png;base64,iVBORw0KGgo=", true},
      {"http://127.0.0.1/a.png", false},
      {"https://example.com/", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/x", false},
      {"ws://127.0.0.1/", false},
      {"about:blank", false},
      {"blob:velkudf-pdf:document/1", false},
      {"qrc:/x", false},
  };
  for (const auto &[url, allowed] : cases) {
    EXPECT_EQ(UDFPDFRequestPolicy::allows(QUrl(QString::fromLatin1(url))), allowed) << url;
  }
}

// A renderer that has printed one page prints the next in the same engine page, and the second
// PDF holds only the second page's text.
TEST(OffscreenPDFRenderer, printsOnePageAfterAnother) {
  OffscreenPDFRenderer renderer;
  QStringList texts;
  for (const QString &body : {QStringLiteral("Birinci belge"), QStringLiteral("İkinci belge")}) {
    std::optional<OffscreenPDFRenderer::Result> outcome;
    QEventLoop loop;
    renderer.render(page(QStringLiteral("<p>") + body + QStringLiteral("</p>")), UDFPageFormat{},
                    UDFDocumentConverter::kPDFRenderTimeout, [&](OffscreenPDFRenderer::Result result) {
                      outcome.emplace(std::move(result));
                      loop.quit();
                    });
    if (!outcome) {
      loop.exec();
    }
    ASSERT_TRUE(outcome && outcome->ok());
    texts << pdfText(**outcome).trimmed();
  }
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Birinci belge"), QStringLiteral("İkinci belge")}));
}

// A renderer started ahead on a page of its own loads it and reports no bytes; the page it prints
// next holds only its own text.
TEST(OffscreenPDFRenderer, printsAfterAPreloadedPage) {
  OffscreenPDFRenderer renderer;
  const auto await = [&](const std::function<void(OffscreenPDFRenderer::Completion)> &begin) {
    std::optional<OffscreenPDFRenderer::Result> outcome;
    QEventLoop loop;
    begin([&](OffscreenPDFRenderer::Result result) {
      outcome.emplace(std::move(result));
      loop.quit();
    });
    if (!outcome) {
      loop.exec();
    }
    return std::move(*outcome);
  };
  const auto preloaded = await([&](OffscreenPDFRenderer::Completion done) {
    renderer.preload(page(QStringLiteral("<p>Önceden</p>")), UDFDocumentConverter::kPDFRenderTimeout, std::move(done));
  });
  ASSERT_TRUE(preloaded.ok());
  EXPECT_TRUE(preloaded->isEmpty());
  const auto printed = await([&](OffscreenPDFRenderer::Completion done) {
    renderer.render(page(QStringLiteral("<p>Sonra</p>")), UDFPageFormat{}, UDFDocumentConverter::kPDFRenderTimeout,
                    std::move(done));
  });
  ASSERT_TRUE(printed.ok());
  EXPECT_EQ(pdfText(*printed).trimmed(), QStringLiteral("Sonra"));
}

// A renderer takes the engine page that the one before it gave back, and what it prints holds only
// its own page, also after a renderer that gave up while its page was loading.
TEST(OffscreenPDFRenderer, takesThePageOfTheOneBeforeAndPrintsOnlyItsOwn) {
  const auto print = [](const QString &body, std::chrono::milliseconds timeout) {
    OffscreenPDFRenderer renderer;
    std::optional<OffscreenPDFRenderer::Result> outcome;
    QEventLoop loop;
    renderer.render(page(QStringLiteral("<p>") + body + QStringLiteral("</p>")), UDFPageFormat{}, timeout,
                    [&](OffscreenPDFRenderer::Result result) {
                      outcome.emplace(std::move(result));
                      loop.quit();
                    });
    if (!outcome) {
      loop.exec();
    }
    return std::move(*outcome);
  };
  UDFPDFPagePool &pool = UDFPDFPagePool::instance();
  ASSERT_TRUE(print(QStringLiteral("Birinci belge"), UDFDocumentConverter::kPDFRenderTimeout).ok());
  const int made = pool.pagesMade();
  const OffscreenPDFRenderer::Result second = print(QStringLiteral("İkinci belge"), UDFDocumentConverter::kPDFRenderTimeout);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(pool.pagesMade(), made);
  EXPECT_EQ(pdfText(*second).trimmed(), QStringLiteral("İkinci belge"));

  EXPECT_FALSE(print(QStringLiteral("Yarım kalan"), std::chrono::milliseconds(1)).ok());
  const OffscreenPDFRenderer::Result third = print(QStringLiteral("Üçüncü belge"), UDFDocumentConverter::kPDFRenderTimeout);
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(pdfText(*third).trimmed(), QStringLiteral("Üçüncü belge"));
}

// A renderer retired while its page still works (a print job dropped as the window closed) is
// let finish when the program ends: taken away in the middle of a print, the page brought the
// process down on its way out. The program (EndsWhileAPageWorks) retires one whose page runs a
// script of a second and a half, and returns at once.
TEST(OffscreenPDFRenderer, aRetiredRendererIsLetFinishWhenTheProgramEnds) {
  QProcess program;
  program.start(TestPaths::binaryDir() + QStringLiteral("/tests/velkudf_test_ends_while_a_page_works"), {});
  ASSERT_TRUE(program.waitForFinished(120000)) << program.errorString().toStdString();
  const std::string errors = program.readAllStandardError().toStdString();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors;
  EXPECT_EQ(program.exitCode(), 0) << errors;
  EXPECT_EQ(program.readAllStandardOutput(), "the renderer went once its page had answered\n") << errors;
}
