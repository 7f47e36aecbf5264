// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorCommand.h"

#include "app/editor/UDFEditorScriptText.h"
#include "base/UDFNumberFormat.h"
#include "core/render/UDFHTMLRenderer.h"

#include <QStringList>

#include <cmath>
#include <limits>

using UDFEditorScriptText::jsString;

QString describe(UDFEditorImageError error) {
  switch (error) {
  case UDFEditorImageError::tooLarge:
    return QStringLiteral("The image is larger than 25 MB.");
  case UDFEditorImageError::unsupportedType:
    return QStringLiteral("The file is not an image.");
  }
  return {};
}

namespace {

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString call(const char *function, const QStringList &arguments) {
  return QLatin1String("VelkUDF.") + QLatin1String(function) + QLatin1Char('(') + arguments.join(QLatin1String(", ")) +
         QLatin1Char(')');
}

// A whole number of points, the fraction dropped; widths that are not finite or that no
// whole number holds take the default width.
QString wholePoints(double widthPt) {
  constexpr double limit = static_cast<double>(std::numeric_limits<int>::max());
  if (!std::isfinite(widthPt) || std::abs(widthPt) >= limit) {
    widthPt = UDFEditorCommand::kDefaultImageWidthPt;
  }
  return QString::number(static_cast<qint64>(std::trunc(widthPt)));
}

// The byte count that Base64 text stands for, without decoding it.
qsizetype decodedSize(const QString &base64) {
  qsizetype padding = 0;
  for (qsizetype i = base64.size() - 1; i >= 0 && base64.at(i) == QLatin1Char('='); --i) {
    ++padding;
  }
  return base64.size() / 4 * 3 - std::min<qsizetype>(padding, 2);
}

}

UDFEditorCommand UDFEditorCommand::plain(Kind kind) { return UDFEditorCommand(kind); }

UDFEditorCommand UDFEditorCommand::fontFamily(QString family) {
  UDFEditorCommand c(Kind::fontFamily);
  c.m_text = std::move(family);
  return c;
}

UDFEditorCommand UDFEditorCommand::fontSize(qint64 points) {
  UDFEditorCommand c(Kind::fontSize);
  c.m_int = points;
  return c;
}

UDFEditorCommand UDFEditorCommand::textColor(QString cssColor) {
  UDFEditorCommand c(Kind::textColor);
  c.m_text = std::move(cssColor);
  return c;
}

UDFEditorCommand UDFEditorCommand::highlightColor(QString cssColor) {
  UDFEditorCommand c(Kind::highlightColor);
  c.m_text = std::move(cssColor);
  return c;
}

UDFEditorCommand UDFEditorCommand::align(UDFAlignment alignment) {
  UDFEditorCommand c(Kind::align);
  c.m_int = alignment.rawValue();
  return c;
}

UDFEditorCommand UDFEditorCommand::lineSpacing(double multiplier) {
  UDFEditorCommand c(Kind::lineSpacing);
  c.m_number = multiplier;
  return c;
}

UDFEditorCommand UDFEditorCommand::toggleBulletList(UDFBulletType type) {
  UDFEditorCommand c(Kind::toggleBulletList);
  c.m_text = type.rawValue();
  return c;
}

UDFEditorCommand UDFEditorCommand::toggleNumberedList(UDFNumberType type) {
  UDFEditorCommand c(Kind::toggleNumberedList);
  c.m_text = type.rawValue();
  return c;
}

UDFEditorCommand UDFEditorCommand::insertTable(qint64 rows, qint64 cols, bool bordered) {
  UDFEditorCommand c(Kind::insertTable);
  c.m_int = rows;
  c.m_int2 = cols;
  c.m_flag = bordered;
  return c;
}

UDFEditorCommand UDFEditorCommand::tableAddRow(bool below) {
  UDFEditorCommand c(Kind::tableAddRow);
  c.m_flag = below;
  return c;
}

UDFEditorCommand UDFEditorCommand::tableAddColumn(bool right) {
  UDFEditorCommand c(Kind::tableAddColumn);
  c.m_flag = right;
  return c;
}

UDFEditorCommand UDFEditorCommand::tableCellFill(QString cssColor) {
  UDFEditorCommand c(Kind::tableCellFill);
  c.m_text = std::move(cssColor);
  return c;
}

UDFEditorCommand UDFEditorCommand::insertImage(QString base64, QString mime, double widthPt) {
  UDFEditorCommand c(Kind::insertImage);
  c.m_text = std::move(base64);
  c.m_text2 = std::move(mime);
  c.m_number = widthPt;
  return c;
}

UDFEditorCommand UDFEditorCommand::insertField(QString name, QString value) {
  UDFEditorCommand c(Kind::insertField);
  c.m_text = std::move(name);
  c.m_text2 = std::move(value);
  return c;
}

UDFEditorCommand UDFEditorCommand::transformCase(QString mode) {
  UDFEditorCommand c(Kind::transformCase);
  c.m_text = std::move(mode);
  return c;
}

UDFEditorCommand UDFEditorCommand::find(QString query, bool backwards) {
  UDFEditorCommand c(Kind::find);
  c.m_text = std::move(query);
  c.m_flag = backwards;
  return c;
}

UDFEditorCommand UDFEditorCommand::replaceCurrent(QString query, QString replacement) {
  UDFEditorCommand c(Kind::replaceCurrent);
  c.m_text = std::move(query);
  c.m_text2 = std::move(replacement);
  return c;
}

UDFEditorCommand UDFEditorCommand::replaceAll(QString query, QString replacement) {
  UDFEditorCommand c(Kind::replaceAll);
  c.m_text = std::move(query);
  c.m_text2 = std::move(replacement);
  return c;
}

UDFResult<UDFEditorCommand, UDFEditorImageError> UDFEditorCommand::insertImageFile(const QByteArray &bytes, const QString &mime,
                                                                                   double widthPt) {
  if (bytes.size() > kMaxImageBytes) {
    return UDFEditorImageError::tooLarge;
  }
  if (!UDFHTMLRenderer::sanitizedImageMimeType(mime)) {
    return UDFEditorImageError::unsupportedType;
  }
  return insertImage(QString::fromLatin1(bytes.toBase64()), mime, widthPt);
}

bool UDFEditorCommand::isSendable() const {
  if (m_kind != Kind::insertImage) {
    return true;
  }
  const std::optional<QString> data = UDFHTMLRenderer::sanitizedBase64(m_text);
  return data && decodedSize(*data) <= kMaxImageBytes && UDFHTMLRenderer::sanitizedImageMimeType(m_text2);
}

QString UDFEditorCommand::script() const {
  switch (m_kind) {
  case Kind::fontFamily:
    return call("setFontFamily", {jsString(m_text)});
  case Kind::fontSize:
    return call("setFontSize", {QString::number(m_int)});
  case Kind::textColor:
    return call("exec", {QStringLiteral("'foreColor'"), jsString(m_text)});
  case Kind::highlightColor:
    return call("exec", {QStringLiteral("'hiliteColor'"), jsString(m_text)});
  case Kind::align:
    return call("setAlignment", {QString::number(m_int)});
  case Kind::lineSpacing:
    return call("setLineSpacing", {UDFNumberFormat::fixed2(m_number)});
  case Kind::toggleBulletList:
    return call("toggleList", {QStringLiteral("'bulleted'"), jsString(m_text)});
  case Kind::toggleNumberedList:
    return call("toggleList", {QStringLiteral("'numbered'"), jsString(m_text)});
  case Kind::insertTable:
    return call("insertTable", {QString::number(m_int), QString::number(m_int2), boolText(m_flag)});
  case Kind::tableAddRow:
    return call("tableAction", {m_flag ? QStringLiteral("'addRowBelow'") : QStringLiteral("'addRowAbove'")});
  case Kind::tableAddColumn:
    return call("tableAction", {m_flag ? QStringLiteral("'addColRight'") : QStringLiteral("'addColLeft'")});
  case Kind::tableCellFill:
    return call("tableAction", {QStringLiteral("'cellFill'"), jsString(m_text)});
  case Kind::insertImage:
    return call("insertImage", {jsString(m_text), jsString(m_text2), wholePoints(m_number)});
  case Kind::insertField:
    return call("insertField", {jsString(m_text), jsString(m_text2)});
  case Kind::transformCase:
    return call("transformCase", {jsString(m_text)});
  case Kind::find:
    return call("find", {jsString(m_text), boolText(m_flag)});
  case Kind::replaceCurrent:
    return call("replaceCurrent", {jsString(m_text), jsString(m_text2)});
  case Kind::replaceAll:
    return call("replaceAll", {jsString(m_text), jsString(m_text2)});
  case Kind::bold:
    return QStringLiteral("VelkUDF.exec('bold')");
  case Kind::italic:
    return QStringLiteral("VelkUDF.exec('italic')");
  case Kind::underline:
    return QStringLiteral("VelkUDF.exec('underline')");
  case Kind::strikethrough:
    return QStringLiteral("VelkUDF.exec('strikeThrough')");
  case Kind::subscriptText:
    return QStringLiteral("VelkUDF.exec('subscript')");
  case Kind::superscriptText:
    return QStringLiteral("VelkUDF.exec('superscript')");
  case Kind::increaseIndent:
    return QStringLiteral("VelkUDF.adjustIndent(18)");
  case Kind::decreaseIndent:
    return QStringLiteral("VelkUDF.adjustIndent(-18)");
  case Kind::tableDeleteRow:
    return QStringLiteral("VelkUDF.tableAction('deleteRow')");
  case Kind::tableDeleteColumn:
    return QStringLiteral("VelkUDF.tableAction('deleteCol')");
  case Kind::tableDelete:
    return QStringLiteral("VelkUDF.tableAction('deleteTable')");
  case Kind::tableToggleBorders:
    return QStringLiteral("VelkUDF.tableAction('toggleBorders')");
  case Kind::insertPageBreak:
    return QStringLiteral("VelkUDF.insertPageBreak()");
  case Kind::clearFormatting:
    return QStringLiteral("VelkUDF.exec('removeFormat')");
  case Kind::undo:
    return QStringLiteral("VelkUDF.exec('undo')");
  case Kind::redo:
    return QStringLiteral("VelkUDF.exec('redo')");
  case Kind::markSaved:
    return QStringLiteral("VelkUDF.markSaved()");
  }
  return {};
}
