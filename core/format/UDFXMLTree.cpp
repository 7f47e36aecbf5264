// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLTree.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <unordered_map>

std::optional<QStringView> UDFXMLElement::attribute(QStringView lowerName) const {
  for (const UDFXMLAttribute &attribute : attributes) {
    if (attribute.name == lowerName) {
      return attribute.value;
    }
  }
  return std::nullopt;
}

const UDFXMLElement *UDFXMLTree::firstChild(const UDFXMLElement &parent, QStringView lowerName) const {
  for (qsizetype index = parent.firstChild; index >= 0; index = element(index).nextSibling) {
    if (element(index).name == lowerName) {
      return &element(index);
    }
  }
  return nullptr;
}

// Fills a tree from the reader's tokens. Attributes are first kept as offsets (the value
// buffer still grows); `finish` turns them into views once nothing moves any more.
class UDFXMLTree::Builder {
public:
  explicit Builder(UDFXMLTree &tree) : m_tree(tree) {}

  // Returns false when the element is a second document element, which the reader reports.
  bool startElement(const QXmlStreamReader &reader) {
    const auto index = qsizetype(m_tree.m_elements.size());
    if (m_open.empty() && index != 0) {
      return false;
    }
    UDFXMLElement element;
    element.name = m_tree.m_names[std::size_t(nameId(reader.qualifiedName()))];
    const qsizetype first = qsizetype(m_pending.size());
    addAttributes(reader.attributes(), first);
    m_ranges.push_back({first, qsizetype(m_pending.size()) - first});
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
    m_tree.m_attributes.reserve(m_pending.size());
    for (const Pending &pending : m_pending) {
      m_tree.m_attributes.push_back({QStringView(m_tree.m_names[std::size_t(pending.nameId)]),
                                     QStringView(m_tree.m_values).mid(pending.valueStart, pending.valueLength)});
    }
    const std::span<const UDFXMLAttribute> all(m_tree.m_attributes);
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
      m_tree.m_elements[i].attributes = all.subspan(std::size_t(m_ranges[i].first), std::size_t(m_ranges[i].count));
    }
  }

private:
  struct Pending {
    int nameId;
    qsizetype valueStart;
    qsizetype valueLength;
  };
  struct Range {
    qsizetype first;
    qsizetype count;
  };
  struct ViewHash {
    std::size_t operator()(QStringView view) const noexcept { return qHash(view); }
  };

  // The number of the lower-cased form of `raw`, stored once however often it occurs.
  int nameId(QStringView raw) {
    if (const auto found = m_idsByRawName.find(raw); found != m_idsByRawName.end()) {
      return found->second;
    }
    QString lower = raw.toString().toLower();
    int id = -1;
    for (std::size_t k = 0; k < m_tree.m_names.size() && id < 0; ++k) {
      id = m_tree.m_names[k] == lower ? int(k) : -1;
    }
    if (id < 0) {
      id = int(m_tree.m_names.size());
      m_tree.m_names.push_back(std::move(lower));
    }
    m_rawNames.push_back(raw.toString());
    m_idsByRawName.emplace(QStringView(m_rawNames.back()), id);
    return id;
  }

  // Names that differ only in case collapse into one, the later value winning; a hash keeps
  // that linear however many attributes a crafted element carries.
  void addAttributes(const QXmlStreamAttributes &attributes, qsizetype first) {
    const bool many = attributes.size() > 8;
    QHash<int, qsizetype> positions;
    for (const QXmlStreamAttribute &attribute : attributes) {
      const int id = nameId(attribute.qualifiedName());
      qsizetype at = -1;
      if (many) {
        at = positions.value(id, -1);
      } else {
        for (qsizetype k = first; k < qsizetype(m_pending.size()); ++k) {
          at = m_pending[std::size_t(k)].nameId == id ? k : at;
        }
      }
      const QStringView value = attribute.value();
      const Pending stored{id, m_tree.m_values.size(), value.size()};
      m_tree.m_values.append(value);
      if (at >= 0) {
        m_pending[std::size_t(at)] = stored;
      } else {
        if (many) {
          positions.insert(id, qsizetype(m_pending.size()));
        }
        m_pending.push_back(stored);
      }
    }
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
  std::vector<qsizetype> m_open;
  std::vector<qsizetype> m_lastChild;
  std::vector<Pending> m_pending;
  std::vector<Range> m_ranges;
  // Raw names as they were spelt; a deque-like list keeps the views into them valid.
  std::vector<QString> m_rawNames;
  std::unordered_map<QStringView, int, ViewHash> m_idsByRawName;
};

UDFResult<UDFXMLTree, QString> UDFXMLTree::build(QByteArrayView xml) {
  UDFXMLTree tree;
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
    default:
      break;
    }
  }
  if (reader.hasError() || tree.m_elements.empty()) {
    QString description = reader.errorString();
    if (description.isEmpty()) {
      description = QStringLiteral("Bilinmeyen XML hatası");
    }
    return description;
  }
  builder.finish();
  return tree;
}
