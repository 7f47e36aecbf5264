// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLReader.h"

#include "base/UDFFileAccess.h"
#include "core/container/limits.h"
#include "core/convert/html/UDFHTMLComputedStyle.h"
#include "core/convert/html/UDFHTMLListKind.h"
#include "core/convert/html/UDFHTMLPictures.h"
#include "core/convert/html/UDFHTMLStyleSheet.h"
#include "core/convert/html/UDFHTMLTableBuilder.h"
#include "core/convert/html/UDFHTMLTokenizer.h"
#include "core/convert/wordprocessor/UDFWordProcessorIndents.h"
#include "core/convert/wordprocessor/UDFWordProcessorTabStops.h"
#include "core/format/UDFTextDecoding.h"
#include "core/format/UDFXMLText.h"
#include "core/model/UDFModelLimits.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace UDFHTMLReader {
namespace {

using namespace Qt::StringLiterals;
using Kind = UDFImportWarning::Kind;
using Token = UDFHTMLToken;

// How far in a list item's text stands per level, as the renderer lays list items out.
constexpr double kListIndentPerLevel = 18.0;

// Tags named here open no frame: startTag hands them to voidElement and returns, or drops them
// inside hidden content. A name missing from this set would stay open until an outer element
// closes, and the text after it would take its style.
const QSet<QString> &voidElements() {
  static const QSet<QString> names{u"area"_s,  u"base"_s,  u"br"_s,     u"col"_s,   u"embed"_s,   u"hr"_s,
                                   u"img"_s,   u"input"_s, u"link"_s,   u"meta"_s,  u"param"_s,   u"source"_s,
                                   u"track"_s, u"wbr"_s,   u"keygen"_s, u"image"_s, u"basefont"_s};
  return names;
}

// Elements whose content never shows.
const QSet<QString> &hiddenElements() {
  static const QSet<QString> names{u"script"_s,   u"style"_s,    u"title"_s,    u"template"_s, u"noscript"_s, u"iframe"_s,
                                   u"object"_s,   u"svg"_s,      u"math"_s,     u"canvas"_s,   u"audio"_s,    u"video"_s,
                                   u"select"_s,   u"datalist"_s, u"textarea"_s, u"noembed"_s,  u"noframes"_s, u"xml"_s,
                                   u"frameset"_s, u"applet"_s,   u"map"_s,      u"button"_s};
  return names;
}

// Elements that stand as blocks of their own: their start and end end a line.
const QSet<QString> &blockElements() {
  static const QSet<QString> names{
      u"p"_s,          u"div"_s,  u"h1"_s,        u"h2"_s,         u"h3"_s,       u"h4"_s,      u"h5"_s,      u"h6"_s,
      u"blockquote"_s, u"pre"_s,  u"address"_s,   u"section"_s,    u"article"_s,  u"header"_s,  u"footer"_s,  u"aside"_s,
      u"nav"_s,        u"main"_s, u"figure"_s,    u"figcaption"_s, u"dl"_s,       u"dt"_s,      u"dd"_s,      u"center"_s,
      u"hr"_s,         u"body"_s, u"html"_s,      u"form"_s,       u"fieldset"_s, u"legend"_s,  u"details"_s, u"summary"_s,
      u"listing"_s,    u"xmp"_s,  u"plaintext"_s, u"hgroup"_s,     u"dialog"_s,   u"caption"_s, u"li"_s,      u"ul"_s,
      u"ol"_s,         u"dir"_s,  u"menu"_s,      u"table"_s,      u"thead"_s,    u"tbody"_s,   u"tfoot"_s,   u"tr"_s,
      u"td"_s,         u"th"_s,   u"colgroup"_s,  u"col"_s};
  return names;
}

// Start tags that end a paragraph left open.
bool closesParagraph(const QString &name) {
  return blockElements().contains(name) && name != u"table" && name != u"thead" && name != u"tbody" && name != u"tfoot" &&
         name != u"tr" && name != u"td" && name != u"th" && name != u"caption" && name != u"colgroup" && name != u"col" &&
         name != u"body" && name != u"html";
}

// The digit test also keeps out "hr", which has two letters and starts with h as well.
bool isHeading(const QString &name) { return name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6'; }

// HTML's own five white-space characters. A non-breaking space is not among them, so text that
// holds one counts as content here; empty text counts as white space.
bool isWhiteSpace(QStringView text) {
  return std::ranges::all_of(text, [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; });
}

UDFCSSDeclaration declaration(const char *property, const QString &value) {
  return UDFCSSDeclaration{QString::fromLatin1(property), value, false};
}

// How the tag itself looks in a browser.
void appendTagLook(const QString &tag, std::vector<UDFCSSDeclaration> &out) {
  // Built once, on the first call. The sizes of headings are in em, so they scale with the size
  // around the heading: h1 takes the first entry, "2em", and h3 the third, "1.17em".
  static const QHash<QString, std::vector<UDFCSSDeclaration>> looks = [] {
    QHash<QString, std::vector<UDFCSSDeclaration>> table;
    const auto bold = declaration("font-weight", u"bold"_s);
    const auto italic = declaration("font-style", u"italic"_s);
    for (const char *tag : {"b", "strong"}) {
      table.insert(QString::fromLatin1(tag), {bold});
    }
    for (const char *tag : {"i", "em", "cite", "var", "dfn", "address"}) {
      table.insert(QString::fromLatin1(tag), {italic});
    }
    for (const char *tag : {"u", "ins"}) {
      table.insert(QString::fromLatin1(tag), {declaration("text-decoration", u"underline"_s)});
    }
    for (const char *tag : {"s", "strike", "del"}) {
      table.insert(QString::fromLatin1(tag), {declaration("text-decoration", u"line-through"_s)});
    }
    table.insert(u"sub"_s, {declaration("vertical-align", u"sub"_s)});
    table.insert(u"sup"_s, {declaration("vertical-align", u"super"_s)});
    const char *headingSizes[] = {"2em", "1.5em", "1.17em", "1em", "0.83em", "0.67em"};
    for (int level = 1; level <= 6; ++level) {
      table.insert(QStringLiteral("h%1").arg(level),
                   {bold, declaration("font-size", QString::fromLatin1(headingSizes[level - 1]))});
    }
    table.insert(u"th"_s, {bold, declaration("text-align", u"center"_s)});
    table.insert(u"center"_s, {declaration("text-align", u"center"_s)});
    for (const char *tag : {"pre", "xmp", "listing", "plaintext"}) {
      table.insert(QString::fromLatin1(tag), {declaration("white-space", u"pre"_s)});
    }
    table.insert(u"blockquote"_s, {declaration("margin-left", u"30pt"_s), declaration("margin-right", u"30pt"_s)});
    table.insert(u"dd"_s, {declaration("margin-left", u"30pt"_s)});
    return table;
  }();
  if (const auto found = looks.constFind(tag); found != looks.constEnd()) {
    out.insert(out.end(), found->begin(), found->end());
  }
}

bool isTablePart(const QString &tag) {
  return tag == u"table" || tag == u"thead" || tag == u"tbody" || tag == u"tfoot" || tag == u"tr" || tag == u"td" || tag == u"th";
}

// What the tag's presentational attributes say, as CSS that its own style overrides.
void appendAttributeLook(const Token &token, std::vector<UDFCSSDeclaration> &out) {
  const QString &tag = token.name;
  // On a table or a picture, align places the box itself and says nothing about the alignment of
  // text, so those two are passed over.
  if (const QString *align = token.attribute(u"align"); align && tag != u"table" && tag != u"img") {
    out.push_back(declaration("text-align", align->trimmed().toLower()));
  }
  if (tag == u"font") {
    if (const QString *face = token.attribute(u"face")) {
      out.push_back(declaration("font-family", *face));
    }
    if (const QString *size = token.attribute(u"size")) {
      if (const std::optional<double> points = UDFCSSValues::fontElementSizePt(*size)) {
        out.push_back(declaration("font-size", QString::number(*points) + u"pt"_s));
      }
    }
    if (const QString *color = token.attribute(u"color")) {
      if (const std::optional<UDFARGBColor> colour = UDFCSSValues::colour(*color, true)) {
        out.push_back(declaration("color", colour->cssHex()));
      }
    }
  }
  if (isTablePart(tag)) {
    if (const QString *color = token.attribute(u"bgcolor")) {
      if (const std::optional<UDFARGBColor> colour = UDFCSSValues::colour(*color, true)) {
        out.push_back(declaration("background-color", colour->cssHex()));
      }
    }
    if (const QString *valign = token.attribute(u"valign")) {
      out.push_back(declaration("vertical-align", valign->trimmed().toLower()));
    }
  }
  if (tag == u"td" || tag == u"th" || tag == u"table" || tag == u"col" || tag == u"img") {
    if (const QString *width = token.attribute(u"width")) {
      if (const std::optional<UDFCSSValues::Extent> extent = UDFCSSValues::extent(*width, true)) {
        // The extent goes back into CSS text with its kind as the unit: a percentage of 50 becomes
        // "50%", a share of 2 becomes "2*", and a length of 90 becomes "90pt". An attribute that
        // does not parse adds no declaration.
        const QString unit = extent->kind == UDFCSSValues::Extent::Kind::percent
                                 ? u"%"_s
                                 : (extent->kind == UDFCSSValues::Extent::Kind::share ? u"*"_s : u"pt"_s);
        out.push_back(declaration("width", QString::number(extent->value) + unit));
      }
    }
  }
  if (tag == u"img") {
    if (const QString *height = token.attribute(u"height")) {
      if (const std::optional<double> points = UDFCSSValues::attributeLengthPt(*height)) {
        out.push_back(declaration("height", QString::number(*points) + u"pt"_s));
      }
    }
  }
}

// A list item's mark on its line.
struct ListMark {
  UDFHTMLListKind kind;
  qint64 id = 1;
  qint64 level = 0;
  // Word's list paragraph, whose kind its label tells.
  QString wordList;
  // Our own page's, whose margin holds the list's indent.
  bool own = false;
};

// One piece of a line. Text uses `text`, a picture uses `picture`, and a tab needs nothing but its
// format. `preserved` marks what came from an element that keeps its white space, whose trailing
// spaces trimLine must not cut off.
struct Item {
  enum class Type { text, tab, picture };
  Type type = Type::text;
  QString text;
  UDFHTMLCharacterFormat format;
  bool preserved = false;
  UDFInlineImage picture;
};

// A paragraph in the making. Items are added by addItem, and completeLine turns the whole into a
// block. A line without items but with a list mark is an empty list item, which endLine leaves
// waiting and endListItem writes out.
struct Line {
  std::vector<Item> items;
  // The mark goes with the first line completed after it is set. In an li with a p inside, the
  // start of the p finds no items yet, so the mark waits for the text of the p; a line after a br
  // in the same item carries no mark.
  std::optional<ListMark> list;
  // The style of the innermost block the line's content stands in.
  std::optional<UDFHTMLComputedStyle> block;
};

// The body, or a table cell being read: its finished blocks and the line being read.
struct Container {
  std::vector<UDFBlock> blocks;
  Line line;
};

// What an element does when it starts (opened) and when it ends (popFrame). roleOf chooses it from
// the tag and the frames around it; pushFrame changes it to hidden where the computed style hides
// the element.
enum class Role { root, inlineElement, block, list, listItem, table, section, row, cell, hidden };

// One open element. A child copies `label` and `ignoresText` from its parent when it opens, so a
// check of the innermost frame also answers for the ones around it.
struct Frame {
  QString tag;
  Role role = Role::inlineElement;
  UDFHTMLComputedStyle style;
  // The innermost frame, this one or an outer one, whose style the paragraphs here take.
  std::size_t blockFrame = 0;
  // A list: its id and level; a table or a row read as one (not outside a clipboard's fragment).
  qint64 listId = 0;
  // Counts from 0 for the outermost list of the body or of a table cell.
  qint64 listLevel = 0;
  bool ordered = false;
  QString listType;
  bool structural = false;
  bool header = false;
  // Word's label or tab span, whose text is not the document's.
  bool label = false;
  // Set inside tab spans: opened has already added the tabs, and the filler characters within
  // would otherwise show beside them.
  bool ignoresText = false;
  bool ownTab = false;
  // Attributes a cell's or a table's end needs.
  qint64 colSpan = 1;
  qint64 rowSpan = 1;
  std::optional<QString> borderAttribute;
};

// What the paragraphs of one Word list share, kept in m_wordLists under the list's key. An id of 0
// means that none has been given out yet.
struct WordList {
  qint64 id = 0;
  // By level: each level of a Word list numbers in a style of its own.
  QHash<qint64, UDFHTMLListKind> kinds;
};

// Reads the markup in one pass over its tokens, after prepare has looked ahead through them. Three
// stacks hold the state: m_frames the open elements, m_containers the body and the open cells that
// take content, and m_tables the builders of the open tables. m_keys mirrors m_frames index by
// index for the style sheet's selectors, so both must grow and shrink together. read moves its
// result out, so one Reader serves one reading.
class Reader {
public:
  Reader(QStringView html, const UDFHTMLReadOptions &options) : m_options(options) {
    UDFHTMLTokenizer tokenizer(html);
    // A tag and the text after it, at most: the tokens are never moved once read.
    m_tokens.reserve(std::size_t(html.count(u'<')) * 2 + 1);
    while (std::optional<Token> token = tokenizer.next()) {
      m_tokens.push_back(std::move(*token));
    }
    // Ids start at 1 or above because 0 stands for "no id yet" in m_wordLists and m_ownListIds.
    m_nextListId = std::max<qint64>(1, options.firstListId);
  }

  UDFHTMLReading read() {
    prepare();
    Frame root;
    root.tag = u"#root"_s;
    root.role = Role::root;
    // The size is settled at the root, so that relative sizes have something to scale: the text's
    // own size, else the paragraph's, else 12 points. The family stays unset through all frames
    // until inlinesOf fills it in.
    root.style.characters.size = m_options.textSize.value_or(m_options.paragraph.size.value_or(12.0));
    m_frames.push_back(std::move(root));
    // An empty key for the root keeps the indexes of m_keys and m_frames the same.
    m_keys.push_back(UDFHTMLElementKey{});
    m_containers.emplace_back();
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
      step(i);
    }
    // Elements the markup left open end here as if their end tags had come, which closes open
    // cells and tables and leaves the body as the one container. The root stays, because top() and
    // completeLine need a frame to look at.
    while (m_frames.size() > 1) {
      popFrame();
    }
    m_reading.blocks = finish(std::move(m_containers.front()));
    return std::move(m_reading);
  }

private:
  // The style sheets, the clipboard's fragment, and how many pictures the fragment names by an
  // address: read before the rest, as a browser has them before it shows the page.
  void prepare() {
    qsizetype start = -1;
    qsizetype end = -1;
    bool inStyle = false;
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
      const Token &token = m_tokens[i];
      if (token.kind == Token::Kind::comment) {
        const QString mark = token.text.trimmed();
        // The first StartFragment counts, and then the first EndFragment after it. An end mark
        // that comes before any start mark is passed over.
        start = mark == u"StartFragment" && start < 0 ? qsizetype(i) : start;
        end = mark == u"EndFragment" && start >= 0 && end < 0 ? qsizetype(i) : end;
      }
      if (token.kind == Token::Kind::startTag && token.name == u"style") {
        // Just the token right after the start tag is taken as a sheet. An empty style element is
        // followed by its end tag, which clears the flag, so that later text of the page is not
        // read as CSS.
        inStyle = true;
      } else if (token.kind == Token::Kind::text && inStyle) {
        m_sheet.add(token.text);
        inStyle = false;
      } else {
        inStyle = false;
      }
    }
    m_fragment = m_options.clipboard && start >= 0 && end > start;
    // With a fragment, nothing is written out until its start mark. The elements before the mark
    // still open frames, so the fragment's text inherits their styles and finds the tables it
    // stands in.
    m_emitting = !m_fragment;
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
      const Token &token = m_tokens[i];
      const bool inFragment = !m_fragment || (qsizetype(i) > start && qsizetype(i) < end);
      if (inFragment && token.kind == Token::Kind::startTag && token.name == u"img") {
        const QString *source = token.attribute(u"src");
        // An img without a src counts as one named by an address, just as picture treats it. The
        // two must agree, or the positions in the clipboard's pictures would shift.
        if (!source || !UDFHTMLPictures::isDataURL(*source)) {
          ++m_addressedPictures;
        }
      }
    }
    // Pictures are matched by position, which makes sense only when the counts are equal. With
    // three addressed pictures and three on the clipboard, the second takes the second; with three
    // and two, there is no telling which is missing, so none is matched and addressedPicture turns
    // to local files.
    m_substitutesPictures = m_options.clipboard && !m_options.clipboardPictures.empty() &&
                            qsizetype(m_options.clipboardPictures.size()) == m_addressedPictures;
  }

  void warn(Kind kind) { UDFImportWarning::add(m_reading.warnings, kind); }

  // The reference holds until the next push or pop, since the frames live in a vector that may
  // move them. The same goes for container().
  Frame &top() { return m_frames.back(); }
  Container &container() { return m_containers.back(); }
  // The innermost frame is enough to look at, because startTag gives every element opened inside
  // hidden content the hidden role too.
  bool inHidden() const { return m_frames.back().role == Role::hidden; }

  // ---- Tokens ----------------------------------------------------------------------------

  void step(std::size_t i) {
    const Token &token = m_tokens[i];
    // The flag lives for one token: whatever follows the start tag of a pre clears it, so a line
    // break further on in the text is kept.
    const bool leadingLineBreak = std::exchange(m_dropsLeadingLineBreak, false);
    switch (token.kind) {
    case Token::Kind::comment: {
      const QString mark = token.text.trimmed();
      if (m_fragment && mark == u"StartFragment") {
        m_emitting = true;
      } else if (m_fragment && mark == u"EndFragment") {
        m_emitting = false;
      }
      break;
    }
    case Token::Kind::text:
      if (!standsBesideBlock(i)) {
        text(token.text, leadingLineBreak);
      }
      break;
    case Token::Kind::startTag:
      // An hr has no end tag, so its start tag stands for the end of a block; white space after it
      // is dropped as after a "</p>".
      m_previousEndedBlock = token.name == u"hr";
      startTag(token);
      return;
    case Token::Kind::endTag:
      endTag(token.name);
      m_previousEndedBlock = blockElements().contains(token.name);
      return;
    }
    // A comment between a block's end and the white space after it leaves the flag as it was,
    // while text clears it.
    m_previousEndedBlock = m_previousEndedBlock && token.kind == Token::Kind::comment;
  }

  // White space between blocks shows nothing.
  bool standsBesideBlock(std::size_t i) const {
    if (!isWhiteSpace(m_tokens[i].text)) {
      return false;
    }
    if (m_previousEndedBlock) {
      return true;
    }
    // The space in "<b>a</b> <b>b</b>" stays, as neither neighbour is a block; the one before
    // "<p>" goes. The last token has no next one, so white space there is judged by what came
    // before it.
    const Token *next = i + 1 < m_tokens.size() ? &m_tokens[i + 1] : nullptr;
    return next && next->kind == Token::Kind::startTag && blockElements().contains(next->name);
  }

  void startTag(const Token &token) {
    const QString &name = token.name;
    // Neither tag opens a frame, so the contents of the head are read straight under the root.
    // What must not show from there, such as title and style, is hidden by its own role.
    if (name == u"html" || name == u"head") {
      return;
    }
    if (voidElements().contains(name)) {
      // A hidden picture still counts among the clipboard's pictures by address.
      if (!inHidden() || name == u"img" || name == u"image") {
        voidElement(token);
      }
      return;
    }
    if (name == u"body") {
      // A second body tag is ignored. endTag passes over "</body>" too, so content after it still
      // stands in the body's frame and takes its style.
      if (!m_hasBody && !inHidden()) {
        m_hasBody = true;
        pushFrame(token, Role::block);
      }
      return;
    }
    if (!inHidden()) {
      // Implied ends come before the depth check. Otherwise an li that merely follows an unclosed
      // li at the limit would be taken for one nested too deep.
      closeImplied(name);
    }
    if (m_frames.size() > std::size_t(UDFLimits::kHtmlMaxNestingDepth)) {
      // The count lets endTag swallow the matching end tag, which would otherwise close an outer
      // element of the same name that is still in use. The element's text is not lost: it goes on
      // in the deepest frame that was opened.
      ++m_ignoredOpen[name];
      if (!inHidden()) {
        warn(Kind::deepNestingFlattened);
      }
      return;
    }
    if (inHidden()) {
      pushHidden(name);
    } else {
      pushFrame(token, roleOf(token));
    }
  }

  Role roleOf(const Token &token) const {
    const QString &name = token.name;
    // Our own pages' list labels, which the list paragraph's own label takes the place of.
    if (hiddenElements().contains(name) || token.attribute(u"data-udf-marker")) {
      return Role::hidden;
    }
    if (name == u"ul" || name == u"ol" || name == u"dir" || name == u"menu") {
      return Role::list;
    }
    if (name == u"li") {
      return Role::listItem;
    }
    if (name == u"table") {
      return Role::table;
    }
    // Table parts get their roles only where a table is open with no cell in between. Anywhere
    // else a tr or td falls through to the last line and is read as a plain block.
    const std::optional<std::size_t> table = nearest(Role::table, {Role::cell});
    if (table && (name == u"thead" || name == u"tbody" || name == u"tfoot")) {
      return Role::section;
    }
    if (table && name == u"tr") {
      return Role::row;
    }
    if (table && (name == u"td" || name == u"th")) {
      return Role::cell;
    }
    return blockElements().contains(name) ? Role::block : Role::inlineElement;
  }

  // The index of the nearest open frame of `role` below index `below`, looking no further out than
  // a frame of one of the `boundaries`.
  std::optional<std::size_t> nearest(Role role, std::initializer_list<Role> boundaries,
                                     std::optional<std::size_t> below = std::nullopt) const {
    // The walk goes outwards from the frame just inside `below` and stops before index 0, the
    // root. With `below` at 5 it looks at 4, 3, 2 and 1. A cell passes its own index so that the
    // search for its table does not stop at itself.
    for (std::size_t i = below.value_or(m_frames.size()); i-- > 1;) {
      if (m_frames[i].role == role) {
        return i;
      }
      if (std::ranges::find(boundaries, m_frames[i].role) != boundaries.end()) {
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // Ends the element named `name` if it is open below any of the `boundaries`.
  void closeOpen(std::initializer_list<const char16_t *> names, std::initializer_list<Role> boundaries) {
    // The name is tested before the boundary, so an element whose own role is a boundary can still
    // be found. Whatever was opened inside it closes along with it: a div that starts within
    // "<p><b>" ends the b and then the p.
    for (std::size_t i = m_frames.size(); i-- > 1;) {
      const Frame &frame = m_frames[i];
      if (std::ranges::any_of(names, [&](const char16_t *each) { return frame.tag == QStringView(each); })) {
        popTo(i);
        return;
      }
      if (std::ranges::find(boundaries, frame.role) != boundaries.end()) {
        return;
      }
    }
  }

  // The end tags a browser implies before this start tag.
  void closeImplied(const QString &name) {
    if (closesParagraph(name)) {
      closeOpen({u"p"}, {Role::cell, Role::table, Role::section, Role::row, Role::listItem});
    }
    // A list bounds the search, so the first li of a nested list leaves the outer li open, while a
    // second li in the same list ends the first.
    if (name == u"li") {
      closeOpen({u"li"}, {Role::list, Role::cell, Role::table});
    } else if (name == u"dt" || name == u"dd") {
      closeOpen({u"dt", u"dd"}, {Role::cell, Role::table});
    } else if (isHeading(name) && isHeading(top().tag)) {
      popTo(m_frames.size() - 1);
    } else if (name == u"tr") {
      closeOpen({u"tr"}, {Role::table});
    } else if (name == u"td" || name == u"th") {
      // The row and the table bound the search, so a cell of an inner table does not end the outer
      // cell that holds it.
      closeOpen({u"td", u"th"}, {Role::row, Role::table});
    } else if (name == u"thead" || name == u"tbody" || name == u"tfoot") {
      closeOpen({u"thead", u"tbody", u"tfoot"}, {Role::table});
    }
  }

  // No style is computed here, since nothing inside is shown. The key is pushed all the same to
  // keep m_keys level with m_frames, and blockFrame is carried over so that it names a real frame.
  void pushHidden(const QString &name) {
    Frame frame;
    frame.tag = name;
    frame.role = Role::hidden;
    frame.blockFrame = top().blockFrame;
    m_frames.push_back(std::move(frame));
    m_keys.push_back(UDFHTMLElementKey{name, {}, {}});
  }

  std::vector<UDFCSSDeclaration> declarationsOf(const Token &token, const UDFHTMLElementKey &key) {
    // The order is the cascade, weakest first: the tag's look, its attributes, the sheets, its own
    // style, and at the end whatever is marked important. For a p with align="center" and the
    // style "text-align:right" the list holds center and then right, and the later one overrides.
    std::vector<UDFCSSDeclaration> declarations;
    appendTagLook(token.name, declarations);
    appendAttributeLook(token, declarations);
    std::vector<UDFCSSDeclaration> important;
    // Selectors have to see the element as the innermost of its path, but it has no frame yet. The
    // key is taken off again because pushFrame adds it itself, while a picture or a col never
    // opens a frame.
    m_keys.push_back(key);
    m_sheet.appendMatching(m_keys, declarations, important);
    m_keys.pop_back();
    if (const QString *style = token.attribute(u"style")) {
      for (UDFCSSDeclaration &own : UDFCSSDeclarations::parse(*style)) {
        (own.important ? important : declarations).push_back(std::move(own));
      }
    }
    declarations.insert(declarations.end(), std::make_move_iterator(important.begin()), std::make_move_iterator(important.end()));
    return declarations;
  }

  // Our own pages' tab, an en space the page widens to its stop.
  static bool isOwnTab(const UDFHTMLElementKey &key) { return key.tag == u"span" && key.classes.contains(u"udf-tab"_s); }

  static UDFHTMLElementKey keyOf(const Token &token) {
    UDFHTMLElementKey key;
    key.tag = token.name;
    if (const QString *id = token.attribute(u"id")) {
      key.id = id->trimmed().toLower();
    }
    if (const QString *classes = token.attribute(u"class")) {
      // Lower case makes the comparison with "udf-tab" and the sheet's names independent of how
      // the markup writes them. simplified turns line breaks and runs of white space into single
      // spaces first, so a class attribute spread over two lines still splits into its names.
      key.classes = classes->toLower().simplified().split(u' ', Qt::SkipEmptyParts);
    }
    return key;
  }

  void pushFrame(const Token &token, Role role) {
    UDFHTMLElementKey key = keyOf(token);
    const std::vector<UDFCSSDeclaration> declarations = declarationsOf(token, key);
    const bool tablePart = role == Role::table || role == Role::section || role == Role::row || role == Role::cell;
    const bool block = role != Role::inlineElement && role != Role::hidden;
    Frame frame;
    frame.tag = token.name;
    // The body's margins are the page's, not its paragraphs' indents.
    frame.style = UDFHTMLComputedStyle::of(top().style, declarations, block && token.name != u"body", tablePart);
    if (tablePart) {
      // The outer space of a table, row or cell is not that of the paragraphs in it. Left unset,
      // it makes paragraphOf keep the spacing of the options' paragraph.
      frame.style.spaceAbove.reset();
      frame.style.spaceBelow.reset();
    }
    if (frame.style.hidden) {
      role = Role::hidden;
    }
    frame.role = role;
    // Before the push, the size of m_frames is the index the new frame will have, so a block names
    // itself and an inline element names the block around it.
    frame.blockFrame = block ? m_frames.size() : top().blockFrame;
    frame.label = top().label || frame.style.wordListLabel;
    frame.ownTab = isOwnTab(key);
    frame.ignoresText = top().ignoresText || frame.style.wordTabCount > 0 || frame.ownTab;
    m_frames.push_back(std::move(frame));
    m_keys.push_back(std::move(key));
    opened(token);
  }

  // What an element's start does beyond its frame.
  void opened(const Token &token) {
    Frame &frame = top();
    switch (frame.role) {
    case Role::block:
      // Our own pages' page break, whose rule only their print holds.
      if (frame.style.pageBreakBefore || token.attribute(u"data-udf-page-break")) {
        pageBreak();
      }
      // Not made needless by pageBreak, which does nothing inside a cell or outside the fragment.
      // The line must end before a mark is set below, or the text before this block would become
      // the list item.
      endLine();
      // A line break right after a pre element's start tag is not its text's.
      m_dropsLeadingLineBreak = frame.tag == u"pre" || frame.tag == u"listing";
      if (!frame.style.wordList.isEmpty() && m_emitting) {
        markWordList(frame.style);
      } else if (m_emitting) {
        markOwnListItem(token);
      }
      break;
    case Role::list:
      endLine();
      // Nested lists take ids of their own, so each counts separately. listDepth already includes
      // this list, whose frame is pushed, hence the 1 taken off: the outermost list gets level 0.
      frame.listId = m_nextListId++;
      frame.listLevel = listDepth() - 1;
      frame.ordered = frame.tag == u"ol";
      frame.listType = token.attribute(u"type") ? *token.attribute(u"type") : QString();
      break;
    case Role::listItem:
      if (frame.style.pageBreakBefore) {
        pageBreak();
      }
      endLine();
      if (m_emitting) {
        markListItem(token);
      }
      break;
    case Role::table:
      endLine();
      if (m_emitting) {
        startTable(frame, token);
      }
      break;
    case Role::section:
      frame.header = frame.tag == u"thead";
      break;
    case Role::row:
      startRow(frame);
      break;
    case Role::cell:
      startCell(token);
      break;
    case Role::inlineElement:
      if (m_emitting && !top().label && (frame.style.wordTabCount > 0 || frame.ownTab)) {
        // A Word span that states three tabs gives three. Our own tab span states no count, and
        // max turns its 0 into one tab. Tabs inside a label are left out, as they belong to the
        // label and not to the text.
        for (int i = 0; i < std::max(1, frame.style.wordTabCount); ++i) {
          addItem(Item{Item::Type::tab, {}, frame.style.characters, false, {}});
        }
      }
      break;
    case Role::root:
    case Role::hidden:
      break;
    }
  }

  qint64 listDepth() const {
    qint64 depth = 0;
    // A cell ends the count, so a list inside a table cell starts at level 0 again even when the
    // table itself stands in a list.
    for (std::size_t i = m_frames.size(); i-- > 1 && m_frames[i].role != Role::cell;) {
      depth += m_frames[i].role == Role::list ? 1 : 0;
    }
    return depth;
  }

  void markListItem(const Token &token) {
    const std::optional<std::size_t> list = nearest(Role::list, {Role::cell, Role::table});
    ListMark mark;
    if (list) {
      const Frame &owner = m_frames[*list];
      const QString *type = token.attribute(u"type");
      // The item's own type attribute goes before the list's. An li outside any list, handled
      // below, becomes an unordered item at level 0 with a list id to itself.
      mark.kind = UDFHTMLListKind::ofList(owner.ordered, top().style.listStyleType, type ? *type : owner.listType);
      mark.id = owner.listId;
      mark.level = UDFModelLimits::clampedListLevel(owner.listLevel);
    } else {
      mark.kind = UDFHTMLListKind::ofList(false, top().style.listStyleType, QString());
      mark.id = m_nextListId++;
    }
    container().line.list = mark;
  }

  // Our own pages' list paragraph, which states its list as a file holds it: each of its lists
  // takes a list of its own here.
  void markOwnListItem(const Token &token) {
    const QString *numbered = token.attribute(u"data-udf-numbered");
    const QString *bulleted = token.attribute(u"data-udf-bulleted");
    const bool isNumbered = numbered && *numbered == u"true";
    if (!isNumbered && !(bulleted && *bulleted == u"true")) {
      return;
    }
    const QString *numberType = token.attribute(u"data-udf-number-type");
    const QString *bulletType = token.attribute(u"data-udf-bullet-type");
    const QString *id = token.attribute(u"data-udf-list-id");
    const QString *level = token.attribute(u"data-udf-list-level");
    ListMark mark;
    mark.kind = UDFHTMLListKind{isNumbered, UDFNumberType::fromRaw(numberType ? std::optional(*numberType) : std::nullopt),
                                UDFBulletType::fromRaw(bulletType ? std::optional(*bulletType) : std::nullopt)};
    // The letter keeps a numbered and a bulleted list apart when both carry the same id: id 3
    // gives "n3" and "b3". Paragraphs with the same key share one list, so their numbering runs
    // on.
    const QString key = (isNumbered ? u"n"_s : u"b"_s) + (id ? *id : QString());
    qint64 &ownId = m_ownListIds[key];
    if (ownId == 0) {
      ownId = m_nextListId++;
    }
    mark.id = ownId;
    mark.level = level ? UDFModelLimits::clampedListLevel(level->toLongLong()) : 0;
    mark.own = true;
    container().line.list = mark;
  }

  // Word's "l0 level2 lfo1": list 0 as its override 1 numbers it, at the second level.
  void markWordList(const UDFHTMLComputedStyle &style) {
    QString key;
    qint64 level = 0;
    for (const QString &word : UDFCSSValues::words(style.wordList)) {
      // "level" must be tested before the bare l, which it also starts with. For "l0 level2 lfo1"
      // the key becomes "l0 lfo1 " and the level 2 - 1 = 1, so paragraphs on different levels of
      // one list share its key and id.
      if (word.startsWith(u"level")) {
        level = UDFModelLimits::clampedListLevel(QStringView(word).mid(5).toLongLong() - 1);
      } else if (word.startsWith(u'l')) {
        key += word + u' ';
      }
    }
    WordList &list = m_wordLists[key];
    if (list.id == 0) {
      list.id = m_nextListId++;
    }
    ListMark mark;
    // Until a label at this level has been read, the kind is taken to be a number with a dot.
    // labelEnded replaces it on this line and remembers it for the later items.
    mark.kind = list.kinds.value(level, UDFHTMLListKind{true, UDFNumberType::numberDot, UDFBulletType::ellipse});
    mark.id = list.id;
    mark.level = level;
    mark.wordList = key;
    container().line.list = mark;
    m_label.clear();
  }

  // ---- Tables ------------------------------------------------------------------------------

  void startTable(Frame &frame, const Token &token) {
    // The builder and the `structural` flag go together: popFrame calls endTable for a structural
    // table, and endTable takes the last builder off the stack.
    UDFHTMLTableSource source;
    if (const QString *border = token.attribute(u"border")) {
      source.borderAttribute = *border;
    }
    source.statesBorder = frame.style.statesBorder();
    source.width = frame.style.width;
    m_tables.emplace_back(std::move(source));
    frame.structural = true;
  }

  // The table a row or a cell below index `below` belongs to; a table that started outside a
  // clipboard's fragment becomes one when its rows come inside it.
  Frame *openTable(std::size_t below) {
    const std::optional<std::size_t> index = nearest(Role::table, {Role::cell}, below);
    if (!index) {
      return nullptr;
    }
    Frame &table = m_frames[*index];
    if (!table.structural && m_emitting) {
      // The text before the late table has to be a finished block first, or it would end up after
      // the table.
      endLine();
      UDFHTMLTableSource source;
      source.statesBorder = table.style.statesBorder();
      source.width = table.style.width;
      m_tables.emplace_back(std::move(source));
      table.structural = true;
    }
    return table.structural ? &table : nullptr;
  }

  void startRow(Frame &row) {
    const std::size_t rowIndex = m_frames.size() - 1;
    if (!openTable(rowIndex)) {
      return;
    }
    const std::optional<std::size_t> section = nearest(Role::section, {Role::table});
    m_frames[rowIndex].structural = true;
    m_tables.back().startRow(section && m_frames[*section].header, row.style.fill, row.style.verticalAlign);
  }

  void startCell(const Token &token) {
    const std::size_t cellIndex = m_frames.size() - 1;
    if (!openTable(cellIndex)) {
      return;
    }
    const std::optional<std::size_t> row = nearest(Role::row, {Role::table});
    if (!row || !m_frames[*row].structural) {
      const std::optional<std::size_t> section = nearest(Role::section, {Role::table});
      m_tables.back().startRow(section && m_frames[*section].header, std::nullopt, QString());
    }
    Frame &frame = m_frames[cellIndex];
    frame.structural = true;
    frame.colSpan = spanOf(token.attribute(u"colspan"));
    frame.rowSpan = spanOf(token.attribute(u"rowspan"));
    // From here until endCell, lines and blocks go into the cell's own container, as container()
    // returns the last one.
    m_containers.emplace_back();
  }

  static qint64 spanOf(const QString *attribute) {
    bool ok = false;
    const qint64 span = attribute ? attribute->trimmed().toLongLong(&ok) : 1;
    // A missing attribute leaves `ok` false and gives 1, as does text that is not a whole number.
    // "0" and negative values are raised to 1, and large ones are cut to maxSpan.
    return ok ? UDFModelLimits::clamped(span, 1, UDFModelLimits::maxSpan) : 1;
  }

  void endCell(const Frame &frame) {
    UDFHTMLCellSource cell;
    cell.colSpan = frame.colSpan;
    cell.rowSpan = frame.rowSpan;
    cell.borders = frame.style.borders;
    cell.fill = frame.style.fill;
    cell.verticalAlign = frame.style.verticalAlign;
    cell.width = frame.style.width;
    cell.blocks = finish(std::move(m_containers.back()));
    m_containers.pop_back();
    m_tables.back().addCell(std::move(cell));
  }

  void endTable() {
    UDFHTMLTableBuilder builder = std::move(m_tables.back());
    m_tables.pop_back();
    // Text that stood in the table but in no cell was gathered on the outer container's line.
    // Ending the line here puts that text before the table. A table without rows then adds no
    // block.
    endLine();
    if (builder.hasRows()) {
      container().blocks.push_back(UDFBlock::table(builder.take(m_options.textWidth)));
    }
  }

  // ---- Ends --------------------------------------------------------------------------------

  void endTag(const QString &name) {
    if (name == u"html" || name == u"body" || name == u"head") {
      return;
    }
    // Ends that belong to start tags ignored for their depth are counted off here, before the
    // search below could match them to an outer element.
    if (auto ignored = m_ignoredOpen.find(name); ignored != m_ignoredOpen.end() && *ignored > 0) {
      --*ignored;
      return;
    }
    // Browsers read a stray "</br>" as a line break, and so does this.
    if (name == u"br") {
      if (!inHidden()) {
        lineBreak(false);
      }
      return;
    }
    const bool tableTag = name == u"table";
    const bool tablePartTag = name == u"tr" || name == u"td" || name == u"th" || name == u"thead" || name == u"tbody" ||
                              name == u"tfoot";
    for (std::size_t i = m_frames.size(); i-- > 1;) {
      const Frame &frame = m_frames[i];
      if (frame.tag == name) {
        popTo(i);
        return;
      }
      // An end tag without a matching start must not tear down the structure around it. A "</b>"
      // in a cell stops at the cell and leaves a b outside the table open; "</td>" stops at its
      // own table; "</li>" stops at the nearest list as well. "</table>" alone looks all the way
      // out and closes whatever is open inside the table.
      const bool boundary = tableTag ? false
                                     : (tablePartTag ? frame.role == Role::table
                                                     : (frame.role == Role::cell || frame.role == Role::table ||
                                                        (name == u"li" && frame.role == Role::list)));
      if (boundary) {
        return;
      }
    }
  }

  void popTo(std::size_t index) {
    // Frames go one at a time, innermost first, so that each has its own end effects. The frame at
    // `index` goes too.
    while (m_frames.size() > index) {
      popFrame();
    }
  }

  void popFrame() {
    // The frame comes off the stack before its effects run, so top() below is already the element
    // around it. The test for an outer label depends on this: labelEnded must run once, when the
    // outermost label span ends.
    Frame frame = std::move(m_frames.back());
    m_frames.pop_back();
    m_keys.pop_back();
    switch (frame.role) {
    case Role::block:
      endLine();
      if (frame.style.pageBreakAfter) {
        pageBreak();
      }
      break;
    case Role::list:
      endLine();
      break;
    case Role::listItem:
      endListItem();
      if (frame.style.pageBreakAfter) {
        pageBreak();
      }
      break;
    case Role::cell:
      if (frame.structural) {
        endCell(frame);
      } else {
        endLine();
      }
      break;
    case Role::table:
      if (frame.structural) {
        endTable();
      } else {
        endLine();
      }
      break;
    case Role::inlineElement:
      if (frame.style.wordListLabel && !top().label) {
        labelEnded();
      }
      break;
    case Role::section:
    case Role::row:
    case Role::root:
    case Role::hidden:
      break;
    }
  }

  // The label of a Word list paragraph tells its kind, and that of its list's further items.
  void labelEnded() {
    Line &line = container().line;
    if (!line.list || line.list->wordList.isEmpty()) {
      return;
    }
    WordList &list = m_wordLists[line.list->wordList];
    // The first label at a level decides its kind, and later ones at that level change nothing.
    // The items of a list thus keep one style however their labels read.
    if (!list.kinds.contains(line.list->level)) {
      list.kinds.insert(line.list->level, UDFHTMLListKind::ofWordLabel(m_label));
    }
    line.list->kind = list.kinds.value(line.list->level);
    m_label.clear();
  }

  // ---- Content -----------------------------------------------------------------------------

  void voidElement(const Token &token) {
    const QString &name = token.name;
    if (name == u"br") {
      const QString *style = token.attribute(u"style");
      bool breaksPage = false;
      for (const UDFCSSDeclaration &d : style ? UDFCSSDeclarations::parse(*style) : std::vector<UDFCSSDeclaration>{}) {
        // Only the br's own style attribute is looked at, not the style sheets. A value of
        // "always" or "page" makes it a page break instead of a line break.
        breaksPage = breaksPage || ((d.property == u"page-break-before" || d.property == u"break-before") &&
                                    (d.value.toLower() == u"always" || d.value.toLower() == u"page"));
      }
      lineBreak(breaksPage);
    } else if (name == u"hr") {
      // An hr leaves nothing of its own in the document; it just ends the line before it.
      endLine();
    } else if (name == u"img" || name == u"image") {
      picture(token);
    } else if (name == u"col") {
      column(token);
    }
  }

  void column(const Token &token) {
    // A col has no frame, so the search starts at the innermost open frame itself. Without an open
    // table its widths have nowhere to go.
    if (!openTable(m_frames.size())) {
      return;
    }
    UDFHTMLElementKey key = keyOf(token);
    const UDFHTMLComputedStyle style = UDFHTMLComputedStyle::of(top().style, declarationsOf(token, key), false, true);
    m_tables.back().addColumns(style.width, spanOf(token.attribute(u"span")));
  }

  void lineBreak(bool breaksPage) {
    if (!m_emitting || top().ignoresText || top().label) {
      return;
    }
    if (breaksPage) {
      pageBreak();
      return;
    }
    // completeLine rather than endLine, since a br on an empty line makes an empty paragraph:
    // "a<br><br>b" gives "a", an empty one and "b". A br right before the block's end adds none,
    // because the end finds no items left.
    completeLine(container());
  }

  void pageBreak() {
    // More than one container means that a cell is being read. Page breaks are kept in the body
    // alone.
    if (!m_emitting || m_containers.size() > 1) {
      return;
    }
    endLine();
    container().blocks.push_back(UDFBlock::pageBreak());
  }

  void text(const QString &raw, bool dropsLeadingLineBreak) {
    const Frame &frame = top();
    if (frame.role == Role::hidden || frame.ignoresText || !m_emitting) {
      return;
    }
    // The label's text is gathered for labelEnded to tell the list's kind from, and does not enter
    // the line.
    if (frame.label) {
      m_label += raw;
      return;
    }
    if (UDFXMLText::holdsUncarriableCharacter(raw)) {
      warn(Kind::controlCharactersReplaced);
    }
    const UDFHTMLComputedStyle &style = frame.style;
    if (style.preservesWhiteSpace) {
      preservedText(dropsLeadingLineBreak && raw.startsWith(u'\n') ? raw.mid(1) : raw, style.characters);
    } else {
      collapsedText(raw, style.characters);
    }
  }

  void preservedText(const QString &raw, const UDFHTMLCharacterFormat &format) {
    QString text = raw;
    // The pair has to be replaced first, or each "\r\n" would count as two line breaks.
    // "a\r\n\r\nb" becomes three lines, the middle one empty. The last line stays open, so inline
    // text after it goes on in the same paragraph.
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) {
        completeLine(container());
      }
      addTabbed(lines[i], format, true);
    }
  }

  // White space collapses as the other program showed it: a line break of its source with the
  // indentation after it is a space, and a tab elsewhere is one it typed (a word processor writes
  // its tabs as tab characters and indents its source with them).
  void collapsedText(const QString &raw, const UDFHTMLCharacterFormat &format) {
    QString text;
    text.reserve(raw.size());
    bool afterLineBreak = false;
    bool afterSpace = false;
    for (const QChar c : raw) {
      const char16_t u = c.unicode();
      // A zero-width space is skipped without touching the two flags, so the spaces on either side
      // of it still collapse into one.
      if (u == 0x200B) {
        continue;
      }
      const bool lineBreak = u == '\n' || u == '\r' || u == '\f';
      // For "one", a line break, three spaces, "two", a tab and "three", the break adds one space,
      // the indentation adds nothing, and the tab is kept because a letter came before it.
      // addTabbed then makes it a tab of its own.
      if (lineBreak || (afterLineBreak && (u == ' ' || u == '\t'))) {
        afterLineBreak = true;
        if (!afterSpace) {
          text += u' ';
          afterSpace = true;
        }
        continue;
      }
      afterLineBreak = false;
      if (u == ' ') {
        if (!afterSpace) {
          text += u' ';
        }
        afterSpace = true;
        continue;
      }
      afterSpace = false;
      text += c;
    }
    const Line &line = container().line;
    const Item *last = line.items.empty() ? nullptr : &line.items.back();
    // Collapsing has to work across elements too: in "a <b> b</b>" the space inside the b follows
    // one already on the line and goes. At the start of a line and after a tab a space is dropped
    // as well; after a picture it stays. One character is enough, since the text is collapsed by
    // now.
    if (text.startsWith(u' ') &&
        (!last || last->type == Item::Type::tab || (last->type == Item::Type::text && last->text.endsWith(u' ')))) {
      text.remove(0, 1);
    }
    addTabbed(text, format, false);
  }

  void addTabbed(const QString &text, const UDFHTMLCharacterFormat &format, bool preserved) {
    // Every gap between two pieces is a tab: "a", two tabs and "b" split into "a", an empty piece
    // and "b", which gives text, tab, tab, text. Empty text adds no item, so the line stays empty.
    const QStringList pieces = text.split(u'\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        addItem(Item{Item::Type::tab, {}, format, preserved, {}});
      }
      if (!pieces[i].isEmpty()) {
        addItem(Item{Item::Type::text, pieces[i], format, preserved, {}});
      }
    }
  }

  void addItem(Item item) {
    Line &line = container().line;
    if (line.items.empty()) {
      // The style is copied with the first item because popFrame removes a block's frame before it
      // ends the line; by then top() is the element outside.
      line.block = m_frames[top().blockFrame].style;
    }
    if (item.type == Item::Type::text && !line.items.empty()) {
      Item &last = line.items.back();
      // Neighbouring pieces of the same look become one run, so markup that splits a word over
      // several spans does not split the document's text.
      if (last.type == Item::Type::text && last.format == item.format && last.preserved == item.preserved) {
        last.text += item.text;
        return;
      }
    }
    line.items.push_back(std::move(item));
  }

  // ---- Pictures ----------------------------------------------------------------------------

  void picture(const Token &token) {
    if (!m_emitting) {
      return;
    }
    const QString source = token.attribute(u"src") ? *token.attribute(u"src") : QString();
    const bool addressed = !UDFHTMLPictures::isDataURL(source);
    // The index moves on before the checks for hidden content and labels, because prepare counted
    // those pictures too. Moved below them, it would give each later picture the clipboard's
    // picture of another.
    const qsizetype index = addressed ? m_addressedIndex++ : -1;
    if (inHidden() || top().ignoresText || top().label) {
      return;
    }
    const std::optional<QByteArray> bytes = addressed ? addressedPicture(source, index) : UDFHTMLPictures::dataURLBytes(source);
    const std::optional<QString> type = bytes ? UDFHTMLPictures::pictureType(*bytes) : std::nullopt;
    if (!type) {
      ++m_reading.picturesLeftOut;
      warn(addressed ? Kind::linkedImageDropped : Kind::imageDropped);
      return;
    }
    UDFInlineImage image;
    image.base64Data = QString::fromLatin1(bytes->toBase64());
    image.mimeType = *type;
    UDFHTMLElementKey key = keyOf(token);
    const UDFHTMLComputedStyle style = UDFHTMLComputedStyle::of(top().style, declarationsOf(token, key), false, false);
    const auto points = [](const std::optional<UDFCSSValues::Extent> &extent) -> std::optional<double> {
      // Percentages, shares, zero and infinite lengths leave the size unset. What remains is
      // rounded to hundredths of a point: 33.333 becomes 33.33.
      if (extent && extent->kind == UDFCSSValues::Extent::Kind::points && extent->value > 0 && std::isfinite(extent->value)) {
        return std::round(extent->value * 100.0) / 100.0;
      }
      return std::nullopt;
    };
    image.width = points(style.width);
    image.height = points(style.height);
    if (const QString *alt = token.attribute(u"alt"); alt && !alt->trimmed().isEmpty()) {
      image.altText = alt->trimmed();
    }
    addItem(Item{Item::Type::picture, {}, top().style.characters, false, std::move(image)});
  }

  // The bytes of a picture named by an address: the clipboard's own picture when it holds one for
  // each, else a local file of a clipboard, never anything from a network.
  std::optional<QByteArray> addressedPicture(const QString &source, qsizetype index) {
    // Markup that does not come from a clipboard gets no picture by address, so a file opened for
    // reading cannot pull in other files of the computer.
    if (!m_options.clipboard) {
      return std::nullopt;
    }
    if (m_substitutesPictures && index >= 0 && index < qsizetype(m_options.clipboardPictures.size())) {
      return m_options.clipboardPictures[std::size_t(index)];
    }
    const std::optional<QString> path = UDFHTMLPictures::localPath(source);
    if (!path) {
      return std::nullopt;
    }
    // All local pictures of one reading share a total. Each read may take the smaller of the limit
    // for one picture and what is left, and only bytes really read are counted against it.
    const qint64 left = UDFLimits::kHtmlMaxLocalPicturesTotalBytes - m_localPictureBytes;
    auto read = UDFFileAccess::readAll(*path, std::min(UDFLimits::kHtmlMaxLocalPictureBytes, left));
    if (!read) {
      return std::nullopt;
    }
    m_localPictureBytes += read->size();
    return std::move(read).value();
  }

  // ---- Lines -------------------------------------------------------------------------------

  void endLine() {
    Container &here = container();
    // A waiting list mark is left alone, so that the first paragraph inside an li can still take
    // it.
    if (!here.line.items.empty()) {
      completeLine(here);
    }
  }

  void endListItem() {
    Container &here = container();
    // Here the mark counts as well: an li without content still becomes an empty item.
    if (!here.line.items.empty() || here.line.list) {
      completeLine(here);
    }
  }

  void completeLine(Container &here) {
    // Swapping in a fresh line clears the items, the mark and the block style at once, so nothing
    // carries over into the next paragraph.
    Line line = std::exchange(here.line, Line{});
    if (!line.block) {
      line.block = m_frames[top().blockFrame].style;
    }
    here.blocks.push_back(UDFBlock::paragraph(paragraphOf(std::move(line))));
  }

  std::vector<UDFBlock> finish(Container &&done) {
    // A body or a cell has at least one block when it is done: empty markup and an empty cell each
    // give one empty paragraph.
    if (!done.line.items.empty() || done.line.list || done.blocks.empty()) {
      completeLine(done);
    }
    return std::move(done.blocks);
  }

  // Spaces that end the line show nothing; a line of nothing but spaces (a word processor's empty
  // paragraph, "<o:p>&nbsp;</o:p>") is empty.
  static void trimLine(std::vector<Item> &items) {
    // Looking at the last item is enough for collapsed text, since collapsedText does not let a
    // space follow text that already ends in one.
    if (!items.empty() && items.back().type == Item::Type::text && !items.back().preserved) {
      Item &last = items.back();
      qsizetype end = last.text.size();
      while (end > 0 && last.text[end - 1] == u' ') {
        --end;
      }
      last.text.truncate(end);
      if (last.text.isEmpty()) {
        items.pop_back();
      }
    }
    // Non-breaking spaces count as blank here, though the cut above leaves them in place. A tab or
    // a picture keeps the line.
    const bool blank = std::ranges::all_of(items, [](const Item &item) {
      return item.type == Item::Type::text &&
             std::ranges::all_of(item.text, [](QChar c) { return c == u' ' || c == QChar(0xA0); });
    });
    if (blank) {
      items.clear();
    }
  }

  UDFParagraph paragraphOf(Line line) const {
    // The options' paragraph supplies whatever the markup leaves open. Its inlines and tab stops
    // are cleared, as they are not the markup's; alignment falls back to left rather than to that
    // paragraph's.
    UDFParagraph p = m_options.paragraph;
    p.inlines.clear();
    p.tabSet.clear();
    const UDFHTMLComputedStyle &block = *line.block;
    p.alignment = block.alignment.value_or(UDFAlignment::left);
    if (block.lineSpacing) {
      p.lineSpacing = *block.lineSpacing;
    }
    if (block.spaceAbove) {
      p.spaceAbove = *block.spaceAbove;
    }
    if (block.spaceBelow) {
      p.spaceBelow = *block.spaceBelow;
    }
    double left = std::max(0.0, block.leftIndent + block.paddingLeft);
    double firstLine = block.firstLineIndent.value_or(0.0);
    if (line.list) {
      const ListMark &mark = *line.list;
      p.numbered = mark.kind.numbered;
      p.bulleted = !mark.kind.numbered;
      p.numberType = mark.kind.numbered ? std::optional(mark.kind.numberType) : std::nullopt;
      p.bulletType = mark.kind.numbered ? std::nullopt : std::optional(mark.kind.bulletType);
      p.listId = mark.id;
      p.listLevel = mark.level;
      // Word puts its label where the first line starts and the text at the left indent; the
      // list's own label stands a level's indent in from the paragraph's indent.
      if (!mark.wordList.isEmpty()) {
        // At level 0, a left indent of 36 with a first line of -18 gives 36 - 18 - 18 = 0. At
        // level 1, 72 with -18 gives 72 - 18 - 36 = 18. The first line is then cleared, since the
        // list's label takes over its part.
        left = std::max(0.0, left + firstLine - kListIndentPerLevel * double(mark.level + 1));
        firstLine = 0.0;
      } else if (mark.own) {
        // The margin on our own page already includes the list's indent, which the renderer adds
        // again by level: 36 points at level 1 become 36 - 18 * 2 = 0.
        left = std::max(0.0, left - kListIndentPerLevel * double(mark.level + 1));
      }
    }
    UDFWordProcessorIndents::apply(p, left, firstLine);
    p.rightIndent = std::max(0.0, block.rightIndent + block.paddingRight);
    if (block.tabStops) {
      UDFWordProcessorTabStops::applyToParagraph(p, UDFWordProcessorTabStops::fromMargin(p, *block.tabStops));
    }
    trimLine(line.items);
    p.inlines = inlinesOf(std::move(line.items));
    return p;
  }

  std::vector<UDFInlineNode> inlinesOf(std::vector<Item> items) const {
    std::vector<UDFInlineNode> inlines;
    inlines.reserve(items.size());
    // The fallback for runs and tabs whose markup names no face: the text the paste goes into,
    // then the paragraph's font, then Times New Roman.
    const QString family = m_options.textFamily.value_or(m_options.paragraph.family.value_or(u"Times New Roman"_s));
    for (Item &item : items) {
      const UDFHTMLCharacterFormat &format = item.format;
      switch (item.type) {
      case Item::Type::text: {
        UDFTextRun run;
        run.text = std::move(item.text);
        run.family = format.family.value_or(family);
        run.size = format.size;
        run.bold = format.bold;
        run.italic = format.italic;
        run.underline = format.underline;
        run.strikethrough = format.strikethrough;
        run.isSubscript = format.subscript;
        // A run can be only one of the two, and subscript wins where the format states both.
        run.isSuperscript = format.superscript && !format.subscript;
        run.foreground = format.foreground ? std::optional(opaque(*format.foreground)) : std::nullopt;
        run.background = format.background ? std::optional(opaque(*format.background)) : std::nullopt;
        inlines.push_back(UDFInlineNode::text(std::move(run)));
        break;
      }
      case Item::Type::tab: {
        UDFInlineTab tab;
        tab.family = format.family.value_or(family);
        tab.size = format.size;
        // The court's editor writes a tab's lines on the tab itself, so that they run on under it.
        const std::pair<const char *, bool> flags[] = {{"bold", format.bold},
                                                       {"italic", format.italic},
                                                       {"underline", format.underline},
                                                       {"strikethrough", format.strikethrough}};
        for (const auto &[name, on] : flags) {
          if (on) {
            tab.preservedAttributes.entries.push_back({QString::fromLatin1(name), u"true"_s});
          }
        }
        inlines.push_back(UDFInlineNode::tab(std::move(tab)));
        break;
      }
      case Item::Type::picture:
        inlines.push_back(UDFInlineNode::image(std::move(item.picture)));
        break;
      }
    }
    return inlines;
  }

  static UDFARGBColor opaque(UDFARGBColor colour) {
    // Transparency is dropped without blending: a half transparent red becomes full red.
    colour.alpha = 255;
    return colour;
  }

  // Held by reference, so the options must outlive the Reader. The read function below builds and
  // uses it within one expression.
  const UDFHTMLReadOptions &m_options;
  std::vector<Token> m_tokens;
  UDFHTMLStyleSheet m_sheet;
  std::vector<Frame> m_frames;
  std::vector<UDFHTMLElementKey> m_keys;
  std::vector<Container> m_containers;
  std::vector<UDFHTMLTableBuilder> m_tables;
  QHash<QString, int> m_ignoredOpen;
  QHash<QString, WordList> m_wordLists;
  QHash<QString, qint64> m_ownListIds;
  QString m_label;
  qint64 m_nextListId = 1;
  // A clipboard's markup with its fragment marks, of which only the fragment is read.
  bool m_fragment = false;
  // False outside a clipboard's fragment. Frames still open and close then, but no text, picture,
  // table or list mark is written.
  bool m_emitting = true;
  bool m_hasBody = false;
  bool m_previousEndedBlock = false;
  bool m_dropsLeadingLineBreak = false;
  // How many addressed pictures prepare found, against which the clipboard's are compared;
  // m_addressedIndex is the position reached among them while reading.
  qsizetype m_addressedPictures = 0;
  qsizetype m_addressedIndex = 0;
  bool m_substitutesPictures = false;
  qint64 m_localPictureBytes = 0;
  UDFHTMLReading m_reading;
};

}

UDFHTMLReading read(QStringView html, const UDFHTMLReadOptions &options) { return Reader(html, options).read(); }

QString decodedFile(const QByteArray &bytes) { return UDFTextDecoding::utf8ElseWindows1254ElseLatin1(bytes); }

}
