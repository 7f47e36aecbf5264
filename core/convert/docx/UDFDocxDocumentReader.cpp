// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxDocumentReader.h"

#include "base/UDFNumberFormat.h"
#include "core/convert/docx/UDFDocxNumbering.h"
#include "core/convert/docx/UDFDocxRelationships.h"
#include "core/convert/docx/UDFDocxStyles.h"
#include "core/convert/docx/UDFDocxTabStops.h"
#include "core/convert/docx/UDFDocxXML.h"
#include "core/convert/wordprocessor/UDFWordProcessorIndents.h"
#include "core/convert/wordprocessor/UDFWordProcessorTabStops.h"
#include "core/format/UDFXMLReaderErrorText.h"
#include "core/model/UDFInlineImage.h"
#include "core/model/UDFListIndent.h"
#include "core/model/UDFModelLimits.h"
#include "core/model/UDFPaperSize.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace UDFDocxDocumentReader {
namespace {

// Paragraphs nest through text boxes inside runs; as many levels as tables may nest.
constexpr int maxParagraphNesting = UDFModelLimits::maxTableNestingDepth;

// The character formatting and text of the open run.
struct RunState {
  bool inRun = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool subscript = false;
  bool superscript = false;
  std::optional<QString> family;
  std::optional<double> size;
  std::optional<UDFARGBColor> colour;
  QString text;
  bool capturing = false;
  std::optional<std::pair<double, double>> pendingImageSize;
};

// One open paragraph, table, row or cell.
struct Frame {
  enum class Kind { paragraph, table, row, cell };
  Kind kind;
  UDFParagraph paragraph{};
  RunState run{};
  // Blocks that began inside the paragraph (text boxes); they follow it.
  std::vector<UDFBlock> after{};
  // The paragraph continues one that a page break ended.
  bool continuation = false;
  // The character formatting of the paragraph's style, the start of each of its runs.
  UDFDocxStyles::RunFormat styleRun{};
  // The list the paragraph belongs to (`w:numId`, "0" for none) and its level.
  std::optional<QString> numberId{};
  qint64 numberLevel = 0;
  // The paragraph's own hanging indent, where our own package states it beside `w:ind`.
  std::optional<double> ownHanging{};
  // The formatting of the paragraph's mark (`w:pPr/w:rPr`) from its style's on, which the run that
  // closes the paragraph takes: by it a word processor sizes an empty line, and a last line.
  std::optional<RunState> mark{};
  UDFTable table{};
  std::vector<UDFTableCell> cells{};
  UDFTableCell cell{};
};

// One open XML element: its local name, whether it opened a frame, and for a
// markup-compatibility block whether one of its alternatives has been read.
struct OpenElement {
  QString localName;
  bool openedFrame = false;
  bool alternativeTaken = false;
};

UDFParagraph newParagraph() {
  UDFParagraph p;
  p.lineSpacing = 1.15;
  p.spaceBelow = 4.0;
  p.family = QStringLiteral("Times New Roman");
  p.size = 12.0;
  return p;
}

UDFTableCell newCell() {
  UDFTableCell cell;
  cell.borderColor = UDFARGBColor::black();
  return cell;
}

// ST_OnOff: absent, "true", "on" and "1" switch on; "false", "off" and "0" switch off.
bool switchedOn(const QXmlStreamAttributes &attributes) {
  const QStringView value = attributes.value(QLatin1String("w:val"));
  return value != u"0" && value != u"false" && value != u"off";
}

std::optional<double> number(const QXmlStreamAttributes &attributes, const char *name) {
  if (!attributes.hasAttribute(QLatin1String(name))) {
    return std::nullopt;
  }
  return UDFNumberFormat::parseDouble(attributes.value(QLatin1String(name)));
}

void setPoints(double &target, const QXmlStreamAttributes &attributes, const char *name) {
  if (const auto twips = number(attributes, name)) {
    target = *twips / 20.0;
  }
}

// A six-digit hexadecimal colour attribute ("auto" and other forms give none).
std::optional<UDFARGBColor> hexColour(const QXmlStreamAttributes &attributes, const char *name) {
  const QString value = attributes.value(QLatin1String(name)).toString();
  if (value.size() != 6 || value.toLower() == QLatin1String("auto")) {
    return std::nullopt;
  }
  return UDFARGBColor::parse(QLatin1Char('#') + value);
}

// The paper size whose portrait sides match the page's within a millimetre or so.
std::optional<UDFPaperSize> paperOfSize(double widthPt, double heightPt) {
  constexpr double tolerance = 3.0;
  for (const UDFPaperSize paper : UDFPaperSize::allCases()) {
    const UDFPageDimensions size = paper.portraitSizePt();
    if (std::abs(size.width - widthPt) <= tolerance && std::abs(size.height - heightPt) <= tolerance) {
      return paper;
    }
  }
  return std::nullopt;
}

// An open paragraph holds its indents and tab stops as the package states them, the stops counted
// from the margin; the model has a hanging indent of its own (`ownHanging`, where our own package
// states it) and counts stops from the left indent, and leaves to the print the stops our export
// adds so that a word processor moves tabs as the print does. A list item's indent holds its
// list's, which the model adds itself.
UDFParagraph inModelForm(UDFParagraph p, std::optional<double> ownHanging) {
  UDFWordProcessorIndents::apply(p, UDFListIndent::fromMargin(p, p.leftIndent), p.firstLineIndent, ownHanging);
  std::vector<UDFTabStop> stops = UDFWordProcessorTabStops::fromMargin(p, std::move(p.tabSet));
  UDFWordProcessorTabStops::applyToParagraph(p, std::move(stops));
  return p;
}

// A run starts with the formatting of its paragraph's style.
RunState runOfStyle(const UDFDocxStyles::RunFormat &style) {
  RunState run;
  run.inRun = true;
  run.bold = style.bold.value_or(false);
  run.italic = style.italic.value_or(false);
  run.underline = style.underline.value_or(false);
  run.strike = style.strike.value_or(false);
  run.family = style.family;
  run.size = style.size;
  run.colour = style.colour;
  return run;
}

UDFTextRun textRunOf(const RunState &r, const QString &text) {
  UDFTextRun textRun;
  textRun.text = text;
  textRun.family = r.family;
  textRun.size = r.size;
  textRun.bold = r.bold;
  textRun.italic = r.italic;
  textRun.underline = r.underline;
  textRun.strikethrough = r.strike;
  textRun.isSubscript = r.subscript;
  textRun.isSuperscript = r.superscript;
  textRun.foreground = r.colour;
  return textRun;
}

// The paragraph ends in the run that closes it, a run without text in its mark's formatting: the
// mark's own (our export writes the closing run's there), or for an empty paragraph, which has
// nothing else to be sized by, its style's font.
void closeWithMark(Frame &frame) {
  const UDFDocxStyles::RunFormat &style = frame.styleRun;
  std::optional<RunState> mark = frame.mark;
  if (!mark && frame.paragraph.inlines.empty() && (style.family || style.size)) {
    mark = runOfStyle(style);
  }
  if (mark) {
    frame.paragraph.inlines.push_back(UDFInlineNode::text(textRunOf(*mark, QString())));
  }
}

// The list kind of a paragraph from its numbering format: "bullet" is a bulleted list (the
// model's bullet when the label is one of them), "none" no list, every other format a numbered
// one in the nearest of the model's styles ("%1-" the editor's dashed numbers). A list whose
// format is unknown (no numbering part) is a bulleted one.
void applyList(UDFParagraph &p, const std::optional<UDFDocxNumbering::Level> &level) {
  if (level && level->format == QLatin1String("none")) {
    return;
  }
  if (!level || level->format == QLatin1String("bullet") || level->format.isEmpty()) {
    p.bulleted = true;
    p.bulletType = level ? UDFBulletType::fromGlyph(level->text).value_or(UDFBulletType::ellipse)
                         : UDFBulletType(UDFBulletType::ellipse);
    return;
  }
  const bool parenthesis = level->text.contains(QLatin1Char(')'));
  const QString &format = level->format;
  const bool dashed = level->text.trimmed().endsWith(QLatin1Char('-'));
  UDFNumberType type = parenthesis ? UDFNumberType::numberParenthesis
                       : dashed    ? UDFNumberType::numberTre
                                   : UDFNumberType::numberDot;
  if (format == QLatin1String("lowerLetter")) {
    type = parenthesis ? UDFNumberType::charSmallParenthesis : UDFNumberType::charSmallDot;
  } else if (format == QLatin1String("upperLetter")) {
    type = parenthesis ? UDFNumberType::charBigParenthesis : UDFNumberType::charBigDot;
  } else if (format == QLatin1String("lowerRoman")) {
    type = parenthesis ? UDFNumberType::romanSmallParenthesis : UDFNumberType::romanSmallDot;
  } else if (format == QLatin1String("upperRoman")) {
    type = parenthesis ? UDFNumberType::romanBigParenthesis : UDFNumberType::romanBigDot;
  }
  p.numbered = true;
  p.numberType = type;
}

using WarningKind = UDFImportWarning::Kind;

// Elements whose content the body never carries, whatever they hold.
std::optional<WarningKind> droppedBy(QStringView name) {
  if (name == u"footnoteReference" || name == u"endnoteReference") {
    return WarningKind::notesDropped;
  }
  if (name == u"commentReference") {
    return WarningKind::commentsDropped;
  }
  // An embedded (OLE) object, a chart, a diagram; a legacy (VML) picture.
  if (name == u"object" || name == u"chart" || name == u"relIds") {
    return WarningKind::objectDropped;
  }
  if (name == u"imagedata") {
    return WarningKind::imageDropped;
  }
  return std::nullopt;
}

// What a part shows (see shownText), and whether it holds a field. A part with a document type
// declaration shows nothing: no entity is ever expanded.
struct PartShows {
  QString text;
  bool field = false;
};

PartShows partShows(QByteArrayView part) {
  QXmlStreamReader reader(QByteArray::fromRawData(part.data(), part.size()));
  reader.setNamespaceProcessing(false);
  PartShows shows;
  bool inText = false;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::DTD:
      return {};
    case QXmlStreamReader::StartElement: {
      const QStringView name = UDFDocxXML::localName(reader.qualifiedName());
      if (name == u"blip" || name == u"imagedata" || name == u"object") {
        shows.text += QChar(0xFFFC);
      } else if (name == u"fldSimple" || name == u"instrText") {
        shows.text += QChar(0xFFFD);
        shows.field = true;
      }
      inText = name == u"t";
      break;
    }
    case QXmlStreamReader::EndElement:
      inText = false;
      break;
    case QXmlStreamReader::Characters:
      if (inText) {
        shows.text += reader.text();
      }
      break;
    default:
      break;
    }
  }
  shows.text = shows.text.trimmed();
  return shows;
}

class Reader {
public:
  Reader(const Package &package, qint64 imageByteBudget)
      : m_package(package), m_imageBudget(imageByteBudget),
        m_numbering(UDFDocxNumbering::parse(package.entries.value(QStringLiteral("word/numbering.xml")))),
        m_styles(UDFDocxStyles::parse(package.entries.value(QStringLiteral("word/styles.xml")))) {}

  UDFResult<Body, QString> read(QByteArrayView xml);

private:
  void start(QStringView name, const QXmlStreamAttributes &attributes, OpenElement &element);
  bool startsFrame(QStringView name, const QXmlStreamAttributes &attributes);
  void startParagraphProperty(QStringView name, const QXmlStreamAttributes &attributes, UDFParagraph &p);
  void startParagraphReference(QStringView name, const QXmlStreamAttributes &attributes, Frame &p);
  void startMarkProperty(QStringView name, const QXmlStreamAttributes &attributes, Frame &p);
  void startRunProperty(QStringView name, const QXmlStreamAttributes &attributes, RunState &run);
  void startTableProperty(QStringView name, const QXmlStreamAttributes &attributes);
  void end(QStringView name, bool openedFrame);
  void endSection();
  void closeFrame();
  void flushRunText();
  void pageBreak();
  void image(const QXmlStreamAttributes &attributes);
  void footer(const QXmlStreamAttributes &attributes);
  void headerReference(const QXmlStreamAttributes &attributes);
  std::optional<QString> partOf(const QXmlStreamAttributes &attributes) const;
  QString shownIn(const QString &part) const { return part.isEmpty() ? QString() : shownText(m_package.entries.value(part)); }
  void warn(WarningKind kind) { UDFImportWarning::add(m_warnings, kind); }
  std::optional<QString> imageBase64(const QString &target);
  void place(UDFBlock block, std::size_t below);
  Frame *innermost(Frame::Kind kind, bool acrossParagraphs);
  Frame *topParagraph();
  RunState &run();
  int count(Frame::Kind kind) const;
  QStringView parentName() const;

  const Package &m_package;
  qint64 m_imageBudget;
  std::vector<UDFBlock> m_blocks;
  UDFPageFormat m_pageFormat;
  // The page of the section whose properties are being read, and the sections read so far.
  UDFPageFormat m_sectionPage;
  int m_sections = 0;
  std::vector<Frame> m_frames;
  std::vector<OpenElement> m_open;
  RunState m_looseRun;
  QHash<QString, QString> m_base64;
  std::optional<QString> m_failure;
  UDFDocxNumbering::Formats m_numbering;
  UDFDocxStyles::Formats m_styles;
  std::vector<UDFImportWarning> m_warnings;
  // Footer parts already looked at: every section may name the same ones again.
  QSet<QString> m_checkedParts;
  // The headers of the section being read (its even pages' apart), and those of the first.
  SectionHeaders m_sectionHeaders;
  QString m_sectionEvenHeader;
  std::optional<SectionHeaders> m_firstHeaders;
};

UDFResult<Body, QString> Reader::read(QByteArrayView xml) {
  QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), xml.size()));
  reader.setNamespaceProcessing(false);
  while (!reader.atEnd() && !m_failure) {
    switch (reader.readNext()) {
    case QXmlStreamReader::DTD:
      m_failure = QStringLiteral("belge türü bildirimi (DOCTYPE) kabul edilmiyor");
      break;
    case QXmlStreamReader::StartElement: {
      const QString name = UDFDocxXML::localName(reader.qualifiedName()).toString();
      OpenElement *parentMC = !m_open.empty() && m_open.back().localName == u"AlternateContent" ? &m_open.back() : nullptr;
      // Of the alternatives only the first choice is read; the fallback only when there was none.
      if (parentMC && (name == u"Choice" || name == u"Fallback")) {
        if (parentMC->alternativeTaken) {
          reader.skipCurrentElement();
          break;
        }
        parentMC->alternativeTaken = true;
      }
      OpenElement element{name};
      start(name, reader.attributes(), element);
      m_open.push_back(std::move(element));
      break;
    }
    case QXmlStreamReader::EndElement:
      if (!m_open.empty()) {
        const OpenElement element = std::move(m_open.back());
        m_open.pop_back();
        end(element.localName, element.openedFrame);
      }
      break;
    case QXmlStreamReader::Characters:
      if (run().capturing) {
        run().text += reader.text();
      }
      break;
    default:
      break;
    }
  }
  if (m_failure) {
    return *m_failure;
  }
  if (reader.hasError()) {
    const QString message = UDFXMLReaderErrorText::inTurkish(reader.errorString());
    return message.isEmpty() ? QStringLiteral("Bilinmeyen hata") : message;
  }
  return Body{std::move(m_blocks), m_pageFormat, std::move(m_firstHeaders), std::move(m_warnings)};
}

void Reader::start(QStringView name, const QXmlStreamAttributes &attributes, OpenElement &element) {
  if (startsFrame(name, attributes)) {
    element.openedFrame = true;
    return;
  }
  if (name == u"r") {
    Frame *p = topParagraph();
    run() = runOfStyle(p ? p->styleRun : UDFDocxStyles::RunFormat{});
    return;
  }
  if (const auto dropped = droppedBy(name)) {
    warn(*dropped);
  }
  if (name == u"headerReference") {
    headerReference(attributes);
  } else if (name == u"footerReference") {
    footer(attributes);
  } else if (name == u"titlePg") {
    m_sectionHeaders.titlePage = switchedOn(attributes);
  } else if (name == u"sectPr") {
    m_sectionPage = UDFPageFormat{};
    m_sectionHeaders = SectionHeaders{};
    m_sectionEvenHeader.clear();
  } else if (name == u"pgSz") {
    if (attributes.value(QLatin1String("w:orient")).toString().toLower() == QLatin1String("landscape")) {
      m_sectionPage.paperOrientation = UDFPaperOrientation::landscape;
    }
    const auto width = number(attributes, "w:w");
    const auto height = number(attributes, "w:h");
    if (width && height) {
      const double shorter = std::min(*width, *height) / 20.0;
      const double longer = std::max(*width, *height) / 20.0;
      if (const auto paper = paperOfSize(shorter, longer)) {
        m_sectionPage.mediaSizeName = paper->rawValue();
      }
    }
  } else if (name == u"pgMar") {
    setPoints(m_sectionPage.leftMargin, attributes, "w:left");
    setPoints(m_sectionPage.rightMargin, attributes, "w:right");
    setPoints(m_sectionPage.topMargin, attributes, "w:top");
    setPoints(m_sectionPage.bottomMargin, attributes, "w:bottom");
  } else if (name == u"extent") {
    const auto cx = number(attributes, "cx");
    const auto cy = number(attributes, "cy");
    if (cx && cy) {
      run().pendingImageSize = std::pair{*cx / 12'700.0, *cy / 12'700.0};
    }
  } else if (name == u"blip") {
    image(attributes);
  } else if (Frame *p = topParagraph()) {
    startParagraphProperty(name, attributes, p->paragraph);
    startParagraphReference(name, attributes, *p);
    startMarkProperty(name, attributes, *p);
  } else {
    startTableProperty(name, attributes);
  }
  if (run().inRun) {
    startRunProperty(name, attributes, run());
  }
}

// Paragraphs, tables, rows and cells open frames; rows only inside a table and cells only
// inside a row.
bool Reader::startsFrame(QStringView name, const QXmlStreamAttributes &) {
  Frame::Kind kind;
  if (name == u"p") {
    if (count(Frame::Kind::paragraph) >= maxParagraphNesting) {
      m_failure = QStringLiteral("paragraflar %1 düzeyden derin iç içe").arg(maxParagraphNesting);
      return false;
    }
    kind = Frame::Kind::paragraph;
  } else if (name == u"tbl") {
    if (count(Frame::Kind::table) >= UDFModelLimits::maxTableNestingDepth) {
      m_failure = QStringLiteral("tablolar %1 düzeyden derin iç içe").arg(UDFModelLimits::maxTableNestingDepth);
      return false;
    }
    kind = Frame::Kind::table;
  } else if (name == u"tr" && !m_frames.empty() && m_frames.back().kind == Frame::Kind::table) {
    kind = Frame::Kind::row;
  } else if (name == u"tc" && !m_frames.empty() && m_frames.back().kind == Frame::Kind::row) {
    kind = Frame::Kind::cell;
  } else {
    return false;
  }
  Frame frame{kind};
  if (kind == Frame::Kind::paragraph) {
    frame.paragraph = newParagraph();
  } else if (kind == Frame::Kind::cell) {
    frame.cell = newCell();
  }
  m_frames.push_back(std::move(frame));
  return true;
}

void Reader::startParagraphProperty(QStringView name, const QXmlStreamAttributes &attributes, UDFParagraph &p) {
  if (name == u"jc") {
    const QString value = attributes.value(QLatin1String("w:val")).toString().toLower();
    if (value == QLatin1String("center")) {
      p.alignment = UDFAlignment::center;
    } else if (value == QLatin1String("right") || value == QLatin1String("end")) {
      p.alignment = UDFAlignment::right;
    } else if (value == QLatin1String("both") || value == QLatin1String("distribute")) {
      p.alignment = UDFAlignment::justify;
    } else {
      p.alignment = UDFAlignment::left;
    }
  } else if (name == u"ind") {
    setPoints(p.leftIndent, attributes, "w:left");
    setPoints(p.rightIndent, attributes, "w:right");
    setPoints(p.firstLineIndent, attributes, "w:firstLine");
    // A hanging indent is a first line that starts out from the others.
    if (!attributes.hasAttribute(QLatin1String("w:firstLine"))) {
      if (const auto hanging = number(attributes, "w:hanging"); hanging && *hanging != 0.0) {
        p.firstLineIndent = -*hanging / 20.0;
      }
    }
  } else if (name == u"spacing") {
    setPoints(p.spaceAbove, attributes, "w:before");
    setPoints(p.spaceBelow, attributes, "w:after");
    if (const auto line = number(attributes, "w:line"); line && *line > 0.0) {
      p.lineSpacing = std::clamp(*line / 240.0, 1.0, 3.0);
    }
  } else if (name == u"tab" && parentName() == u"tabs") {
    if (const auto stop = UDFDocxTabStops::fromElement(
            attributes.value(QLatin1String("w:val")), attributes.value(QLatin1String("w:leader")), number(attributes, "w:pos"))) {
      // The document keeps a stop's leader, but no page of ours draws it.
      if (stop->namedLeader() != UDFTabLeader::none) {
        warn(WarningKind::tabLeadersNotDrawn);
      }
      p.tabSet.push_back(*stop);
    }
  }
}

// The paragraph's style and list: `w:pStyle`, and `w:numId` and `w:ilvl` of `w:numPr`; and the
// hanging indent our own package states on `w:ind`.
void Reader::startParagraphReference(QStringView name, const QXmlStreamAttributes &attributes, Frame &p) {
  const QString value = attributes.value(QLatin1String("w:val")).toString();
  if (name == u"ind" && parentName() == u"pPr") {
    const auto twips = number(attributes, UDFDocxXML::ownHangingAttribute);
    p.ownHanging = twips ? std::optional(*twips / 20.0) : std::nullopt;
  } else if (name == u"pStyle" && parentName() == u"pPr") {
    p.styleRun = m_styles.value(value);
  } else if (name == u"numPr") {
    p.numberId = QString();
  } else if (name == u"numId" && parentName() == u"numPr") {
    p.numberId = value;
  } else if (name == u"ilvl" && parentName() == u"numPr") {
    bool ok = false;
    const qint64 level = value.toLongLong(&ok);
    p.numberLevel = ok ? std::clamp<qint64>(level, 0, 8) : 0;
  }
}

// The paragraph mark's formatting: `w:rPr` of `w:pPr` on top of the paragraph style's, which
// `w:pStyle` gave before it.
void Reader::startMarkProperty(QStringView name, const QXmlStreamAttributes &attributes, Frame &p) {
  const QStringView parent = parentName();
  if (name == u"rPr" && parent == u"pPr") {
    p.mark = runOfStyle(p.styleRun);
  } else if (p.mark && parent == u"rPr" && m_open.size() >= 2 && m_open[m_open.size() - 2].localName == u"pPr") {
    startRunProperty(name, attributes, *p.mark);
  }
}

void Reader::startRunProperty(QStringView name, const QXmlStreamAttributes &attributes, RunState &r) {
  // A run's own setting overrides its paragraph style's, also to switch it off.
  if (name == u"b") {
    r.bold = switchedOn(attributes);
  } else if (name == u"i") {
    r.italic = switchedOn(attributes);
  } else if (name == u"strike") {
    r.strike = switchedOn(attributes);
  } else if (name == u"u") {
    r.underline = attributes.value(QLatin1String("w:val")) != u"none";
  } else if (name == u"vertAlign") {
    r.superscript = attributes.value(QLatin1String("w:val")) == u"superscript";
    r.subscript = attributes.value(QLatin1String("w:val")) == u"subscript";
  } else if (name == u"position" && parentName() == u"rPr") {
    // Text raised or lowered by a distance: what some producers write for super- and subscript.
    if (const auto shift = number(attributes, "w:val"); shift && *shift != 0.0) {
      r.superscript = *shift > 0.0;
      r.subscript = *shift < 0.0;
    }
  } else if (name == u"rFonts") {
    r.family.reset();
    for (const char *attribute : {"w:ascii", "w:hAnsi", "w:cs"}) {
      if (attributes.hasAttribute(QLatin1String(attribute))) {
        r.family = attributes.value(QLatin1String(attribute)).toString();
        break;
      }
    }
  } else if (name == u"sz") {
    if (const auto halfPoints = number(attributes, "w:val")) {
      r.size = *halfPoints * 0.5;
    }
  } else if (name == u"color") {
    if (attributes.hasAttribute(QLatin1String("w:val"))) {
      if (const auto colour = hexColour(attributes, "w:val")) {
        r.colour = colour;
      }
    }
  } else if (name == u"t") {
    r.capturing = true;
  } else if (name == u"tab") {
    flushRunText();
    if (Frame *p = topParagraph()) {
      p->paragraph.inlines.push_back(UDFInlineNode::tab(UDFInlineTab{r.family, r.size}));
    }
  } else if (name == u"cr") {
    r.text += QLatin1Char('\n');
  } else if (name == u"br") {
    if (attributes.value(QLatin1String("w:type")) == u"page") {
      pageBreak();
    } else {
      r.text += QLatin1Char('\n');
    }
  }
}

// Cell properties: only those of the open cell's own w:tcPr, and the open table's grid.
void Reader::startTableProperty(QStringView name, const QXmlStreamAttributes &attributes) {
  Frame *top = m_frames.empty() ? nullptr : &m_frames.back();
  if (!top) {
    return;
  }
  if (name == u"gridCol" && top->kind == Frame::Kind::table) {
    if (const auto width = number(attributes, "w:w");
        width && qint64(top->table.columnSpans.size()) < UDFModelLimits::maxColumns) {
      top->table.columnSpans.push_back(*width / 20.0);
    }
  } else if (top->kind == Frame::Kind::cell && parentName() == u"tcPr") {
    if (name == u"gridSpan") {
      bool ok = false;
      const qint64 span = attributes.value(QLatin1String("w:val")).toLongLong(&ok);
      if (ok) {
        top->cell.colSpan = UDFModelLimits::clamped(span, 1, UDFModelLimits::maxSpan);
      }
    } else if (name == u"vMerge") {
      warn(WarningKind::mergedCellsSplit);
    } else if (name == u"shd" && attributes.hasAttribute(QLatin1String("w:fill"))) {
      if (const auto fill = hexColour(attributes, "w:fill")) {
        top->cell.fillColor = fill;
      }
    }
  }
}

void Reader::end(QStringView name, bool openedFrame) {
  if (openedFrame) {
    closeFrame();
    return;
  }
  RunState &r = run();
  if (name == u"sectPr") {
    endSection();
  } else if (name == u"numPr" && topParagraph()) {
    Frame &p = *topParagraph();
    if (p.numberId && *p.numberId != u"0") {
      const auto level = m_numbering.constFind({*p.numberId, p.numberLevel});
      applyList(p.paragraph, level != m_numbering.constEnd() ? std::optional(*level) : std::nullopt);
      p.paragraph.listLevel = p.numberLevel;
      bool numeric = false;
      const qint64 id = p.numberId->toLongLong(&numeric);
      p.paragraph.listId = numeric ? std::optional(id) : std::nullopt;
    }
  } else if (name == u"t") {
    r.capturing = false;
  } else if (name == u"r" && r.inRun) {
    flushRunText();
    r.inRun = false;
  }
}

// The document has one page: its first section's, whose properties come first (in the last
// paragraph of the section, or at the body's end for a document of one). A later section whose
// paper, orientation or margins differ is named as not carried over.
void Reader::endSection() {
  const SectionHeaders headers = std::exchange(m_sectionHeaders, SectionHeaders{});
  const QString even = std::exchange(m_sectionEvenHeader, QString());
  // The document has one header, the first section's for all pages; another that shows
  // something else is named as not carried over, as the first page's own is where it is read.
  const QString kept = m_firstHeaders ? shownIn(m_firstHeaders->allPages) : shownIn(headers.allPages);
  QStringList others{even};
  if (m_sections > 0) {
    others << headers.allPages << (headers.titlePage ? headers.firstPage : QString());
  }
  for (const QString &other : others) {
    const QString shown = shownIn(other);
    if (!shown.isEmpty() && shown != kept) {
      warn(WarningKind::headerVariantDropped);
    }
  }
  if (m_sections++ == 0) {
    m_pageFormat = m_sectionPage;
    if (!headers.allPages.isEmpty() || headers.titlePage) {
      m_firstHeaders = headers;
    }
    return;
  }
  const UDFPageFormat &first = m_pageFormat;
  const UDFPageFormat &page = m_sectionPage;
  if (page.paperOrientation != first.paperOrientation || page.mediaSizeName != first.mediaSizeName ||
      page.leftMargin != first.leftMargin || page.rightMargin != first.rightMargin || page.topMargin != first.topMargin ||
      page.bottomMargin != first.bottomMargin) {
    warn(WarningKind::sectionPageSetupDropped);
  }
}

void Reader::closeFrame() {
  Frame frame = std::move(m_frames.back());
  m_frames.pop_back();
  const std::size_t below = m_frames.size();
  switch (frame.kind) {
  case Frame::Kind::paragraph:
    // What is left of a paragraph after a page break at its end is only its mark.
    if (!frame.continuation || !frame.paragraph.inlines.empty()) {
      closeWithMark(frame);
      place(UDFBlock::paragraph(inModelForm(std::move(frame.paragraph), frame.ownHanging)), below);
    }
    for (UDFBlock &block : frame.after) {
      place(std::move(block), below);
    }
    break;
  case Frame::Kind::cell:
    m_frames.back().cells.push_back(std::move(frame.cell));
    break;
  case Frame::Kind::row: {
    UDFTableRow row;
    row.cells = std::move(frame.cells);
    m_frames.back().table.rows.push_back(std::move(row));
    break;
  }
  case Frame::Kind::table: {
    UDFTable &table = frame.table;
    qint64 columns = std::max<qint64>(1, qint64(table.columnSpans.size()));
    for (const UDFTableRow &row : table.rows) {
      qint64 spanned = 0;
      for (const UDFTableCell &cell : row.cells) {
        spanned = std::min(spanned + cell.colSpan, UDFModelLimits::maxColumns);
      }
      columns = std::max(columns, spanned);
    }
    table.columnCount = UDFModelLimits::clamped(columns, 1, UDFModelLimits::maxColumns);
    place(UDFBlock::table(std::move(table)), below);
    break;
  }
  }
}

// Adds a block where the frames below index `below` put it: after an open paragraph, into
// an open cell, or into the body. A block directly inside a table or row (not valid
// WordprocessingML) has no place and is dropped.
void Reader::place(UDFBlock block, std::size_t below) {
  for (std::size_t i = below; i-- > 0;) {
    Frame &frame = m_frames[i];
    switch (frame.kind) {
    case Frame::Kind::paragraph:
      frame.after.push_back(std::move(block));
      return;
    case Frame::Kind::cell:
      frame.cell.blocks.push_back(std::move(block));
      return;
    case Frame::Kind::table:
    case Frame::Kind::row:
      warn(WarningKind::misplacedContentDropped);
      return;
    }
  }
  m_blocks.push_back(std::move(block));
}

void Reader::flushRunText() {
  RunState &r = run();
  if (r.text.isEmpty()) {
    return;
  }
  if (Frame *p = topParagraph()) {
    p->paragraph.inlines.push_back(UDFInlineNode::text(textRunOf(r, r.text)));
  }
  r.text.clear();
}

// A page break inside a paragraph splits it: the part before the break, the break, then
// the rest with the same paragraph properties. At the start of a paragraph the break
// simply comes before it. What is left after a break at the end is only the paragraph
// mark, which is not kept.
void Reader::pageBreak() {
  flushRunText();
  Frame *p = topParagraph();
  if (!p) {
    place(UDFBlock::pageBreak(), m_frames.size());
    return;
  }
  const std::size_t below = m_frames.size() - 1;
  if (!p->paragraph.inlines.empty()) {
    UDFParagraph before = p->paragraph;
    p->paragraph.inlines.clear();
    std::vector<UDFBlock> after = std::move(p->after);
    p->after.clear();
    place(UDFBlock::paragraph(inModelForm(std::move(before), p->ownHanging)), below);
    for (UDFBlock &block : after) {
      place(std::move(block), below);
    }
  }
  // A paragraph that holds nothing but the break is the break itself.
  p->continuation = true;
  place(UDFBlock::pageBreak(), below);
}

// A picture that is linked rather than embedded, missing from the package, outside any
// paragraph or past the image budget is left out.
void Reader::image(const QXmlStreamAttributes &attributes) {
  if (!attributes.hasAttribute(QLatin1String("r:embed"))) {
    if (attributes.hasAttribute(QLatin1String("r:link"))) {
      warn(WarningKind::imageDropped);
    }
    return;
  }
  const auto target = m_package.relationships.constFind(attributes.value(QLatin1String("r:embed")).toString());
  Frame *p = topParagraph();
  const std::optional<QString> base64 = p && target != m_package.relationships.constEnd() ? imageBase64(*target) : std::nullopt;
  if (!base64) {
    warn(WarningKind::imageDropped);
    return;
  }
  if (!UDFInlineImage::recognisedMimeType(*base64)) {
    warn(WarningKind::imageUnrecognised);
  }
  flushRunText();
  UDFInlineImage node;
  node.mimeType = UDFInlineImage::detectMimeType(*base64);
  node.base64Data = *base64;
  if (const auto size = run().pendingImageSize) {
    node.width = size->first;
    node.height = size->second;
  }
  p->paragraph.inlines.push_back(UDFInlineNode::image(std::move(node)));
}

// The archive entry a header or footer reference names, when the package holds it.
std::optional<QString> Reader::partOf(const QXmlStreamAttributes &attributes) const {
  const QString target = m_package.relationships.value(attributes.value(QLatin1String("r:id")).toString());
  const std::optional<QString> path = target.isEmpty() ? std::nullopt : UDFDocxRelationships::resolveTarget(target);
  return path && m_package.entries.contains(*path) ? path : std::nullopt;
}

// A footer part that shows something: footers are not read.
void Reader::footer(const QXmlStreamAttributes &attributes) {
  const std::optional<QString> path = partOf(attributes);
  if (!path || m_checkedParts.contains(*path)) {
    return;
  }
  m_checkedParts.insert(*path);
  if (!shownIn(*path).isEmpty()) {
    warn(WarningKind::headerFooterDropped);
  }
}

void Reader::headerReference(const QXmlStreamAttributes &attributes) {
  const QString path = partOf(attributes).value_or(QString());
  const QStringView type = attributes.value(QLatin1String("w:type"));
  if (type == u"first") {
    m_sectionHeaders.firstPage = path;
  } else if (type == u"even") {
    m_sectionEvenHeader = path;
  } else {
    m_sectionHeaders.allPages = path;
  }
}

// The Base64 text of the entry a target names, within the image budget. Each entry is
// encoded once; every place it appears shares the text.
std::optional<QString> Reader::imageBase64(const QString &target) {
  std::optional<QString> path = UDFDocxRelationships::resolveTarget(target);
  if (!path || !m_package.entries.contains(*path)) {
    // Targets written from the package root without the leading "/".
    path = target.startsWith(QLatin1String("word/")) ? std::optional(target.toLower()) : std::nullopt;
  }
  if (!path) {
    return std::nullopt;
  }
  const auto entry = m_package.entries.constFind(*path);
  if (entry == m_package.entries.constEnd() || entry->size() > m_imageBudget) {
    return std::nullopt;
  }
  m_imageBudget -= entry->size();
  auto cached = m_base64.constFind(*path);
  if (cached == m_base64.constEnd()) {
    cached = m_base64.insert(*path, QString::fromLatin1(entry->toBase64()));
  }
  return *cached;
}

Frame *Reader::topParagraph() {
  return !m_frames.empty() && m_frames.back().kind == Frame::Kind::paragraph ? &m_frames.back() : nullptr;
}

RunState &Reader::run() {
  Frame *p = topParagraph();
  return p ? p->run : m_looseRun;
}

int Reader::count(Frame::Kind kind) const {
  return int(std::count_if(m_frames.begin(), m_frames.end(), [kind](const Frame &f) { return f.kind == kind; }));
}

QStringView Reader::parentName() const { return m_open.empty() ? QStringView() : QStringView(m_open.back().localName); }

}

UDFResult<Body, QString> read(QByteArrayView documentXML, const Package &package, qint64 imageByteBudget) {
  return Reader(package, imageByteBudget).read(documentXML);
}

QString shownText(QByteArrayView part) { return partShows(part).text; }

bool holdsField(QByteArrayView part) { return partShows(part).field; }

}
