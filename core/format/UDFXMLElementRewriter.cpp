// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLElementRewriter.h"

#include <QXmlStreamWriter>

// The bytes are wrapped without a copy, and the device points at m_xml, so m_xml has to be
// declared before it.
UDFXMLElementRewriter::UDFXMLElementRewriter(QByteArrayView xml)
    : m_xml(QByteArray::fromRawData(xml.data(), xml.size())), m_device(&m_xml) {}

std::optional<QString> UDFXMLElementRewriter::element(qsizetype index, QStringView lowerName) {
  // A negative index gives nothing but, unlike a failed search, leaves the rewriter usable.
  if (m_failed || index < 0) {
    return std::nullopt;
  }
  if (!m_reader || index < m_nextIndex) {
    restart();
  }
  while (!m_reader->atEnd()) {
    // Only start tags reach the increment. For index 2 after a restart, tags 0 and 1 are skipped
    // and the third matches, leaving m_nextIndex at 3.
    if (m_reader->readNext() != QXmlStreamReader::StartElement || m_nextIndex++ < index) {
      continue;
    }
    if (m_reader->qualifiedName().toString().toLower() != lowerName) {
      break;
    }
    return writtenElement();
  }
  m_failed = true;
  return std::nullopt;
}

// Read as the tree was read: through a device, namespaces not processed.
void UDFXMLElementRewriter::restart() {
  // Closing and reopening puts the device back at its first byte for the new reader.
  m_device.close();
  m_device.open(QIODevice::ReadOnly);
  m_reader.emplace(&m_device);
  m_reader->setNamespaceProcessing(false);
  m_nextIndex = 0;
}

// From the start tag the reader stands on to its end tag. An entity the reader could not
// resolve is left out, as the tree leaves it out.
QString UDFXMLElementRewriter::writtenElement() {
  QString xml;
  QXmlStreamWriter out(&xml);
  int depth = 0;
  // The reader already stands on the start tag, so the first pass uses that token without reading
  // on, which would lose the tag and its attributes.
  for (QXmlStreamReader::TokenType token = QXmlStreamReader::StartElement;; token = m_reader->readNext()) {
    switch (token) {
    case QXmlStreamReader::StartElement:
      // The outer start tag was counted by element(); only descendants count here. An element at
      // index 4 with two descendants leaves m_nextIndex at 7.
      m_nextIndex += depth > 0 ? 1 : 0;
      ++depth;
      out.writeStartElement(m_reader->qualifiedName().toString());
      for (const QXmlStreamAttribute &attribute : m_reader->attributes()) {
        out.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
      }
      break;
    case QXmlStreamReader::EndElement:
      --depth;
      out.writeEndElement();
      break;
    case QXmlStreamReader::Characters:
      if (m_reader->isCDATA()) {
        out.writeCDATA(m_reader->text().toString());
      } else {
        out.writeCharacters(m_reader->text().toString());
      }
      break;
    case QXmlStreamReader::Comment:
      out.writeComment(m_reader->text().toString());
      break;
    case QXmlStreamReader::ProcessingInstruction:
      out.writeProcessingInstruction(m_reader->processingInstructionTarget().toString(),
                                     m_reader->processingInstructionData().toString());
      break;
    default:
      break;
    }
    // Depth zero is the element's own end tag; atEnd also stops the loop when the reader halts on
    // an error and no end tag can follow.
    if (depth == 0 || m_reader->atEnd()) {
      break;
    }
  }
  return xml;
}
