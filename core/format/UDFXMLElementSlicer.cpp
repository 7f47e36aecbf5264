// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLElementSlicer.h"

#include <QString>

namespace {

bool isNameEnd(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>'; }

} // namespace

std::optional<QByteArrayView> UDFXMLElementSlicer::element(qsizetype index, QStringView lowerName) {
  if (m_failed || index < 0) {
    return std::nullopt;
  }
  // m_at and m_nextIndex must be reset together, since one is the count of start tags before the
  // other. A descendant of the element last given also lies behind m_nextIndex and causes a new
  // walk.
  if (index < m_nextIndex) {
    m_at = 0;
    m_nextIndex = 0;
  }
  for (;;) {
    const Tag tag = nextTag();
    if (tag.kind == TagKind::broken) {
      m_failed = true;
      return std::nullopt;
    }
    if (tag.kind != TagKind::start || m_nextIndex++ < index) {
      continue;
    }
    if (!nameIs(tag.begin, lowerName)) {
      m_failed = true;
      return std::nullopt;
    }
    // Its descendants are counted on the way to its end tag.
    for (int depth = tag.selfClosing ? 0 : 1; depth > 0;) {
      const Tag inner = nextTag();
      if (inner.kind == TagKind::broken) {
        m_failed = true;
        return std::nullopt;
      }
      if (inner.kind == TagKind::start) {
        // Counted even when self-closing, because the index numbers start tags, while depth grows
        // only for tags that need an end tag.
        ++m_nextIndex;
        depth += inner.selfClosing ? 0 : 1;
      } else if (inner.kind == TagKind::end) {
        --depth;
      }
    }
    // m_at now stands just after the matching end tag, or after the start tag itself when it
    // closes itself.
    return m_xml.sliced(tag.begin, m_at - tag.begin);
  }
}

// The markup from the next "<" on; m_at is left after it. Character data holds no "<".
UDFXMLElementSlicer::Tag UDFXMLElementSlicer::nextTag() {
  // Running out of markup gives a default Tag, which is broken; this is how a search past the last
  // element ends.
  const qsizetype begin = m_xml.indexOf('<', m_at);
  if (begin < 0) {
    return {};
  }
  const QByteArrayView rest = m_xml.sliced(begin);
  // Searching from behind the opening keeps its own characters out of the match: in "<!-->" the
  // final "-->" overlaps the opening and does not close the comment.
  const auto skipPast = [&](QByteArrayView closing, qsizetype from) -> Tag {
    const qsizetype end = m_xml.indexOf(closing, begin + from);
    if (end < 0) {
      return {};
    }
    m_at = end + closing.size();
    return {TagKind::other, begin, false};
  };
  if (rest.startsWith("<!--")) {
    return skipPast("-->", 4);
  }
  if (rest.startsWith("<![CDATA[")) {
    return skipPast("]]>", 9);
  }
  if (rest.startsWith("<?")) {
    return skipPast("?>", 2);
  }
  // Comments and CDATA sections also begin with "<!", so they must be tested before this.
  if (rest.startsWith("<!")) {
    return {}; // a declaration: not expected inside a document that declares no type
  }
  if (rest.startsWith("</")) {
    Tag tag = skipPast(">", 2);
    tag.kind = tag.kind == TagKind::other ? TagKind::end : TagKind::broken;
    return tag;
  }
  const qsizetype end = endOfStartTag(begin + 1);
  if (end < 0) {
    return {};
  }
  m_at = end + 1;
  return {TagKind::start, begin, m_xml[end - 1] == '/'};
}

// The ">" that closes a start tag; one inside a quoted attribute value does not.
qsizetype UDFXMLElementSlicer::endOfStartTag(qsizetype from) const {
  for (qsizetype at = from; at < m_xml.size(); ++at) {
    const char c = m_xml[at];
    if (c == '>') {
      return at;
    }
    if (c == '"' || c == '\'') {
      // Jumps to the closing quote, and the loop then steps over it. In <a t="x>y"> the ">" at 7
      // is passed and 10 is returned.
      at = m_xml.indexOf(c, at + 1);
      if (at < 0) {
        return -1;
      }
    }
  }
  return -1;
}

bool UDFXMLElementSlicer::nameIs(qsizetype tagBegin, QStringView lowerName) const {
  qsizetype end = tagBegin + 1;
  while (end < m_xml.size() && !isNameEnd(m_xml[end])) {
    ++end;
  }
  return QString::fromUtf8(m_xml.sliced(tagBegin + 1, end - tagBegin - 1)).toLower() == lowerName;
}
