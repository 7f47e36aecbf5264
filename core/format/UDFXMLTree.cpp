// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLTree.h"

#include <QHash>
#include <QXmlStreamReader>

const QString *UDFXMLElement::attribute(QStringView lowerName) const {
  for (const auto &[name, value] : attributes) {
    if (name == lowerName) {
      return &value;
    }
  }
  return nullptr;
}

const UDFXMLElement *UDFXMLTree::firstChild(const UDFXMLElement &parent,
                                            QStringView lowerName) const {
  for (const qsizetype index : parent.children) {
    if (element(index).name == lowerName) {
      return &element(index);
    }
  }
  return nullptr;
}

UDFResult<UDFXMLTree, QString> UDFXMLTree::build(QByteArrayView xml) {
  UDFXMLTree tree;
  std::vector<qsizetype> open;
  // Borrowed, not copied: the reader lives only for this call.
  QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), xml.size()));
  reader.setNamespaceProcessing(false);
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement: {
      const auto index = qsizetype(tree.m_elements.size());
      if (!open.empty()) {
        tree.m_elements[std::size_t(open.back())].children.push_back(index);
      } else if (index != 0) {
        break; // a second document element is reported by the reader as an error
      }
      UDFXMLElement element;
      element.name = reader.qualifiedName().toString().toLower();
      const QXmlStreamAttributes attributes = reader.attributes();
      element.attributes.reserve(std::size_t(attributes.size()));
      // Names that differ only in case collapse into one, the later value winning; a hash
      // keeps that linear however many attributes a crafted element carries.
      const bool many = attributes.size() > 8;
      QHash<QString, std::size_t> positions;
      for (const QXmlStreamAttribute &attribute : attributes) {
        QString name = attribute.qualifiedName().toString().toLower();
        std::size_t at = element.attributes.size();
        if (many) {
          at = positions.value(name, at);
        } else {
          for (std::size_t i = 0; i < element.attributes.size(); ++i) {
            if (element.attributes[i].first == name) {
              at = i;
            }
          }
        }
        if (at < element.attributes.size()) {
          element.attributes[at].second = attribute.value().toString();
        } else {
          if (many) {
            positions.insert(name, at);
          }
          element.attributes.emplace_back(std::move(name), attribute.value().toString());
        }
      }
      tree.m_elements.push_back(std::move(element));
      open.push_back(index);
      break;
    }
    case QXmlStreamReader::EndElement:
      if (!open.empty()) {
        open.pop_back();
      }
      break;
    case QXmlStreamReader::Characters:
      if (!open.empty()) {
        tree.m_elements[std::size_t(open.back())].text.append(reader.text());
      }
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
  return tree;
}
