// SPDX-License-Identifier: LicenseRef-Proprietary
// The first save of a real file keeps every attribute of every element the model carries:
// those the model interprets keep their meaning, up to the number forms we write; every other
// one comes back on its element as the file spelt it. No element carries an attribute twice.
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/format/UDFXMLTree.h"
#include "core/model/UDFARGBColor.h"
#include "core/model/UDFTabStop.h"

#include "FormatTestSupport.h"
#include "tests/support/TestPaths.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Reads each sample, saves it once and compares the two XML texts. Walker flattens a file's tree
// into a list of elements, each paired with the table of attributes the model interprets, and the
// two lists are then matched index by index. An attribute in the table is judged by sameValue
// according to its Form; one outside it must return with identical value and spelling. Duplicate
// names are looked for separately with regular expressions over the saved text. Walker must visit
// both files in the same order, since the pairing rests on that alone.
const char *const allSamples[] = {
    "cover-letter.udf",     "cover-letter.older.udf",    "cover-letter.v26.udf",      "fee-letter.udf",
    "fee-letter.older.udf", "authority-table-image.udf", "broken-uncovered-text.udf", "broken-overlapping-offsets.udf",
    "court-minutes.udf",
};

// `inherited…`: the writer always writes the value, falling back to the paragraph's or the
// style's where the file had none; a missing stored value is not compared.
// `offset`: a place in the text pool, which the writer lays out afresh.
// `decimal2List`: comma-separated widths, always written.
enum class Form {
  text,
  decimal2,
  number,
  // The stored value is rounded before comparing and the saved one is not: stored "2.6" matches
  // saved "3" but not saved "2.6".
  integer,
  flag,
  colour,
  tabSet,
  // A negative stored value counts as 0, so stored "-0.2" matches a saved "0" or a missing
  // attribute.
  addedSpacing,
  inheritedText,
  inheritedNumber,
  offset,
  decimal2List,
  inheritedDecimal2,
  inheritedInteger,
  inheritedColour
};

// An attribute listed here is compared by meaning; one left out of its element's table is compared
// letter for letter instead. Adding or removing an entry therefore changes which check applies,
// not whether there is one.
struct Carried {
  const char16_t *name; // lower-cased, as the tree holds it
  Form form;
};

// A margin missing from the file compares as 0, so a save that filled in a default of, say, 70
// would fail here.
const Carried pageFormatAttributes[] = {
    {u"mediasizename", Form::text},     {u"leftmargin", Form::decimal2},    {u"rightmargin", Form::decimal2},
    {u"topmargin", Form::decimal2},     {u"bottommargin", Form::decimal2},  {u"paperorientation", Form::integer},
    {u"headerfoffset", Form::decimal2}, {u"footerfoffset", Form::decimal2},
};
const Carried headerAttributes[] = {{u"startpage", Form::text}};
const Carried footerAttributes[] = {
    {u"pagenumber-spec", Form::text},      {u"pagenumber-fontface", Form::text},   {u"pagenumber-fontsize", Form::number},
    {u"pagenumber-fontbold", Form::flag},  {u"pagenumber-fontitalic", Form::flag}, {u"pagenumber-color", Form::colour},
    {u"pagenumber-seperator", Form::text}, {u"pagenumber-forestr", Form::text},
};
const Carried paragraphAttributes[] = {
    {u"alignment", Form::integer},    {u"leftindent", Form::decimal2},
    {u"rightindent", Form::decimal2}, {u"firstlineindent", Form::decimal2},
    {u"hanging", Form::decimal2},     {u"linespacing", Form::addedSpacing},
    {u"spaceabove", Form::decimal2},  {u"spacebelow", Form::decimal2},
    {u"tabset", Form::tabSet},        {u"numbered", Form::flag},
    {u"bulleted", Form::flag},        {u"listlevel", Form::integer},
    {u"resolver", Form::text},
};
// The offsets are listed although their values are never compared. Without these entries they
// would fall to the exact check, which fails as soon as the writer lays the text out differently.
const Carried runAttributes[] = {
    {u"startoffset", Form::offset},   {u"length", Form::offset},      {u"family", Form::inheritedText},
    {u"size", Form::inheritedNumber}, {u"bold", Form::flag},          {u"italic", Form::flag},
    {u"underline", Form::flag},       {u"strikethrough", Form::flag}, {u"subscript", Form::flag},
    {u"superscript", Form::flag},     {u"foreground", Form::colour},  {u"background", Form::colour},
    {u"resolver", Form::text},
};
// Fewer names than for runs: a strikethrough or background on a field is not listed, so it has to
// come back exactly as spelt.
const Carried fieldAttributes[] = {
    {u"startoffset", Form::offset},   {u"length", Form::offset},        {u"fieldname", Form::text}, {u"fieldtype", Form::text},
    {u"family", Form::inheritedText}, {u"size", Form::inheritedNumber}, {u"bold", Form::flag},      {u"italic", Form::flag},
    {u"underline", Form::flag},       {u"foreground", Form::colour},
};
// Serves both tab and space elements.
const Carried tabAttributes[] = {{u"startoffset", Form::offset},
                                 {u"length", Form::offset},
                                 {u"family", Form::inheritedText},
                                 {u"size", Form::inheritedNumber}};
const Carried imageAttributes[] = {{u"startoffset", Form::offset},
                                   {u"length", Form::offset},
                                   {u"imagedata", Form::text},
                                   {u"width", Form::decimal2},
                                   {u"height", Form::decimal2}};
const Carried tableAttributes[] = {{u"tablename", Form::inheritedText},
                                   {u"columncount", Form::inheritedInteger},
                                   {u"columnspans", Form::decimal2List},
                                   {u"border", Form::inheritedText}};
// Unlike a table's or a cell's border, a row's is plain text: if the file had none, the save must
// not write one.
const Carried rowAttributes[] = {
    {u"rowname", Form::inheritedText}, {u"rowtype", Form::inheritedText}, {u"border", Form::text}, {u"height", Form::decimal2}};
const Carried cellAttributes[] = {
    {u"colspan", Form::inheritedInteger},    {u"rowspan", Form::inheritedInteger},  {u"align", Form::inheritedText},
    {u"border", Form::inheritedText},        {u"borderstyle", Form::inheritedText}, {u"borderwidth", Form::inheritedDecimal2},
    {u"borderspec", Form::inheritedInteger}, {u"fillcolor", Form::colour},          {u"bordercolor", Form::inheritedColour},
};
const Carried styleAttributes[] = {
    {u"name", Form::text},
    {u"description", Form::text},
    {u"family", Form::inheritedText},
    {u"size", Form::inheritedNumber},
    {u"bold", Form::flag},
    {u"italic", Form::flag},
    {u"underline", Form::flag},
    {u"foreground", Form::colour},
    {u"background", Form::colour},
    {u"font_attribute_key", Form::text},
};

// Gives no value for a missing attribute and for text that is not a number, so callers choose
// whether that means 0 or stays distinct from it.
std::optional<double> decimal(std::optional<QStringView> text) {
  if (!text) {
    return std::nullopt;
  }
  bool ok = false;
  // A comma is taken as the decimal mark: "12,5" reads as 12.5, while "1,234.5" becomes "1.234.5"
  // and gives no value.
  const double value = text->trimmed().toString().replace(u',', u'.').toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// A missing attribute, "false", "0" and any unknown word all read as false, so a save may drop or
// add a false flag without a difference.
bool flag(std::optional<QStringView> text) {
  const QString value = text ? text->trimmed().toString().toLower() : QString();
  return value == u"true" || value == u"1" || value == u"yes";
}

// Two missing values agree and a missing one never agrees with a present one, not even with 0.
bool near(std::optional<double> a, std::optional<double> b, double tolerance) {
  if (!a || !b) {
    return a.has_value() == b.has_value();
  }
  // The extra 1e-9 absorbs binary rounding: a stored 12.345 written as 12.35 differs by 0.005,
  // which in doubles may come out slightly larger.
  return std::abs(*a - *b) <= tolerance + 1e-9;
}

// Whether the saved value means what the stored one meant.
bool sameValue(Form form, std::optional<QStringView> stored, std::optional<QStringView> saved) {
  const bool inherited = form == Form::inheritedText || form == Form::inheritedNumber || form == Form::inheritedDecimal2 ||
                         form == Form::inheritedInteger || form == Form::inheritedColour || form == Form::decimal2List;
  // This has to come before the switch: a stored run without a family passes whatever family the
  // save wrote. The reverse, a stored family missing from the save, still reaches the comparison
  // below and fails.
  if ((!stored && inherited) || form == Form::offset) {
    return true;
  }
  switch (form) {
  case Form::offset:
    return true;
  case Form::inheritedText:
  case Form::text:
    // Exact, with case and blanks counting, and a missing attribute is not the same as an empty
    // one.
    return stored.has_value() == saved.has_value() && (!stored || *stored == *saved);
  case Form::inheritedDecimal2:
  case Form::decimal2:
    // Missing and unreadable both count as 0, so leaving out a zero width is no difference. The
    // tolerance is half a unit of the second decimal.
    return near(decimal(stored).value_or(0.0), decimal(saved).value_or(0.0), 0.005);
  case Form::decimal2List: {
    // The comma separates the widths here, so a width itself can only use a point. The number of
    // widths and their order must match.
    const QStringList a = stored ? stored->toString().split(u',') : QStringList();
    const QStringList b = saved ? saved->toString().split(u',') : QStringList();
    if (a.size() != b.size()) {
      return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
      if (!near(decimal(QStringView(a[i])), decimal(QStringView(b[i])), 0.005)) {
        return false;
      }
    }
    return true;
  }
  case Form::inheritedNumber:
  case Form::number:
    // No fallback to 0 here: for a plain number, a missing size saved as "0" is a difference.
    return near(decimal(stored), decimal(saved), 0.05);
  case Form::inheritedInteger:
  case Form::integer:
    return near(std::round(decimal(stored).value_or(0.0)), decimal(saved).value_or(0.0), 0.0);
  case Form::flag:
    return flag(stored) == flag(saved);
  case Form::inheritedColour:
  case Form::colour:
    // Comparing parsed colours lets two spellings of one colour pass.
    return UDFARGBColor::parse(stored ? std::optional<QString>(stored->toString()) : std::nullopt) ==
           UDFARGBColor::parse(saved ? std::optional<QString>(saved->toString()) : std::nullopt);
  case Form::addedSpacing:
    return near(std::max(decimal(stored).value_or(0.0), 0.0), decimal(saved).value_or(0.0), 0.005);
  case Form::tabSet: {
    const auto stops = [](std::optional<QStringView> text) {
      return UDFTabStop::parseTabSet(text ? std::optional<QString>(text->toString()) : std::nullopt);
    };
    const std::vector<UDFTabStop> a = stops(stored);
    const std::vector<UDFTabStop> b = stops(saved);
    // Stops are paired by position in the list, so a save that reordered them would fail even with
    // the same set.
    if (a.size() != b.size()) {
      return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!near(a[i].position, b[i].position, 0.05) || a[i].alignment != b[i].alignment || a[i].leader != b[i].leader) {
        return false;
      }
    }
    return true;
  }
  }
  // Every enumerator returns inside the switch; this is reached only by a value outside the
  // enumeration.
  return false;
}

// One element of interest with the attributes it should keep, flattened in file order.
struct Visited {
  QString path;
  const UDFXMLElement *element;
  std::span<const Carried> carried;
};

// Keeps a reference to the tree, which must outlive it, and serves for one walk: the result is
// moved out and the counters are not reset.
class Walker {
public:
  explicit Walker(const UDFXMLTree &tree) : m_tree(tree) {
    // The text pool is needed to tell empty runs from others. With no pool, each run counts as
    // empty and only those closing a paragraph are listed.
    if (const UDFXMLElement *pool = m_tree.firstChild(m_tree.root(), u"content")) {
      m_pool = pool->text;
    }
  }

  // The order is fixed as page format, body, styles, whatever their order in the file, so that two
  // files line up.
  std::vector<Visited> walk() {
    if (const UDFXMLElement *properties = m_tree.firstChild(m_tree.root(), u"properties")) {
      if (const UDFXMLElement *format = m_tree.firstChild(*properties, u"pageformat")) {
        m_out.push_back({QStringLiteral("pageFormat"), format, pageFormatAttributes});
      }
    }
    if (const UDFXMLElement *elements = m_tree.firstChild(m_tree.root(), u"elements")) {
      blocks(*elements, QStringLiteral("body"));
    }
    if (const UDFXMLElement *styles = m_tree.firstChild(m_tree.root(), u"styles")) {
      int index = 0;
      m_tree.forEachChild(*styles, [&](const UDFXMLElement &style) {
        if (style.name == u"style") {
          m_out.push_back({QStringLiteral("style") + QString::number(index++), &style, styleAttributes});
        }
      });
    }
    // A member is not moved on return by itself; without std::move the list would be copied.
    return std::move(m_out);
  }

private:
  // Descends through headers, footers, tables, rows and cells, listing each parent before its
  // children. Elements of other names are neither listed nor entered.
  void blocks(const UDFXMLElement &parent, const QString &where) {
    m_tree.forEachChild(parent, [&](const UDFXMLElement &child) {
      if (child.name == u"header") {
        m_out.push_back({QStringLiteral("header"), &child, headerAttributes});
        blocks(child, QStringLiteral("header"));
      } else if (child.name == u"footer") {
        m_out.push_back({QStringLiteral("footer"), &child, footerAttributes});
        blocks(child, QStringLiteral("footer"));
      } else if (child.name == u"paragraph") {
        // Paragraphs are numbered through the whole document, not per parent, so one lost
        // paragraph shifts the paths of those after it.
        paragraph(child, where + QStringLiteral("/p") + QString::number(m_paragraphs++));
      } else if (child.name == u"table" || child.name == u"row" || child.name == u"cell") {
        // The tables are arrays of different lengths, hence different types; the explicit spans
        // give the conditional a common type.
        const std::span<const Carried> carried = child.name == u"table" ? std::span<const Carried>(tableAttributes)
                                                 : child.name == u"row" ? std::span<const Carried>(rowAttributes)
                                                                        : std::span<const Carried>(cellAttributes);
        // One counter serves all three kinds: a first table with one row and one cell gives
        // table0, row1, cell2.
        m_out.push_back({where + u'/' + child.name + QString::number(m_cells++), &child, carried});
        blocks(child, where);
      }
    });
  }

  // Works in two passes, because whether an empty run is listed depends on its being the last
  // inline child, known only after seeing them all.
  void paragraph(const UDFXMLElement &element, const QString &path) {
    m_out.push_back({path, &element, paragraphAttributes});
    const UDFXMLElement *last = nullptr;
    m_tree.forEachChild(element, [&](const UDFXMLElement &child) {
      if (isInline(child)) {
        last = &child;
      }
    });
    int index = 0;
    m_tree.forEachChild(element, [&](const UDFXMLElement &child) {
      const QString at = path + u'/' + child.name + QString::number(index);
      // A run over nothing but the paragraph's own line feed or the empty-paragraph mark closes
      // the paragraph when it is the last: its formatting is the line end's, which counts.
      if (child.name == u"content" && (!pieceIsEmpty(child) || &child == last)) {
        m_out.push_back({at, &child, runAttributes});
      } else if (child.name == u"field") {
        m_out.push_back({at, &child, fieldAttributes});
      } else if (child.name == u"tab" || child.name == u"space") {
        m_out.push_back({at, &child, tabAttributes});
      } else if (child.name == u"image") {
        m_out.push_back({at, &child, imageAttributes});
      } else {
        // Leaves only the lambda, before the index goes up. A skipped empty run thus uses no
        // number: content, empty run, tab gives content0 and tab1, the same as in a save that
        // dropped the run.
        return;
      }
      ++index;
    });
  }

  // Must name the same elements as the chain in paragraph(). If image were missing here, an empty
  // run before a closing image would wrongly count as last.
  static bool isInline(const UDFXMLElement &element) {
    return element.name == u"content" || element.name == u"field" || element.name == u"tab" || element.name == u"space" ||
           element.name == u"image";
  }

  // A run over nothing but line feeds or empty-paragraph marks holds no text: the reader keeps it
  // as an empty run, which a save writes only where it closes its paragraph.
  bool pieceIsEmpty(const UDFXMLElement &element) const {
    const qsizetype start = decimal(element.attribute(u"startoffset")).value_or(-1);
    const qsizetype length = decimal(element.attribute(u"length")).value_or(0);
    // A missing start reads as -1 and a missing length as 0, so runs without a usable place are
    // empty, as are those starting past the end of the pool.
    if (start < 0 || length <= 0 || start >= m_pool.size()) {
      return true;
    }
    // A length reaching past the end of the pool is cut to what is there.
    QString piece = m_pool.mid(start, length);
    piece.remove(QChar(0x200B)).remove(u'\n');
    return piece.isEmpty();
  }

  const UDFXMLTree &m_tree;
  QString m_pool;
  std::vector<Visited> m_out;
  int m_paragraphs = 0;
  int m_cells = 0;
};

// Null means the model does not interpret the attribute, which sends it to the exact check. The
// name must already be lower-cased.
const Carried *carriedNamed(std::span<const Carried> carried, QStringView lowerName) {
  for (const Carried &attribute : carried) {
    if (lowerName == QStringView(attribute.name)) {
      return &attribute;
    }
  }
  return nullptr;
}

// The names of each start tag's attributes as written, element by element, read from the text
// itself: the tree keeps one attribute of each name.
std::vector<QStringList> attributeNamesOfEachTag(const QString &xml) {
  std::vector<QStringList> tags;
  // Matches start tags with double-quoted attributes; a letter must follow the bracket, so end
  // tags, comments and the XML declaration are passed over. The group takes all attributes
  // together: for a tab it holds startOffset="3" length="1".
  static const QRegularExpression tag(QStringLiteral(R"(<[A-Za-z][^\s/>]*((?:\s+[^\s=>/]+="[^"]*")*)\s*/?>)"));
  static const QRegularExpression attribute(QStringLiteral(R"(([^\s=]+)=")"));
  for (const QRegularExpressionMatch &match : tag.globalMatch(xml)) {
    QStringList names;
    const QString attributes = match.captured(1);
    for (const QRegularExpressionMatch &name : attribute.globalMatch(attributes)) {
      // Lower-cased, so Size and size on one element count as the same name twice.
      names.append(name.captured(1).toLower());
    }
    tags.push_back(names);
  }
  return tags;
}

TEST(SampleSave_firstSave, noElementCarriesAnAttributeTwice) {
  VELK_NEEDS_SAMPLES();
  for (const char *name : allSamples) {
    SCOPED_TRACE(name);
    auto read = UDFXMLParser::parse(FormatTestSupport::contentXMLOfSample(QString::fromUtf8(name)));
    ASSERT_TRUE(read.ok());
    const QString saved = UDFXMLSerializer::serialize(*read);
    for (const QStringList &names : attributeNamesOfEachTag(saved)) {
      // The set drops repeats: names a, b, a give 2 against 3.
      EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(u' ').toStdString();
    }
  }
}

TEST(SampleSave_firstSave, keepsEveryCarriedAttributeOfEveryRealSample) {
  VELK_NEEDS_SAMPLES();
  for (const char *name : allSamples) {
    SCOPED_TRACE(name);
    const QByteArray stored = FormatTestSupport::contentXMLOfSample(QString::fromUtf8(name));
    ASSERT_FALSE(stored.isEmpty());
    auto read = UDFXMLParser::parse(stored);
    ASSERT_TRUE(read.ok());
    const QByteArray saved = UDFXMLSerializer::serializeToData(*read);

    auto storedTree = UDFXMLTree::build(stored);
    auto savedTree = UDFXMLTree::build(saved);
    ASSERT_TRUE(storedTree.ok() && savedTree.ok());
    const std::vector<Visited> before = Walker(*storedTree).walk();
    const std::vector<Visited> after = Walker(*savedTree).walk();
    // The loop below indexes both lists with one counter, so unequal lengths must end the test
    // here.
    ASSERT_EQ(before.size(), after.size());
    // The limit is checked between elements, so a single element with many differences can still
    // report more than ten.
    int differences = 0;
    for (std::size_t i = 0; i < before.size() && differences < 10; ++i) {
      // Stops at the first mismatch, since from there on the pairs would be of different elements.
      ASSERT_EQ(before[i].path, after[i].path);
      // What the model does not interpret comes back exactly, name and value.
      for (const UDFXMLAttribute &kept : before[i].element->attributes) {
        if (carriedNamed(before[i].carried, kept.name->lower)) {
          continue;
        }
        const auto saved = std::find_if(after[i].element->attributes.begin(), after[i].element->attributes.end(),
                                        [&](const UDFXMLAttribute &a) { return a.name->lower == kept.name->lower; });
        // The end check comes first because the others dereference the iterator. The search
        // ignores case, so a name saved in another case is found and then fails on its spelling.
        if (saved == after[i].element->attributes.end() || saved->value != kept.value ||
            saved->name->spelling != kept.name->spelling) {
          ++differences;
          ADD_FAILURE() << before[i].path.toStdString() << " " << kept.name->spelling.toStdString() << "=\""
                        << kept.value.toString().toStdString() << "\" is not kept";
        }
      }
      // Runs over the table rather than the stored attributes, so an attribute the save added is
      // noticed too.
      for (const Carried &attribute : before[i].carried) {
        const std::optional<QStringView> was = before[i].element->attribute(attribute.name);
        const std::optional<QStringView> is = after[i].element->attribute(attribute.name);
        // A run with a style takes the flags and colours it leaves out from that style, and
        // they are written as its own.
        const bool fromStyle = !was && before[i].element->attribute(u"resolver") &&
                               (attribute.form == Form::flag || attribute.form == Form::colour);
        // For example, a run with a resolver and no bold may be saved with bold="true". The
        // exemption looks only at the resolver attribute, so it covers a paragraph's missing
        // numbered and bulleted flags as well.
        if (!fromStyle && !sameValue(attribute.form, was, is)) {
          ++differences;
          ADD_FAILURE() << before[i].path.toStdString() << " " << QStringView(attribute.name).toString().toStdString()
                        << ": stored " << (was ? was->toString().toStdString() : "(none)") << ", saved "
                        << (is ? is->toString().toStdString() : "(none)");
        }
      }
    }
  }
}

}
