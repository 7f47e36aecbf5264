// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxStyles.h"

#include "base/UDFNumberFormat.h"
#include "core/convert/docx/UDFDocxXML.h"

#include <QXmlStreamReader>

namespace UDFDocxStyles {
namespace {

// A `w:basedOn` chain is followed this far, which also ends loops.
constexpr int maxInheritance = 16;

// A paragraph style with only its own settings. Inheritance waits until the whole part is read,
// since a base may stand after the styles that build on it.
struct Style {
  QString basedOn;
  RunFormat format;
};

// A setting that is present stays even when it is false, so a style that switches bold off is not
// overruled by a bold base.
template <typename T> void inherit(std::optional<T> &own, const std::optional<T> &base) {
  if (!own) {
    own = base;
  }
}

// Walks from the style through its bases and takes each setting from the nearest style that states
// it. A 13-point style without a bold setting, based on a bold 16-point one, comes out bold at 13
// points. The walk ends at an empty or unknown id, and the style itself counts as one of the 16
// steps.
RunFormat resolved(const QHash<QString, Style> &styles, const QString &id) {
  RunFormat format;
  QString at = id;
  for (int depth = 0; depth < maxInheritance && styles.contains(at); ++depth) {
    const Style style = styles.value(at);
    inherit(format.bold, style.format.bold);
    inherit(format.italic, style.format.italic);
    inherit(format.underline, style.format.underline);
    inherit(format.strike, style.format.strike);
    inherit(format.family, style.format.family);
    inherit(format.size, style.format.size);
    inherit(format.colour, style.format.colour);
    at = style.basedOn;
  }
  return format;
}

void readRunProperty(QStringView name, const QXmlStreamAttributes &attributes, RunFormat &format) {
  const QStringView value = attributes.value(QLatin1String("w:val"));
  // A toggle without a value is on: the missing attribute reads as empty text, which is none of
  // the three words for off.
  const bool on = value != u"0" && value != u"false" && value != u"off";
  if (name == u"b") {
    format.bold = on;
  } else if (name == u"i") {
    format.italic = on;
  } else if (name == u"strike") {
    format.strike = on;
  } else if (name == u"u") {
    format.underline = value != u"none";
  } else if (name == u"rFonts" && attributes.hasAttribute(QLatin1String("w:ascii"))) {
    format.family = attributes.value(QLatin1String("w:ascii")).toString();
  } else if (name == u"sz") {
    if (const auto halfPoints = UDFNumberFormat::parseDouble(value)) {
      // The attribute counts half-points, so 24 gives 12 points.
      format.size = *halfPoints * 0.5;
    }
  } else if (name == u"color" && value.size() == 6) {
    // The length test keeps out "auto", which leaves the colour to be inherited.
    format.colour = UDFARGBColor::parse(QLatin1Char('#') + value.toString());
  }
}

}

Formats parse(QByteArrayView stylesXML) {
  QHash<QString, Style> styles;
  QXmlStreamReader reader(QByteArray::fromRawData(stylesXML.data(), stylesXML.size()));
  // Names are then taken as written: elements are compared without their prefix, but attributes
  // only with the literal prefix "w:".
  reader.setNamespaceProcessing(false);
  QString current;
  bool inRunProperties = false;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::DTD) {
      return {};
    }
    const QStringView name = UDFDocxXML::localName(reader.qualifiedName());
    if (token == QXmlStreamReader::EndElement) {
      if (name == u"style") {
        current.clear();
      } else if (name == u"rPr") {
        inRunProperties = false;
      }
      continue;
    }
    if (token != QXmlStreamReader::StartElement) {
      continue;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    if (name == u"style") {
      const bool paragraphStyle = attributes.value(QLatin1String("w:type")) == u"paragraph";
      // Other kinds of style leave this empty, which makes the loop skip their content.
      current = paragraphStyle ? attributes.value(QLatin1String("w:styleId")).toString() : QString();
      if (!current.isEmpty()) {
        styles.insert(current, Style{});
      }
    } else if (current.isEmpty()) {
      continue;
    } else if (name == u"basedOn") {
      styles[current].basedOn = attributes.value(QLatin1String("w:val")).toString();
    } else if (name == u"rPr") {
      inRunProperties = true;
    } else if (inRunProperties) {
      readRunProperty(name, attributes, styles[current].format);
    }
  }
  Formats formats;
  for (auto style = styles.cbegin(); style != styles.cend(); ++style) {
    formats.insert(style.key(), resolved(styles, style.key()));
  }
  return formats;
}

}
