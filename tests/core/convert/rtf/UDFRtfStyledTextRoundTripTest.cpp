// SPDX-License-Identifier: LicenseRef-Proprietary
// Styled text as the RTF reader gives it, made a document and written by our RTF export: the
// reader, and LibreOffice, read back the same text with the same formatting.
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/rtf/UDFRtfReader.h"
#include "core/convert/rtf/UDFRtfText.h"

#include "tests/core/convert/rtf/UDFRtfTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace UDFRtfTestSupport;
using Alignment = UDFStyledParagraphStyle::Alignment;

namespace {

UDFStyledRun textRun(qsizetype start, qsizetype length, const QString &family, double size) {
  UDFStyledRun run;
  run.start = start;
  run.length = length;
  run.font = UDFStyledFont{family, size, false, false};
  return run;
}

UDFStyledText oneRun(const QString &text) { return {text, {textRun(0, text.size(), u"Arial"_qs, 12)}, {}}; }

// Our RTF of `styled`, made a document as the RTF import makes it.
QByteArray ourRtf(const UDFStyledText &styled) {
  const auto rtf = UDFDocumentConverter::exportRTF(UDFDocumentConverter::documentFromAttributedString(styled));
  EXPECT_TRUE(rtf.ok());
  return rtf.ok() ? *rtf : QByteArray();
}

struct EscapeCase {
  QString text;
  QByteArray written;
  bool whole;
};

// The one escaping of every text the export writes. A line end in a run's text is a line break
// (one for a CR LF pair, as our DOCX writes it): a reader takes the source's own line ends for
// nothing, and the two lines would run into one. A lone surrogate is written, and said.
TEST(RtfText_append, escapesMarkupBreaksLinesAndWritesNonAsciiAsUnicodeWords) {
  const EscapeCase cases[] = {
      {u"ğ ı ş İ"_qs, "\\u287? \\u305? \\u351? \\u304?", true},
      {u"{a}\\b"_qs, "\\{a\\}\\\\b", true},
      {u"a\tb"_qs, "a\\tab b", true},
      {u"a\nb"_qs, "a\\line b", true},
      {u"a\rb"_qs, "a\\line b", true},
      {u"a\r\nb"_qs, "a\\line b", true},
      {u"a\n\rb"_qs, "a\\line \\line b", true},
      {u"a\n\nb"_qs, "a\\line \\line b", true},
      {u"a\u2028b\u0085c"_qs, "a\\line b\\line c", true},
      {u"€"_qs, "\\u8364?", true},
      {u"\U0001F600"_qs, "\\u-10179?\\u-8704?", true},
      {u"a\u0001b"_qs, "ab", true},
      {QString(QChar(0xD83D)) + u"x"_qs, "\\u-10179?x", false},
      {u"x"_qs + QChar(0xDE00), "x\\u-8704?", false},
      {QString(QChar(0xDE00)) + QChar(0xD83D), "\\u-8704?\\u-10179?", false},
  };
  for (const EscapeCase &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QByteArray out = "{";
    EXPECT_EQ(UDFRtfText::append(out, c.text), c.whole);
    EXPECT_EQ(out, "{" + c.written);
  }
}

TEST(RtfStyledText_document, isAsciiWithTitleAndTablesAndDeterministic) {
  UDFStyledText styled = oneRun(u"Kırmızı"_qs);
  styled.runs[0].font->family = u"Çağ Sans"_qs;
  styled.runs[0].foreground = rgb(192, 0, 0);
  const QByteArray rtf = ourRtf(styled);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
  EXPECT_TRUE(rtf.contains("{\\info{\\title UYAP Belgesi}}"));
  EXPECT_TRUE(rtf.contains("{\\f1\\fnil \\u199?a\\u287? Sans;}"));
  EXPECT_TRUE(rtf.contains("{\\colortbl;\\red192\\green0\\blue0;}"));
  EXPECT_TRUE(rtf.contains("{\\f1\\fs24\\cf1 K\\u305?rm\\u305?z\\u305?}"));
  for (const char c : rtf) {
    ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80);
  }
  EXPECT_EQ(rtf, ourRtf(styled));
}

// RTF has no line spacing but single for a paragraph that states none: a style that gives none
// reads back single. A paragraph without stops is given the stops our print puts its tabs at
// (every 72 points from its indent): the import leaves those to the print again, and they are not
// compared here.
UDFStyledParagraphStyle asRead(std::optional<UDFStyledParagraphStyle> style) {
  UDFStyledParagraphStyle read = style.value_or(UDFStyledParagraphStyle{});
  if (read.lineHeightMultiple == 0.0) {
    read.lineHeightMultiple = 1.0;
  }
  read.tabStops.clear();
  return read;
}

// Reading our own output must give back every character's attributes and every line's style.
void expectSameStyledText(const UDFStyledText &actual, const UDFStyledText &expected) {
  ASSERT_EQ(actual.string, expected.string);
  for (qsizetype i = 0; i < expected.string.size(); ++i) {
    if (expected.string.at(i) == u'\n') {
      continue;
    }
    SCOPED_TRACE(i);
    const auto want = runAt(expected, i);
    const auto got = runAt(actual, i);
    ASSERT_EQ(want.has_value(), got.has_value());
    if (want) {
      EXPECT_EQ(characterAttributes(*got), characterAttributes(*want));
      EXPECT_EQ(asRead(got->paragraphStyle), asRead(want->paragraphStyle));
    }
  }
}

// Our RTF of `styled` read back. Every paragraph of a document ends in its mark, the last too, as
// word processors write it: the line feed the text reads back with at its end is taken off where
// `styled` had none (the import takes a last line feed for no line of its own).
UDFStyledText roundTrip(const UDFStyledText &styled) {
  const auto read = UDFRtfReader::read(ourRtf(styled));
  EXPECT_TRUE(read.ok());
  UDFStyledText back = read.ok() ? read.value() : UDFStyledText{};
  if (back.string.endsWith(u'\n') && !styled.string.endsWith(u'\n')) {
    back.string.chop(1);
  }
  return back;
}

TEST(RtfStyledText_roundTrip, keepsTextAttributesAndParagraphStyles) {
  // Styles as the RTF reader gives them: each states its line spacing, and the text states its
  // paragraphs' layout exactly.
  UDFStyledParagraphStyle centred;
  centred.alignment = Alignment::center;
  centred.spacingAfter = 14.15;
  centred.lineHeightMultiple = 1.0;
  UDFStyledParagraphStyle indented;
  indented.alignment = Alignment::justified;
  indented.leftIndent = 36;
  indented.rightIndent = 18;
  indented.firstLineIndent = -18;
  indented.spacingBefore = 6;
  indented.lineHeightMultiple = 1.15;
  UDFStyledParagraphStyle right;
  right.alignment = Alignment::right;
  right.lineHeightMultiple = 1.0;

  UDFStyledText styled;
  styled.statesParagraphLayout = true;
  const auto append = [&](const QString &piece, const UDFStyledParagraphStyle &style, auto change) {
    UDFStyledRun run = textRun(styled.string.size(), piece.size(), u"Times New Roman"_qs, 12);
    run.paragraphStyle = style;
    change(run);
    styled.string += piece;
    styled.runs.push_back(run);
  };
  const auto same = [](UDFStyledRun &) {};
  append(u"Başlık {önemli}"_qs, centred, [](auto &r) {
    r.font->bold = true;
    r.font->pointSize = 14;
  });
  styled.string += u"\n"_qs;
  append(u"Davacı: "_qs, indented, [](auto &r) { r.font->family = u"Arial"_qs; });
  append(u"Çağrı"_qs, indented, [](auto &r) {
    r.font->italic = true;
    r.underline = 1;
  });
  append(u", "_qs, indented, same);
  append(u"ıspanak"_qs, indented, [](auto &r) {
    r.strikethrough = 1;
    r.foreground = rgb(192, 0, 0);
    r.background = rgb(255, 255, 0);
  });
  styled.string += u"\n\n"_qs;
  append(u"Son\tsatır x"_qs, right, [](auto &r) { r.font->pointSize = 10.5; });
  append(u"2"_qs, right, [](auto &r) { r.verticalShift = 1; });
  append(u" H"_qs, right, same);
  append(u"2"_qs, right, [](auto &r) { r.verticalShift = -1; });
  append(u"O"_qs, right, same);

  expectSameStyledText(roundTrip(styled), styled);
}

TEST(RtfStyledText_roundTrip, keepsTheLibreOfficeLetter) {
  const auto letter = UDFRtfReader::read(repositoryFile(u"tests/fixtures/convert/libreoffice-letter.rtf"_qs));
  ASSERT_TRUE(letter.ok());
  expectSameStyledText(roundTrip(letter.value()), letter.value());
}

TEST(RtfStyledText_edges, emptyTextUncoveredTextAndStrayRunsStillGiveReadableRtf) {
  UDFStyledText stray{
      u"abc\ndef"_qs, {textRun(-5, 7, u"Arial"_qs, 12), textRun(1, 100, u"Arial"_qs, 12), textRun(6, -3, u"Arial"_qs, 12)}, {}};
  const UDFStyledText cases[] = {{}, {u"no runs\nat all"_qs, {}, {}}, stray};
  for (const UDFStyledText &styled : cases) {
    SCOPED_TRACE(styled.string.toStdString());
    EXPECT_EQ(roundTrip(styled).string, styled.string);
  }
}

// Our RTF converted by LibreOffice into `filter`'s format, read as UTF-8 without a BOM.
QString convertedByLibreOffice(const QByteArray &rtf, const QString &filter, const QString &extension) {
  QTemporaryDir dir;
  EXPECT_TRUE(dir.isValid());
  QFile file(dir.filePath(u"belge.rtf"_qs));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(rtf);
  file.close();
  QProcess soffice;
  soffice.setWorkingDirectory(dir.path());
  soffice.start(u"soffice"_qs, {u"-env:UserInstallation=file://"_qs + dir.filePath(u"profile"_qs), u"--headless"_qs,
                                u"--convert-to"_qs, filter, u"--outdir"_qs, dir.path(), file.fileName()});
  EXPECT_TRUE(soffice.waitForFinished(300000)) << "soffice did not finish";
  QFile converted(dir.filePath(u"belge."_qs + extension));
  EXPECT_TRUE(converted.open(QIODevice::ReadOnly)) << soffice.readAllStandardError().toStdString();
  QString text = QString::fromUtf8(converted.readAll());
  text.remove(QChar(0xFEFF));
  text.replace(u"\r\n"_qs, u"\n"_qs);
  return text;
}

// LibreOffice reads our RTF back with the same text and formatting (opt-in: starting it is
// slow).
TEST(RtfStyledText_libreOffice, readsOurOutputWithTheSameTextAndFormatting) {
  if (qEnvironmentVariable("VELKUDF_LIBREOFFICE_TESTS") != u"1"_qs) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run";
  }
  const auto letter = UDFRtfReader::read(repositoryFile(u"tests/fixtures/convert/libreoffice-letter.rtf"_qs));
  ASSERT_TRUE(letter.ok());
  UDFStyledText styled = letter.value();
  const qsizetype at = styled.string.indexOf(u"Dosya No"_qs);
  const QString extra = u"\t{x} \\ € 😀 "_qs;
  styled.string.insert(at, extra);
  for (UDFStyledRun &run : styled.runs) {
    if (run.start > at) {
      run.start += extra.size();
    } else if (run.start + run.length > at) {
      run.length += extra.size();
      run.background = rgb(255, 255, 0);
    }
  }
  const QByteArray rtf = ourRtf(styled);

  QString text = convertedByLibreOffice(rtf, u"txt:Text (encoded):UTF8"_qs, u"txt"_qs);
  while (text.endsWith(u'\n') && !styled.string.endsWith(u'\n')) {
    text.chop(1);
  }
  EXPECT_EQ(text, styled.string);

  const QString html = convertedByLibreOffice(rtf, u"html"_qs, u"html"_qs);
  for (const QString &mark :
       {u"<b>"_qs, u"<i>"_qs, u"<u>"_qs, u"color=\"#c00000\""_qs, u"align=\"center\""_qs, u"align=\"right\""_qs,
        u"align=\"justify\""_qs, u"font-size: 14pt"_qs, u"background: #ffff00"_qs, u"Liberation Serif"_qs}) {
    EXPECT_TRUE(html.contains(mark)) << mark.toStdString();
  }
}

}
