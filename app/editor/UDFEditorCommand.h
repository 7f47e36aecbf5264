// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/model/UDFAlignment.h"
#include "core/model/UDFBulletType.h"
#include "core/model/UDFNumberType.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Why an image cannot be inserted into the page.
enum class UDFEditorImageError { tooLarge, unsupportedType };

QString describe(UDFEditorImageError error);

// One editing command that the toolbar, the menus, the find bar and the application send to
// the editor page, as the one script call that runs it there.
class UDFEditorCommand {
public:
  enum class Kind {
    fontFamily,
    fontSize,
    textColor,
    highlightColor,
    align,
    lineSpacing,
    toggleBulletList,
    toggleNumberedList,
    insertTable,
    tableAddRow,
    tableAddColumn,
    tableCellFill,
    insertImage,
    insertField,
    transformCase,
    find,
    replaceCurrent,
    replaceAll,
    bold,
    italic,
    underline,
    strikethrough,
    subscriptText,
    superscriptText,
    increaseIndent,
    decreaseIndent,
    tableDeleteRow,
    tableDeleteColumn,
    tableDelete,
    tableToggleBorders,
    insertPageBreak,
    clearFormatting,
    undo,
    redo,
    // Not the user's: the application wrote what the page's last snapshot read.
    markSaved
  };

  // Images larger than this many bytes are refused: they would travel through the page as
  // data URLs on every snapshot.
  static constexpr qsizetype kMaxImageBytes = 25 * 1024 * 1024;
  // The width sent for an image whose width is not a usable number.
  static constexpr double kDefaultImageWidthPt = 220.0;

  static UDFEditorCommand fontFamily(QString family);
  static UDFEditorCommand fontSize(qint64 points);
  static UDFEditorCommand textColor(QString cssColor);
  static UDFEditorCommand highlightColor(QString cssColor);
  static UDFEditorCommand align(UDFAlignment alignment);
  static UDFEditorCommand lineSpacing(double multiplier);
  static UDFEditorCommand toggleBulletList(UDFBulletType type);
  static UDFEditorCommand toggleNumberedList(UDFNumberType type);
  static UDFEditorCommand insertTable(qint64 rows, qint64 cols, bool bordered);
  static UDFEditorCommand tableAddRow(bool below);
  static UDFEditorCommand tableAddColumn(bool right);
  static UDFEditorCommand tableCellFill(QString cssColor);
  static UDFEditorCommand insertImage(QString base64, QString mime, double widthPt);
  static UDFEditorCommand insertField(QString name, QString value);
  static UDFEditorCommand transformCase(QString mode);
  static UDFEditorCommand find(QString query, bool backwards);
  static UDFEditorCommand replaceCurrent(QString query, QString replacement);
  static UDFEditorCommand replaceAll(QString query, QString replacement);
  // The commands without values.
  static UDFEditorCommand plain(Kind kind);

  // The image command for the bytes of an image file, refused when the file is larger than
  // kMaxImageBytes or its type is not an image type.
  static UDFResult<UDFEditorCommand, UDFEditorImageError> insertImageFile(const QByteArray &bytes, const QString &mime,
                                                                          double widthPt);

  Kind kind() const { return m_kind; }

  // The script text of the command.
  QString script() const;

  // Whether the page may be given this command: false for an image command whose data is not
  // Base64 of an image type within kMaxImageBytes.
  bool isSendable() const;

private:
  explicit UDFEditorCommand(Kind kind) : m_kind(kind) {}

  Kind m_kind;
  QString m_text;
  QString m_text2;
  qint64 m_int = 0;
  qint64 m_int2 = 0;
  double m_number = 0.0;
  bool m_flag = false;
};
