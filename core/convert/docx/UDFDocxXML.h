// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

// Names and text rules shared by the DOCX writer and reader.
namespace UDFDocxXML {

inline constexpr char declaration[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

inline constexpr char wordNamespace[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char relationshipsNamespace[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char drawingNamespace[] = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr char drawingMainNamespace[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr char pictureNamespace[] = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr char contentTypesNamespace[] = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char packageRelationshipsNamespace[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char officeDocumentType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr char imageType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr char compatibilityNamespace[] = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// What only our own packages state, in a namespace of ours that every part marks as one a reader
// may ignore (markup compatibility), as word processors then do: a paragraph's own hanging indent
// on its `w:ind`, in twips (UDFWordProcessorIndents).
inline constexpr char ownPrefix[] = "velk";
inline constexpr char ownNamespace[] = "urn:velkudf:wordprocessing";
inline constexpr char ownHangingAttribute[] = "velk:hanging";

// `text` for element content and double-quoted attribute values: "&", "<", ">" and the
// double quote as entities, in that order; apostrophes, tabs and line feeds unchanged.
// Characters that XML 1.0 cannot carry at all (C0 controls other than tab, line feed and
// carriage return, U+FFFE, U+FFFF, lone surrogates) become U+FFFD, because a single one
// of them makes the whole part unreadable.
QString escaped(QStringView text);

// The `w:t` elements of a run's text. A line break (LF, CR LF or CR) becomes `<w:br/>`
// between them, since word processors show a bare line feed inside `w:t` as a blank.
// Empty text gives one empty `w:t`.
QString runText(QStringView text);

// The part of a qualified name after its first ":" (the whole name without one).
QStringView localName(QStringView qualifiedName);

}
