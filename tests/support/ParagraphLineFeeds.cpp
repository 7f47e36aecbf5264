// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/ParagraphLineFeeds.h"

#include "core/container/UDFZipArchive.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <vector>

namespace ParagraphLineFeeds {
namespace {

// Where a paragraph's elements stand in the pool: from its first piece's start to the end of the
// piece that reaches furthest.
struct Paragraph {
  QString zone;
  // Stays -1 while no readable piece has been found; such a paragraph is reported and left out of
  // the comparison with its neighbours.
  qint64 start = -1;
  qint64 end = -1;
  // Set when the zone closes with this paragraph as its last block. A paragraph followed by a
  // table does not end its zone and still needs its line feed.
  bool endsZone = false;
};

// A zone being read: its blocks so far, -1 for a table, else the paragraph's index.
struct Zone {
  QString name;
  std::vector<qsizetype> blocks;
};

// content is also the name of the pool element; read() tells the two apart by where they stand.
bool isInline(QStringView name) {
  return name == u"content" || name == u"field" || name == u"tab" || name == u"space" || name == u"image";
}

QString zoneName(QStringView element) {
  if (element == u"elements") {
    return QStringLiteral("the body");
  }
  if (element == u"cell") {
    return QStringLiteral("a table cell");
  }
  return QStringLiteral("the ") + element.toString();
}

struct Reading {
  QString pool;
  // Tells an empty pool from a missing one, which the text alone cannot.
  bool poolRead = false;
  std::vector<Paragraph> paragraphs;
  // Paragraphs that stand in no zone this reader knows, so that it cannot tell where they end.
  qsizetype outsideZones = 0;
  QString error;
};

// The court's editor reads attribute names in any case.
QStringView attribute(const QXmlStreamAttributes &attributes, QStringView name) {
  for (const QXmlStreamAttribute &each : attributes) {
    if (each.name().compare(name, Qt::CaseInsensitive) == 0) {
      // A view into the attributes, valid only as long as they are. A missing attribute gives an
      // empty view, which then fails to read as a number.
      return each.value();
    }
  }
  return {};
}

void addPiece(const QXmlStreamAttributes &attributes, Paragraph &paragraph) {
  bool startRead = false;
  bool lengthRead = false;
  const qint64 start = attribute(attributes, u"startOffset").toLongLong(&startRead);
  const qint64 length = attribute(attributes, u"length").toLongLong(&lengthRead);
  // A piece without a usable offset or length is passed over. If a paragraph has no other piece,
  // its start stays -1 and it is reported.
  if (!startRead || !lengthRead || length <= 0) {
    return;
  }
  // Pieces may come in any order. Pieces of 15 characters at 60 and 6 at 75 give a start of 60 and
  // an end of 81.
  paragraph.start = paragraph.start < 0 ? start : std::min(paragraph.start, start);
  paragraph.end = std::max(paragraph.end, start + length);
}

bool isZone(QStringView name) { return name == u"elements" || name == u"header" || name == u"footer" || name == u"cell"; }

Reading read(const QByteArray &contentXML) {
  Reading out;
  QXmlStreamReader xml(contentXML);
  // A stack, because cells nest inside the body: when a cell closes, the zone around it goes on
  // with its own list of blocks.
  std::vector<Zone> zones;
  // The paragraph being read: its index, or -1 for one outside the zones (whose pieces count for
  // nothing); nothing outside a paragraph.
  std::optional<qsizetype> paragraph;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    const QStringView name = xml.name();
    if (token == QXmlStreamReader::StartElement) {
      // The pool is the first content element outside zones and paragraphs. readElementText() also
      // consumes its end tag, so the loop never sees that tag.
      if (!out.poolRead && zones.empty() && !paragraph && name == u"content") {
        out.pool = xml.readElementText();
        out.poolRead = true;
      } else if (isZone(name)) {
        zones.push_back({zoneName(name), {}});
      } else if (name == u"table" && !zones.empty()) {
        // Recorded so that a paragraph before the table is no longer the last block when the zone
        // closes.
        zones.back().blocks.push_back(-1);
      } else if (name == u"paragraph" && zones.empty()) {
        paragraph = -1;
        ++out.outsideZones;
      } else if (name == u"paragraph") {
        paragraph = qsizetype(out.paragraphs.size());
        out.paragraphs.push_back({zones.back().name});
        zones.back().blocks.push_back(*paragraph);
      } else if (paragraph && *paragraph >= 0 && isInline(name)) {
        addPiece(xml.attributes(), out.paragraphs[std::size_t(*paragraph)]);
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (name == u"paragraph") {
        paragraph.reset();
      } else if (isZone(name) && !zones.empty()) {
        // Only now is it known which block came last; an empty zone, or one that ends in a table,
        // marks no paragraph.
        if (!zones.back().blocks.empty() && zones.back().blocks.back() >= 0) {
          out.paragraphs[std::size_t(zones.back().blocks.back())].endsZone = true;
        }
        zones.pop_back();
      }
    }
  }
  // A parse error also ends the loop, so what was read until then may be incomplete; faults()
  // reports the error and checks nothing else.
  if (xml.hasError()) {
    out.error = xml.errorString();
  }
  return out;
}

QString shown(const QString &pool, qint64 start, qint64 end) {
  // The bounds may come from a faulty file. They are forced into the pool, and an end before the
  // start gives empty quotes.
  start = std::clamp<qint64>(start, 0, pool.size());
  end = std::clamp<qint64>(end, start, pool.size());
  return QStringLiteral("\u201C") + pool.mid(start, end - start).replace(u'\n', QStringLiteral("\\n")) + QStringLiteral("\u201D");
}

// What keeps the file's paragraphs from being checked at all: a file this reader cannot follow
// must not pass for one that keeps its line feeds.
QStringList unread(const Reading &file) {
  QStringList lines;
  if (!file.poolRead) {
    lines << QStringLiteral("the content.xml holds no text pool (<content> before the zones)");
  }
  if (file.outsideZones > 0) {
    lines << QStringLiteral("%1 paragraph(s) stand outside the body, the header, the footer and the table cells")
                 .arg(file.outsideZones);
  }
  // Kept quiet when there are paragraphs outside the zones, as the message above already reports
  // those.
  if (file.paragraphs.empty() && file.outsideZones == 0) {
    lines << QStringLiteral("the content.xml holds no paragraph in the body, the header, the footer or a table cell");
  }
  for (const Paragraph &paragraph : file.paragraphs) {
    if (paragraph.start < 0) {
      lines << QStringLiteral("a paragraph of %1 stands on no piece of the pool that can be read").arg(paragraph.zone);
    }
  }
  return lines;
}

}

std::string faults(const QByteArray &contentXML) {
  const Reading file = read(contentXML);
  if (!file.error.isEmpty()) {
    return "the content.xml does not read as XML: " + file.error.toStdString() + '\n';
  }
  QStringList lines = unread(file);
  // Keeps file order across zones, so the last line of one cell is compared with the first line of
  // the next.
  std::vector<const Paragraph *> placed;
  for (const Paragraph &paragraph : file.paragraphs) {
    if (paragraph.start >= 0) {
      placed.push_back(&paragraph);
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Paragraph &paragraph = *placed[i];
    // The last paragraph is measured against the end of the pool instead of a next start.
    const qint64 next = i + 1 < placed.size() ? placed[i + 1]->start : qint64(file.pool.size());
    const qint64 nextEnd = i + 1 < placed.size() ? placed[i + 1]->end : next;
    // The line feed need not belong to any piece: with pieces ending at 81 and the next start at
    // 82, the character at 81 decides. A next start at or before this one leaves no room for a
    // line feed, and the bounds are tested before the pool is indexed.
    const bool endsInLineFeed = next > paragraph.start && next <= file.pool.size() && file.pool.at(next - 1) == u'\n';
    // One paragraph gets at most one of these three messages, the overrun of the pool first.
    if (paragraph.end > file.pool.size()) {
      lines << QStringLiteral("a paragraph of %1 (%2) runs past the end of the pool")
                   .arg(paragraph.zone, shown(file.pool, paragraph.start, paragraph.end));
    } else if (paragraph.end > next) {
      lines << QStringLiteral("a paragraph of %1 (%2) runs into the next one's text (%3)")
                   .arg(paragraph.zone, shown(file.pool, paragraph.start, paragraph.end), shown(file.pool, next, nextEnd));
    } else if (!paragraph.endsZone && !endsInLineFeed) {
      lines << QStringLiteral("a paragraph of %1 (%2) has no line feed before the next one (%3)")
                   .arg(paragraph.zone, shown(file.pool, paragraph.start, next), shown(file.pool, next, nextEnd));
    }
  }
  return lines.isEmpty() ? std::string() : lines.join(u'\n').toStdString() + '\n';
}

std::string faultsInFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return "cannot read " + path.toStdString() + '\n';
  }
  const QByteArray bytes = file.readAll();
  // Anything that is not a ZIP archive is taken as a bare content.xml; if it is neither, the XML
  // error is the result.
  if (!UDFZipArchive::isZIPData(bytes)) {
    return faults(bytes);
  }
  const auto entries = UDFZipArchive::readEntries(bytes);
  if (!entries.ok()) {
    return path.toStdString() + " does not read as a ZIP archive\n";
  }
  for (const UDFZipEntry &entry : *entries) {
    if (entry.name() == u"content.xml") {
      return faults(entry.data());
    }
  }
  // Each failure on the way returns text, since an empty result means that the file passed.
  return path.toStdString() + " holds no content.xml\n";
}

}
