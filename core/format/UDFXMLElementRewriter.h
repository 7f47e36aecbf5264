// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <optional>

// Writes single elements of a well-formed XML text anew as the XML reader reads them, by their
// place in document order: entities expanded, character data, CDATA sections and comments where
// they stood. For a file that declares a document type, whose entities may stand for markup, so
// that its bytes need not show the elements the reader found: what a save gives back is then
// what the reader read, never bytes that meant something else. Reads forward from the last
// element given (from the start again when asked for an earlier one). Borrows `xml`: it must
// outlive the rewriter.
class UDFXMLElementRewriter {
public:
  explicit UDFXMLElementRewriter(QByteArrayView xml);
  UDFXMLElementRewriter(const UDFXMLElementRewriter &) = delete;
  UDFXMLElementRewriter &operator=(const UDFXMLElementRewriter &) = delete;

  // The element whose start tag is the `index`-th (from 0) of the text, from its start tag to
  // its end tag; nothing when no such element is there or its name, lower-cased, is not
  // `lowerName` (the text does not read as the tree was built, and from then on nothing is given).
  std::optional<QString> element(qsizetype index, QStringView lowerName);

private:
  void restart();
  QString writtenElement();

  QByteArray m_xml;
  QBuffer m_device;
  std::optional<QXmlStreamReader> m_reader;
  // The document-order index of the next start tag the reader reports.
  qsizetype m_nextIndex = 0;
  bool m_failed = false;
};
