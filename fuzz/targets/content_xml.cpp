// SPDX-License-Identifier: LicenseRef-Proprietary
// The content.xml reader on arbitrary bytes. What it accepts, our writer must write so that
// it reads back with the same text, and after that first save the file must no longer change:
// otherwise every save and reopen would lose a little more. The reader and writer may differ
// in blanks and in the forms the file format cannot tell apart (line spacing, a paragraph's
// own font, empty fields), so the text is compared without white space.
#include "core/analysis/UDFParagraphVisitor.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool carriedByXML(char32_t c) {
  return !((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c));
}

// The characters that are not white space, with those XML cannot carry as the writer puts them.
// An empty field is shown by its name but written over a blank, so it counts as the blank.
QString visibleText(UDFDocument document) {
  UDFParagraphVisitor::forEachParagraph(document, [](std::vector<UDFInlineNode> &inlines) {
    for (UDFInlineNode &node : inlines) {
      if (UDFField *field = node.asField(); field && field->value.isEmpty()) {
        field->value = QStringLiteral(" ");
      }
    }
  });
  QString out;
  for (const char32_t c : document.plainText().toUcs4()) {
    if (c == 0x200B || QChar::isSpace(c)) {
      continue;
    }
    if (carriedByXML(c)) {
      out.append(QString::fromUcs4(&c, 1));
    } else {
      out.append(QChar(u'\uFFFD'));
    }
  }
  return out;
}

UDFDocument reread(const QByteArray &xml, const char *what) {
  auto document = UDFXMLParser::parse(xml);
  if (!document) {
    FuzzSupport::fail(what);
  }
  return std::move(document).value();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto document = UDFXMLParser::parse(FuzzSupport::bytes(data, size));
  if (!document) {
    document.error().describe();
    return 0;
  }
  const QByteArray firstSave = UDFXMLSerializer::serializeToData(*document);
  const UDFDocument firstReopen = reread(firstSave, "content.xml we wrote does not read back");
  if (visibleText(firstReopen) != visibleText(*document)) {
    FuzzSupport::fail("text changed through save and reopen");
  }
  const QByteArray secondSave = UDFXMLSerializer::serializeToData(firstReopen);
  const UDFDocument secondReopen = reread(secondSave, "content.xml we wrote twice does not read back");
  if (UDFXMLSerializer::serializeToData(secondReopen) != secondSave) {
    FuzzSupport::fail("content.xml still changes after the first save");
  }
  return 0;
}
