// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLTree.h"

#include "core/format/UDFXMLReaderErrorText.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <unordered_map>

namespace {

// How often `byte` occurs in `bytes`: memchr finds each far faster than a loop looks at every
// byte.
qsizetype occurrences(QByteArrayView bytes, char byte) {
  qsizetype count = 0;
  const char *at = bytes.data();
  const char *const end = at + bytes.size();
  while (at < end) {
    at = static_cast<const char *>(std::memchr(at, byte, std::size_t(end - at)));
    if (!at) {
      break;
    }
    ++count;
    ++at;
  }
  return count;
}

// Reserves room for `wanted` entries where the system grants that much address space, else
// leaves the array to grow as it fills: a file of a few elements whose text is full of "<"
// asks for more than a small machine maps at once.
template <typename Array> void reserveIfGranted(Array &array, qsizetype wanted) {
  try {
    array.reserve(std::size_t(wanted));
  } catch (const std::bad_alloc &) {
  }
}

} // namespace

const UDFXMLElement *UDFXMLTree::firstChild(const UDFXMLElement &parent, QStringView lowerName) const {
  for (qsizetype index = parent.firstChild; index >= 0; index = element(index).nextSibling) {
    if (element(index).name == lowerName) {
      return &element(index);
    }
  }
  return nullptr;
}

std::size_t UDFXMLTree::childCount(const UDFXMLElement &parent) const {
  std::size_t count = 0;
  for (qsizetype index = parent.firstChild; index >= 0; index = element(index).nextSibling) {
    ++count;
  }
  return count;
}

// Fills a tree from the reader's tokens. Attributes are first kept as offsets (the value
// buffer still grows); `finish` turns them into views once nothing moves any more.
class UDFXMLTree::Builder {
public:
  explicit Builder(UDFXMLTree &tree) : m_tree(tree) {
    reserveIfGranted(m_lastChild, qsizetype(tree.m_elements.capacity()));
    reserveIfGranted(m_ranges, qsizetype(tree.m_elements.capacity()));
  }

  // Returns false when the element is a second document element, which the reader reports.
  bool startElement(const QXmlStreamReader &reader) {
    const auto index = qsizetype(m_tree.m_elements.size());
    if (m_open.empty() && index != 0) {
      return false;
    }
    UDFXMLElement element;
    element.name = intern(reader.qualifiedName())->lower;
    const qsizetype first = qsizetype(m_tree.m_attributes.size());
    addAttributes(reader.attributes(), first);
    m_ranges.push_back({first, qsizetype(m_tree.m_attributes.size()) - first});
    if (!m_open.empty()) {
      link(m_open.back(), index);
    }
    m_tree.m_elements.push_back(std::move(element));
    m_lastChild.push_back(-1);
    m_open.push_back(index);
    return true;
  }

  void endElement() {
    if (!m_open.empty()) {
      m_open.pop_back();
    }
  }

  void characters(QStringView text) {
    if (!m_open.empty()) {
      m_tree.m_elements[std::size_t(m_open.back())].text.append(text);
    }
  }

  void finish() {
    const std::span<const UDFXMLAttribute> all(m_tree.m_attributes);
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
      m_tree.m_elements[i].attributes = all.subspan(std::size_t(m_ranges[i].first), std::size_t(m_ranges[i].count));
    }
  }

private:
  static constexpr qsizetype kValueBlockSize = qsizetype(1) << 18;

  struct Range {
    qsizetype first;
    qsizetype count;
  };
  static std::array<std::pair<QStringView, const UDFXMLName *>, 64> filledRecent() {
    std::array<std::pair<QStringView, const UDFXMLName *>, 64> recent;
    recent.fill({QStringView(), nullptr});
    return recent;
  }

  struct ViewHash {
    std::size_t operator()(QStringView view) const noexcept { return qHash(view); }
  };

  // The name as spelt by `raw`, stored once however often it occurs, with the number of its
  // lower-cased form.
  const UDFXMLName *intern(QStringView raw) {
    // Files repeat the same few names in the same spelling: a slot chosen by length and first
    // character nearly always holds the name already, sparing the hash.
    const std::size_t slot = (std::size_t(raw.size()) * 31 + (raw.isEmpty() ? 0U : raw.front().unicode())) % m_recent.size();
    if (m_recent[slot].second && m_recent[slot].first == raw) {
      return m_recent[slot].second;
    }
    auto found = m_byRawName.find(raw);
    if (found == m_byRawName.end()) {
      QString lower = raw.toString().toLower();
      int id = m_idsByLowerName.value(lower, -1);
      if (id < 0) {
        id = int(m_tree.m_names.size());
        m_idsByLowerName.insert(lower, id);
        m_tree.m_names.push_back(lower);
      }
      const UDFXMLName &name = m_tree.m_spellings.emplace_back(UDFXMLName{m_tree.m_names[std::size_t(id)], raw.toString(), id});
      found = m_byRawName.emplace(QStringView(name.spelling), &name).first;
    }
    m_recent[slot] = *found;
    return found->second;
  }

  // Names that differ only in case collapse into one, the later value winning; a hash keeps
  // that linear however many attributes a crafted element carries.
  void addAttributes(const QXmlStreamAttributes &attributes, qsizetype first) {
    auto &stored = m_tree.m_attributes;
    const bool many = attributes.size() > 8;
    QHash<int, qsizetype> positions;
    for (const QXmlStreamAttribute &attribute : attributes) {
      const UDFXMLName *name = intern(attribute.qualifiedName());
      qsizetype at = -1;
      if (many) {
        at = positions.value(name->id, -1);
      } else {
        for (qsizetype k = first; k < qsizetype(stored.size()); ++k) {
          at = stored[std::size_t(k)].name->id == name->id ? k : at;
        }
      }
      const QStringView value = keep(attribute.value());
      if (at >= 0) {
        stored[std::size_t(at)].value = value;
      } else {
        if (many) {
          positions.insert(name->id, qsizetype(stored.size()));
        }
        stored.push_back({name, value});
      }
    }
  }

  // A lasting copy of `value` in the value blocks.
  QStringView keep(QStringView value) {
    if (m_room < value.size()) {
      const std::size_t size = std::size_t(std::max(kValueBlockSize, value.size()));
      m_tree.m_valueBlocks.emplace_back(UDFMappedAllocator<char16_t>().allocate(size), MappedRelease{size});
      m_cursor = m_tree.m_valueBlocks.back().get();
      m_room = qsizetype(size);
    }
    std::copy(value.utf16(), value.utf16() + value.size(), m_cursor);
    const QStringView kept(m_cursor, value.size());
    m_cursor += value.size();
    m_room -= value.size();
    return kept;
  }

  void link(qsizetype parent, qsizetype child) {
    qsizetype &last = m_lastChild[std::size_t(parent)];
    if (last < 0) {
      m_tree.m_elements[std::size_t(parent)].firstChild = child;
    } else {
      m_tree.m_elements[std::size_t(last)].nextSibling = child;
    }
    last = child;
  }

  UDFXMLTree &m_tree;
  char16_t *m_cursor = nullptr;
  qsizetype m_room = 0;
  std::vector<qsizetype> m_open;
  // One entry per element, like the tree's own arrays.
  Mapped<qsizetype> m_lastChild;
  Mapped<Range> m_ranges;
  // Keyed by views into the tree's spellings.
  std::unordered_map<QStringView, const UDFXMLName *, ViewHash> m_byRawName;
  QHash<QString, int> m_idsByLowerName;
  std::array<std::pair<QStringView, const UDFXMLName *>, 64> m_recent = filledRecent();
};

UDFResult<UDFXMLTree, QString> UDFXMLTree::build(QByteArrayView xml) {
  UDFXMLTree tree;
  // Room for every element and attribute the file can hold, so that neither array ever moves:
  // moving one holds two copies at once, the largest memory of the whole open. Every element
  // has a "<" and takes 4 bytes at least ("<a/>"), every attribute an "=" and 5 bytes (' a=""'),
  // so the room is never too small; room the file does not fill costs address space, not
  // memory, as pages are only taken when written.
  reserveIfGranted(tree.m_elements, std::min(occurrences(xml, '<'), xml.size() / 4));
  reserveIfGranted(tree.m_attributes, std::min(occurrences(xml, '='), xml.size() / 5));
  Builder builder(tree);
  // Borrowed, not copied; read through a device so that the reader decodes a few kilobytes
  // at a time instead of holding the whole file as UTF-16 at once.
  QByteArray borrowed = QByteArray::fromRawData(xml.data(), xml.size());
  QBuffer device(&borrowed);
  device.open(QIODevice::ReadOnly);
  QXmlStreamReader reader(&device);
  reader.setNamespaceProcessing(false);
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement:
      builder.startElement(reader);
      break;
    case QXmlStreamReader::EndElement:
      builder.endElement();
      break;
    case QXmlStreamReader::Characters:
      builder.characters(reader.text());
      break;
    case QXmlStreamReader::DTD:
      tree.m_hasDocumentType = true;
      break;
    default:
      break;
    }
  }
  if (reader.hasError() || tree.m_elements.empty()) {
    QString description = UDFXMLReaderErrorText::inTurkish(reader.errorString());
    if (description.isEmpty()) {
      description = QStringLiteral("Bilinmeyen XML hatası");
    }
    return description;
  }
  builder.finish();
  return tree;
}
