// SPDX-License-Identifier: LicenseRef-Proprietary
// What the print dialog starts from, and what reaches the printer or the file it chose: the
// print form's own PDF, with the print service's options for the choices made in the dialog.
#include "app/editor/UDFEditorPrinting.h"
#include "app/editor/UDFPrinterDelivery.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <QApplication>
#include <QFile>
#include <QPageRanges>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Options = UDFPrinterDelivery::Options;

// The explicit break between the paragraphs gives two pages whatever the paper, and the different
// text on each lets a test tell which one it is reading. The size and the orientation are set
// apart, so A5 landscape is A5 with the orientation turned, not a size of its own.
UDFDocument twoPagesOn(UDFPaperSize paper, UDFPaperOrientation orientation) {
  UDFDocument document;
  document.pageFormat.setPaperSize(paper);
  document.pageFormat.paperOrientation = orientation;
  document.blocks = {RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"Birinci sayfa")), UDFBlock::pageBreak(),
                     RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"İkinci sayfa"))};
  return document;
}

// Three pages, each naming itself.
UDFDocument threePages() {
  // Two breaks between three paragraphs give three pages. As each has its own text, a test can
  // tell from the text alone which pages were written and in what order.
  UDFDocument document;
  document.blocks = {RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"Birinci sayfa")), UDFBlock::pageBreak(),
                     RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"İkinci sayfa")), UDFBlock::pageBreak(),
                     RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"Üçüncü sayfa"))};
  return document;
}

// The text of each page of the PDF file at `path`, as pdftotext reads it.
QStringList pageTexts(const QString &path) {
  QPdfDocument document;
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a function
  // that returns one. QPdfDocument serves here only to count the pages; the text comes from
  // pdftotext.
  EXPECT_EQ(document.load(path), QPdfDocument::Error::None);
  QStringList pages;
  for (int page = 1; page <= document.pageCount(); ++page) {
    QProcess pdftotext;
    // The same number for -f and -l limits a run to that one page, counted from 1, and the final
    // "-" sends the text to standard output instead of a file. The program has to be found on the
    // PATH.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), QString::number(page),
                     QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    // Collapsing whitespace also drops the line ends and the form feed that pdftotext puts after a
    // page, so a page can be compared with its bare sentence.
    pages << QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
  }
  return pages;
}

// Delivers the PDF and waits for the answer: nothing on success, otherwise the reason as text.
// Waiting through qWaitFor keeps the event loop running, so work that needs the loop can go on.
// After a timeout the test is marked failed, but result() still blocks until the future has
// finished.
std::optional<QString> deliveredTo(const QByteArray &pdf, const QPrinter &printer) {
  QFuture<std::optional<QString>> delivered = UDFPrinterDelivery::deliver(pdf, printer, QStringLiteral("Dilekçe"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return delivered.isFinished(); }, 30000));
  return delivered.result();
}

// Looks an option up by name, the first match winning. An absent option gives "(none)" rather than
// an empty value, because an option may be present with an empty value, as "landscape" is.
QByteArray option(const Options &options, const char *name) {
  for (const auto &[key, value] : options) {
    if (key == name) {
      return value;
    }
  }
  return QByteArrayLiteral("(none)");
}

}

// A printer keeps a standard paper upright: a landscape document reaches it as upright paper
// turned, which is also what the print service is told.
TEST(EditorPrinting, thePrinterStartsFromTheDocumentsPaperUprightAndTurned) {
  struct Case {
    const char *name;
    UDFPaperSize paper;
    UDFPaperOrientation orientation;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation printed;
    // An empty string expects the option to be there without a value; "(none)" expects it not to
    // be there at all.
    const char *landscapeOption;
  };
  const Case cases[] = {
      {"A4 portrait", UDFPaperSize::a4, UDFPaperOrientation::portrait, QPageSize::A4, QPageLayout::Portrait, "(none)"},
      {"A5 landscape", UDFPaperSize::a5, UDFPaperOrientation::landscape, QPageSize::A5, QPageLayout::Landscape, ""},
      {"Letter portrait", UDFPaperSize::letter, UDFPaperOrientation::portrait, QPageSize::Letter, QPageLayout::Portrait,
       "(none)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QPrinter printer(QPrinter::HighResolution);
    UDFEditorPrinting::preparePrinter(printer, twoPagesOn(c.paper, c.orientation).pageFormat, QStringLiteral("Dilekçe"));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), c.size);
    EXPECT_EQ(printer.pageLayout().orientation(), c.printed);
    EXPECT_EQ(printer.docName(), QStringLiteral("Dilekçe"));
    const Options options = UDFPrinterDelivery::jobOptions(printer);
    // The expected key comes from the upright size, so A5 landscape must still ask for plain A5 as
    // its medium.
    EXPECT_EQ(option(options, "media"), QPageSize(c.size).key().toUtf8());
    EXPECT_EQ(option(options, "landscape"), QByteArray(c.landscapeOption));
  }
}

TEST(EditorPrinting, theDialogsChoicesBecomeThePrintServicesOptions) {
  QPrinter printer(QPrinter::HighResolution);
  UDFEditorPrinting::preparePrinter(printer, twoPagesOn(UDFPaperSize::a4, UDFPaperOrientation::portrait).pageFormat,
                                    QStringLiteral("Dilekçe"));
  // With nothing chosen, neither a copy count nor a page range is passed on.
  Options options = UDFPrinterDelivery::jobOptions(printer);
  EXPECT_EQ(option(options, "copies"), QByteArray("(none)"));
  EXPECT_EQ(option(options, "page-ranges"), QByteArray("(none)"));

  printer.setCopyCount(3);
  printer.setCollateCopies(true);
  // The range mode and the ranges themselves are two separate settings on the printer, so both are
  // set.
  printer.setPrintRange(QPrinter::PageRange);
  QPageRanges ranges;
  // Pages 2 to 3 plus the single page 5 must come out as "2-3,5".
  ranges.addRange(2, 3);
  ranges.addPage(5);
  printer.setPageRanges(ranges);
  printer.setPageOrder(QPrinter::LastPageFirst);
  options = UDFPrinterDelivery::jobOptions(printer);
  EXPECT_EQ(option(options, "copies"), QByteArray("3"));
  EXPECT_EQ(option(options, "Collate"), QByteArray("True"));
  EXPECT_EQ(option(options, "sides"), QByteArray("one-sided")); // no printer here takes another
  EXPECT_EQ(option(options, "page-ranges"), QByteArray("2-3,5"));
  EXPECT_EQ(option(options, "outputorder"), QByteArray("reverse"));
}

// Print to file writes the print form's PDF byte for byte: its text stays text, as in the export.
TEST(EditorPrinting, printToFileWritesThePrintFormAsItIs) {
  const UDFDocument document = twoPagesOn(UDFPaperSize::a5, UDFPaperOrientation::landscape);
  const auto printForm = UDFPDFPrintJob::runAndWait(document, std::chrono::seconds(90));
  ASSERT_TRUE(printForm.ok());
  QTemporaryDir folder;
  QPrinter printer(QPrinter::HighResolution);
  UDFEditorPrinting::preparePrinter(printer, document.pageFormat, QStringLiteral("Dilekçe"));
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString path = folder.filePath(QStringLiteral("dilekçe.pdf"));
  printer.setOutputFileName(path);

  QFuture<std::optional<QString>> delivered = UDFPrinterDelivery::deliver(printForm.value(), printer, QStringLiteral("Dilekçe"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.isFinished(); }, 30000));
  EXPECT_EQ(delivered.result(), std::nullopt);
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Comparing the bytes shows that the pages were not drawn anew on the way to the file.
  EXPECT_EQ(written.readAll(), printForm.value());
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 2);
  // getAllText counts pages from 0, so 1 is the second page.
  EXPECT_TRUE(pdf.getAllText(1).text().contains(QStringLiteral("İkinci sayfa")));

  // A file that cannot be written says why, and nothing claims it printed.
  printer.setOutputFileName(folder.filePath(QStringLiteral("yok/dilekçe.pdf")));
  // The folder "yok" was never created, so the file cannot be opened for writing there.
  delivered = UDFPrinterDelivery::deliver(printForm.value(), printer, QStringLiteral("Dilekçe"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.isFinished(); }, 30000));
  EXPECT_NE(delivered.result(), std::nullopt);
}

// Print to file with a page range writes those pages alone, in the document's order; pages named
// past the end are passed over, and a range that holds none of the pages writes no file and says
// why.
TEST(EditorPrinting, printToFileWithAPageRangeWritesTheChosenPages) {
  const auto printForm = UDFPDFPrintJob::runAndWait(threePages(), std::chrono::seconds(90));
  ASSERT_TRUE(printForm.ok());
  struct Case {
    const char *name;
    // First and last page of each range, counted from 1 with both ends included.
    QList<QPair<int, int>> ranges;
    // The text expected on each written page, in order; an empty list expects the delivery to
    // fail.
    QStringList pages;
  };
  const QString first = QStringLiteral("Birinci sayfa");
  const QString second = QStringLiteral("İkinci sayfa");
  const QString third = QStringLiteral("Üçüncü sayfa");
  const Case cases[] = {
      {"pages 2 to 3", {{2, 3}}, {second, third}},
      {"page 2 alone", {{2, 2}}, {second}},
      {"pages 1 and 3", {{3, 3}, {1, 1}}, {first, third}},
      {"pages 3 to 9 of three", {{3, 9}}, {third}},
      {"pages 7 to 9 of three", {{7, 9}}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps a file written by an earlier one from affecting the check
    // that no file exists.
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    UDFEditorPrinting::preparePrinter(printer, threePages().pageFormat, QStringLiteral("Dilekçe"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder.filePath(QStringLiteral("dilekçe.pdf"));
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    // QPageRanges keeps its ranges sorted, so adding 3 before 1 still means pages 1 and 3.
    QPageRanges ranges;
    for (const auto &[from, to] : c.ranges) {
      ranges.addRange(from, to);
    }
    printer.setPageRanges(ranges);

    const std::optional<QString> failure = deliveredTo(printForm.value(), printer);
    if (c.pages.isEmpty()) {
      // This has to stop the test when there is no failure, as the next line reads the text inside
      // it.
      ASSERT_NE(failure, std::nullopt);
      // The text looked for belongs to the one case that expects no pages; another such case with
      // different ranges would need its own.
      EXPECT_TRUE(failure->contains(QStringLiteral("7-9"))) << failure->toStdString();
      EXPECT_FALSE(QFile::exists(path));
      continue;
    }
    // The message is built only when the assertion fails, so the failure is read only when it
    // holds a text.
    ASSERT_EQ(failure, std::nullopt) << failure->toStdString();
    const QStringList texts = pageTexts(path);
    // Stopping on a different count keeps the index below within both lists.
    ASSERT_EQ(texts.size(), c.pages.size()) << texts.join(QLatin1Char('|')).toStdString();
    for (qsizetype page = 0; page < texts.size(); ++page) {
      EXPECT_EQ(texts[page], c.pages[page]);
    }
  }
}

// Through Qt's own print dialog: "Pages from 2 to 3" with the file chosen as the printer puts
// the second and third pages in the file.
TEST(EditorPrinting, thePrintDialogsPageRangeReachesTheFile) {
  const auto printForm = UDFPDFPrintJob::runAndWait(threePages(), std::chrono::seconds(90));
  ASSERT_TRUE(printForm.ok());
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("aralık.pdf"));
  // A reference to the printer that print() works with, as that call is handed none. The format
  // and file name must therefore be set here before the dialog opens.
  QPrinter &printer = UDFEditorPrinting::applicationPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  // Declared ahead of the call because the callback keeps a reference to it and may write to it
  // after print() has returned.
  std::optional<QString> failure;
  UDFEditorPrinting::print(nullptr, printForm.value(), threePages().pageFormat, QStringLiteral("Dilekçe"),
                           [&](const QString &why) { failure = why; });
  QPrintDialog *dialog = nullptr;
  // print() returns without waiting for the user, so the dialog is looked for among the visible
  // top-level windows while events are processed.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
          if (auto *shown = qobject_cast<QPrintDialog *>(window); shown != nullptr && shown->isVisible()) {
            dialog = shown;
          }
        }
        return dialog != nullptr;
      },
      10000));
  // These are the object names inside Qt's own dialog; the assertion below stops the test if a
  // dialog lacks one of them.
  auto *range = dialog->findChild<QRadioButton *>(QStringLiteral("printRange"));
  auto *from = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
  auto *to = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
  ASSERT_TRUE(range != nullptr && from != nullptr && to != nullptr);
  range->click();
  // With the end at 3 first, moving the start to 2 never puts it above the end.
  to->setValue(3);
  from->setValue(2);
  dialog->accept();
  // Accepting only starts the delivery, so the wait ends at whichever comes first, the file or a
  // reported failure.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path) || failure.has_value(); }, 30000));
  ASSERT_EQ(failure, std::nullopt) << failure->toStdString();
  EXPECT_EQ(pageTexts(path), (QStringList{QStringLiteral("İkinci sayfa"), QStringLiteral("Üçüncü sayfa")}));
  // The printer outlives this test, so the range is cleared both as a mode and as a list;
  // otherwise a later use would start from pages 2 to 3.
  printer.setPrintRange(QPrinter::AllPages);
  printer.setPageRanges({});
}
