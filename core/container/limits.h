// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

// Every bound that the readers of untrusted containers and documents enforce, in one place, so
// that a reviewer sees at a glance what a hostile file can make us do. Each has a test that goes
// past it.
namespace UDFLimits {

// The end record is sought no further back than its 22 bytes plus the longest comment the
// 16-bit comment length can announce.
inline constexpr qint64 kZipEndRecordSize = 22;
inline constexpr qint64 kZipMaxCommentLength = 65'535;
inline constexpr qint64 kZipEndRecordSearchWindow = kZipEndRecordSize + kZipMaxCommentLength;

// One entry may declare and inflate to at most 150 MiB.
inline constexpr qint64 kZipMaxEntrySize = 157'286'400;

// All file entries of one archive together may declare, and actually inflate to, at most 250 MiB.
inline constexpr qint64 kZipMaxTotalSize = 262'144'000;

// Output buffer of one zlib call, inflating and deflating.
inline constexpr qint64 kZlibChunkSize = 65'536;

// What the archive format can represent without ZIP64, which we neither read nor write.
inline constexpr qint64 kZipMaxEntryCount = 65'535;
inline constexpr qint64 kZipMaxNameBytes = 65'535;
inline constexpr qint64 kZipMaxSizeOrOffset = 0xFFFF'FFFFLL;

// The image bytes that one DOCX import may place in the document, counting an image once per
// place it appears: a package could otherwise name one stored image over and over.
inline constexpr qint64 kDocxMaxPlacedImageBytes = kZipMaxTotalSize;

// Tab stops of one paragraph, as many as Word keeps: an RTF paragraph read keeps its first this
// many, and our RTF and DOCX give a paragraph no more.
inline constexpr qsizetype kWordProcessorMaxTabStops = 64;

// Elements of other programs' HTML nested deeper than this keep their text and lose their markup.
inline constexpr int kHtmlMaxNestingDepth = 64;

// The selectors of an HTML page's style elements that are read; the rest are passed over. Each
// element of the page is matched against the rules that name its tag, classes or id.
inline constexpr int kHtmlMaxStyleRules = 2'000;

// A picture an HTML paste names by a local file is read when the file is at most this large, and
// all of one paste's such pictures together at most the total.
inline constexpr qint64 kHtmlMaxLocalPictureBytes = 20'971'520;
inline constexpr qint64 kHtmlMaxLocalPicturesTotalBytes = 104'857'600;

// A document file (a container or a bare content.xml) larger than this is refused before reading.
inline constexpr qint64 kMaxDocumentFileSize = 314'572'800;

}
