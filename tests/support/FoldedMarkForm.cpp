// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/FoldedMarkForm.h"

#include "tests/support/ContentXMLParts.h"

#include <QString>

namespace FoldedMarkForm {
namespace {

// The text pool and the elements of a content.xml, written in the order of the pool.
class FormWriter {
public:
  // The offset is the pool's size before `text` joins it, so elements must be made in the order
  // their texts are to stand. The pool is a QString here, so its size already counts UTF-16 units,
  // as the offsets do.
  QString element(const char *name, const char *attributes, const QString &text) {
    const QString written = QStringLiteral("<%1 startOffset=\"%2\" length=\"%3\" %4 />")
                                .arg(QLatin1String(name))
                                .arg(m_pool.size())
                                .arg(text.size())
                                .arg(QLatin1String(attributes));
    m_pool += text;
    return written;
  }

  // Leaves the pool alone: the line feed after the end tag only separates elements in the file,
  // while a paragraph's mark has to come in through element().
  static QString paragraph(const char *attributes, const QString &inlines) {
    return QLatin1String("<paragraph ") + QLatin1String(attributes) + QLatin1Char('>') + inlines +
           QLatin1String("</paragraph>\n");
  }

  const QString &pool() const { return m_pool; }

private:
  QString m_pool;
};

const char *const kPlain = "resolver=\"hvl-default\" bold=\"false\" header=\"false\"";
// Repeats paragraph settings on the run, with a RightIndent its paragraph does not have.
const char *const kPartyValue = "resolver=\"hvl-default\" bold=\"false\" header=\"false\" Alignment=\"0\" LeftIndent=\"0.0\" "
                                "LineSpacing=\"0.0\" RightIndent=\"0.0\"";
const char *const kClerk = "resolver=\"hvl-default\" bold=\"true\" header=\"false\" Alignment=\"1\" LeftIndent=\"3.0\" "
                           "LineSpacing=\"0.0\" RightIndent=\"1.0\"";

} // namespace

QByteArray contentXML() {
  FormWriter form;
  QString paragraphs;
  paragraphs += FormWriter::paragraph("Alignment=\"3\" FirstLineIndent=\"35.4375\" resolver=\"hvl-default\" LineSpacing=\"0.0\"",
                                      form.element("content", kPlain, QStringLiteral("Duruşma açıldı.")) +
                                          form.element("content", kPlain, QStringLiteral("\n")));
  // The line takes 6 + 1 + 11 = 18 units of the pool, the last of them the line feed inside the
  // value's run.
  paragraphs += FormWriter::paragraph(
      "Alignment=\"0\" LeftIndent=\"0.0\" TabSet=\"183.0:0:0\" Hanging=\"188.0\" GroupName=\"DAVACILARPGrp\" "
      "resolver=\"hvl-default\" LineSpacing=\"0.0\"",
      form.element("content", "resolver=\"hvl-default\" bold=\"true\" header=\"true\"", QStringLiteral("DAVACI")) +
          form.element("tab", kPlain, QStringLiteral("\t")) +
          form.element("content", kPartyValue, QStringLiteral(": Ali Kaya\n")));
  // The 16 units of the first line and 18 of the second put this run at offset 34, with length 13:
  // twelve characters and the folded line feed.
  paragraphs += FormWriter::paragraph("Alignment=\"1\" LeftIndent=\"3.0\" RightIndent=\"1.0\" resolver=\"hvl-default\"",
                                      form.element("content", kClerk, QStringLiteral("Katip 166943\n")));
  paragraphs += FormWriter::paragraph("Alignment=\"3\" resolver=\"hvl-default\" LineSpacing=\"0.0\"",
                                      form.element("content", kPlain, QStringLiteral("Duruşmaya son verildi.")) +
                                          form.element("content", kPlain, QStringLiteral("\n")));
  // Converted to UTF-8 only now, once the offsets have been taken from the QString.
  return ContentXMLParts::inWritersFrame(form.pool().toUtf8(), paragraphs.toUtf8());
}

}
