// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentService.h"

#include "base/UDFFileAccess.h"
#include "core/container/UDFZipArchive.h"
#include "core/container/limits.h"
#include "core/format/UDFContainerLayout.h"
#include "core/format/UDFJavaProperties.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace UDFDocumentService {

namespace {

// Opens UDF files into documents and writes documents back. `openData` picks the ZIP or the bare
// XML path by the bytes; both parse the content and keep its exact bytes in the document, and the
// ZIP path also keeps every other entry in file order. Saves to a file lay the container out from
// those kept parts and write it atomically, except that `saveUnchanged` copies the source file
// when it still matches. The input document is never modified: a save returns the document to go
// on with.
const QString kContentName = QStringLiteral("content.xml");
const QString kBareContentSummaryName = QStringLiteral("content.xml (Ham XML)");

using UDFContainerLayout::isContentName;
using UDFContainerLayout::isSignatureName;

// The entry that holds the document: an exact content.xml first, else one in a folder.
const UDFZipEntry *findContentEntry(const QList<UDFZipEntry> &entries, const QList<QString> &lowerNames) {
  // `lowerNames[i]` must belong to `entries[i]`, as `lowerNamesOf` delivers it. Two passes are
  // needed because "a/content.xml" may be listed before the top-level one and would win a single
  // pass.
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (lowerNames[i] == kContentName) {
      return &entries[i];
    }
  }
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (isContentName(lowerNames[i])) {
      return &entries[i];
    }
  }
  return nullptr;
}

// Every entry except the top-level content.xml and the signatures, by lower-cased name, for
// images the document refers to by entry name. Later entries replace earlier ones.
QMap<QString, QByteArray> attachmentsOf(const QList<UDFZipEntry> &entries, const QList<QString> &lowerNames) {
  QMap<QString, QByteArray> attachments;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (lowerNames[i] != kContentName && !isSignatureName(lowerNames[i])) {
      attachments.insert(lowerNames[i], entries[i].data());
    }
  }
  return attachments;
}

// What an archive without a content.xml holds instead, as its parts show it: the Office
// packages name their kind by a content-types entry and one folder of parts.
QString archiveKind(const QList<QString> &lowerNames) {
  if (!lowerNames.contains(QStringLiteral("[content_types].xml"))) {
    // An empty string means the kind is unknown.
    return {};
  }
  static const std::pair<QLatin1StringView, const char16_t *> kinds[] = {
      {QLatin1StringView("word/"), u"Word belgesi (.docx)"},
      {QLatin1StringView("xl/"), u"Excel çalışma kitabı (.xlsx)"},
      {QLatin1StringView("ppt/"), u"PowerPoint sunusu (.pptx)"},
  };
  for (const auto &kind : kinds) {
    const QLatin1StringView folder = kind.first;
    if (std::any_of(lowerNames.begin(), lowerNames.end(), [folder](const QString &name) { return name.startsWith(folder); })) {
      return QString::fromUtf16(kind.second);
    }
  }
  // The content-types entry is there but none of the known folders is, so only the general name
  // can be given.
  return QStringLiteral("Office belgesi");
}

QList<QString> lowerNamesOf(const QList<UDFZipEntry> &entries) {
  QList<QString> lowerNames;
  lowerNames.reserve(entries.size());
  for (const UDFZipEntry &entry : entries) {
    lowerNames.append(entry.name().toLower());
  }
  return lowerNames;
}

// Whether the container `bytes` holds what `document` was read from: the same content.xml bytes
// and the same other entries, in the same order, under the same names.
bool containerHolds(const QByteArray &bytes, const UDFDocument &document) {
  // Any doubt here, such as data that cannot be read or an ambiguous name, answers false, and
  // `saveUnchanged` then builds the container from the document instead.
  if (!UDFZipArchive::isZIPData(bytes)) {
    return false;
  }
  const auto read = UDFZipArchive::readEntries(bytes);
  if (!read || ambiguousEntryName(*read)) {
    return false;
  }
  const QList<UDFZipEntry> &entries = *read;
  const UDFZipEntry *content = findContentEntry(entries, lowerNamesOf(entries));
  // The document must have its raw bytes, as they are dereferenced without a check;
  // `saveUnchanged` tests for them before it calls.
  if (content == nullptr || content->data() != *document.rawContentXMLData) {
    return false;
  }
  auto carried = document.carriedEntries.cbegin();
  for (const UDFZipEntry &entry : entries) {
    // `content` points into this same list, so comparing addresses finds the chosen entry itself,
    // even if another has a similar name.
    if (&entry == content) {
      continue;
    }
    // Both lists advance in step. The end test comes first, so an entry too many in the file is
    // not compared with a carried entry that does not exist.
    if (carried == document.carriedEntries.cend() || carried->name != entry.name() || carried->data != entry.data()) {
      return false;
    }
    ++carried;
  }
  // Carried entries left over mean the file lacks them: a, b in the file against a, b, c in the
  // document is no match.
  return carried == document.carriedEntries.cend();
}

// Writes `document`'s container with `contentXML` as its content.xml at `path`; the document as
// the file now holds it, but for the content.xml's text, which the caller sets.
UDFResult<UDFDocument, UDFDocumentSaveError> writeContainer(const UDFDocument &document, const QString &path,
                                                            const QByteArray &contentXML) {
  auto written = UDFContainerLayout::write(document, contentXML);
  if (!written) {
    return UDFDocumentSaveError(written.error());
  }
  // The archive is complete in memory before the file is touched, so a layout error leaves the
  // file at `path` as it was.
  if (const auto failure = UDFFileAccess::writeAtomically(path, written->archive)) {
    return UDFDocumentSaveError(UDFDocumentServiceError::fileWriteFailed(*failure));
  }
  UDFDocument saved = document;
  saved.rawContentXMLData = contentXML;
  // The result is a ZIP container now, even if the document came from bare XML.
  saved.wasRawXMLFallback = false;
  // The entries carried on are those the file written holds: a signature it no longer holds
  // leaves the document with them.
  saved.contentEntry = std::move(written->contentEntry);
  saved.carriedEntries = std::move(written->carriedEntries);
  return saved;
}

UDFArchiveEntrySummary summaryOf(const QString &name, qint64 compressedSize, const QByteArray &data) {
  return UDFArchiveEntrySummary::make(name, compressedSize, data.size(), UDFZipArchive::computeCRC32(data));
}

UDFResult<UDFDocument, UDFDocumentOpenError> openContainer(const QByteArray &bytes) {
  auto read = UDFZipArchive::readEntries(bytes);
  if (!read) {
    return UDFDocumentOpenError(read.error());
  }
  const QList<UDFZipEntry> &entries = *read;
  if (entries.isEmpty()) {
    return UDFDocumentOpenError(UDFDocumentServiceError::missingContentXML());
  }
  // Checked before the content entry is chosen, because with two entries of the same name the
  // choice would depend on their order.
  if (const auto duplicate = ambiguousEntryName(entries)) {
    return UDFDocumentOpenError(
        UDFZipError::invalidArchive(QStringLiteral("Aynı adı taşıyan birden çok girdi var: ") + *duplicate));
  }
  const QList<QString> lowerNames = lowerNamesOf(entries);
  const UDFZipEntry *content = findContentEntry(entries, lowerNames);
  if (!content) {
    return UDFDocumentOpenError(UDFDocumentServiceError::notUDFArchive(archiveKind(lowerNames)));
  }

  // The parser gets the other entries along with the content, since pictures may be referred to by
  // entry name.
  auto parsed = UDFXMLParser::parse(content->data(), attachmentsOf(entries, lowerNames));
  if (!parsed) {
    return UDFDocumentOpenError(parsed.error());
  }
  UDFDocument document = std::move(*parsed);

  document.carriedEntries.clear();
  document.carriedEntries.reserve(static_cast<size_t>(entries.size()));
  // Marks the point where the content stood. For a.png, content.xml, sign.sgn the picture gets
  // `beforeContent` true and the signature false, and a save restores that order from it.
  bool contentSeen = false;
  for (const UDFZipEntry &entry : entries) {
    if (&entry == content) {
      document.contentEntry = UDFArchiveEntrySummary::make(entry.name(), entry.compressedSize(), entry.uncompressedSize(),
                                                           entry.crc32());
      contentSeen = true;
    } else {
      document.carriedEntries.push_back(
          UDFCarriedEntry{entry.name(), entry.data(), !contentSeen, entry.compressedSize(), entry.crc32()});
    }
  }
  // The bytes are kept exactly as read, not serialised again: `keepsSignatures` compares them byte
  // for byte.
  document.rawContentXMLData = content->data();
  document.wasRawXMLFallback = false;
  return document;
}

UDFResult<UDFDocument, UDFDocumentOpenError> openBareXML(const QByteArray &bytes) {
  auto parsed = UDFXMLParser::parse(bytes, {});
  if (!parsed) {
    return UDFDocumentOpenError(parsed.error());
  }
  UDFDocument document = std::move(*parsed);
  document.rawContentXMLData = bytes;
  // Bare XML is not compressed, so its length serves as both sizes, and the checksum is computed
  // here because no archive supplies one.
  document.contentEntry = summaryOf(kBareContentSummaryName, bytes.size(), bytes);
  document.wasRawXMLFallback = true;
  return document;
}

}

QMap<QString, QString> documentProperties(const UDFDocument &document) {
  const auto &entries = document.carriedEntries;
  const auto properties = std::find_if(entries.begin(), entries.end(),
                                       [](const UDFCarriedEntry &entry) { return entry.holdsDocumentProperties(); });
  // Only the first entry that holds properties is read; without one the result is an empty map.
  return properties == entries.end() ? QMap<QString, QString>() : parsePropertyEntry(properties->data);
}

QMap<QString, QString> parsePropertyEntry(const QByteArray &data) {
  // The forms are tried in order: plain properties text, the XML form of Java properties, then the
  // loose key and value reading, which takes whatever is left.
  if (UDFJavaProperties::looksLikeProperties(data)) {
    return UDFJavaProperties::read(data);
  }
  return UDFJavaProperties::isXMLForm(data) ? UDFJavaProperties::readXML(data) : parseSimpleKeyValueXML(data);
}

std::optional<QString> ambiguousEntryName(const QList<UDFZipEntry> &entries) {
  QSet<QString> seen;
  for (const UDFZipEntry &entry : entries) {
    const QString lower = entry.name().toLower();
    // Other names may repeat without being reported; a duplicate matters only for the content and
    // the signatures. "Content.xml" and "content.xml" clash, while "content.xml" and
    // "a/content.xml" are two different names.
    if (!isContentName(lower) && !isSignatureName(lower)) {
      continue;
    }
    if (seen.contains(lower)) {
      return entry.name();
    }
    seen.insert(lower);
  }
  return std::nullopt;
}

// Accepts two shapes in one document: an element with a key or name attribute beside a value
// attribute, and an element whose text is the value under its tag name. A later pair replaces an
// earlier one with the same key.
QMap<QString, QString> parseSimpleKeyValueXML(const QByteArray &data) {
  QMap<QString, QString> map;
  std::optional<QString> currentKey;
  QString currentValue;
  QXmlStreamReader reader(data);
  // Without namespace processing an undeclared prefix is no error, and a tag keeps its prefix as
  // part of the key.
  reader.setNamespaceProcessing(false);
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement: {
      const QXmlStreamAttributes attributes = reader.attributes();
      if (!attributes.isEmpty()) {
        const QString keyAttribute = attributes.hasAttribute(QStringLiteral("key")) ? QStringLiteral("key")
                                                                                    : QStringLiteral("name");
        if (attributes.hasAttribute(keyAttribute) && attributes.hasAttribute(QStringLiteral("value"))) {
          map.insert(attributes.value(keyAttribute).toString(), attributes.value(QStringLiteral("value")).toString());
          break;
        }
      }
      // A nested element takes over from its parent, so wrappers give no pair: in
      // <root><title>Dava</title></root> the key becomes title, and at the end of root no key is
      // left.
      currentKey = reader.qualifiedName().toString();
      currentValue.clear();
      break;
    }
    case QXmlStreamReader::Characters:
      // Appended, because the reader may deliver one element's text in several pieces, for
      // instance around a CDATA section.
      currentValue += reader.text();
      break;
    case QXmlStreamReader::EndElement:
      if (currentKey) {
        const QString value = currentValue.trimmed();
        if (!value.isEmpty()) {
          map.insert(*currentKey, value);
        }
      }
      currentKey.reset();
      currentValue.clear();
      break;
    default:
      break;
    }
  }
  // Malformed XML ends the loop as well, since `atEnd` turns true on an error; the pairs read up
  // to there are returned.
  return map;
}

UDFResult<UDFDocument, UDFDocumentOpenError> openFile(const QString &path) {
  auto bytes = UDFFileAccess::readAll(path, UDFLimits::kMaxDocumentFileSize);
  if (!bytes) {
    return UDFDocumentOpenError(UDFDocumentServiceError::fileReadFailed(bytes.error()));
  }
  return openData(*bytes);
}

UDFResult<UDFDocument, UDFDocumentOpenError> openData(const QByteArray &bytes) {
  // Tested first, so an empty file gets its own message instead of an XML parse error.
  if (bytes.isEmpty()) {
    return UDFDocumentOpenError(UDFDocumentServiceError::emptyFile());
  }
  return UDFZipArchive::isZIPData(bytes) ? openContainer(bytes) : openBareXML(bytes);
}

UDFResult<UDFDocument, UDFDocumentSaveError> save(const UDFDocument &document, const QString &path) {
  return save(document, path, UDFXMLSerializer::serialize(document));
}

UDFResult<UDFDocument, UDFDocumentSaveError> save(const UDFDocument &document, const QString &path, const QString &contentXML) {
  auto saved = writeContainer(document, path, contentXML.toUtf8());
  if (saved) {
    // Text and stored bytes come from the same string, so they agree in the returned document.
    saved->rawContentXML = contentXML;
    // The file written holds no text beyond what the elements cover.
    saved->uncoveredText.clear();
  }
  return saved;
}

UDFResult<UDFDocument, UDFDocumentSaveError> saveUnchanged(const UDFDocument &document, const QString &sourcePath,
                                                           const QString &path) {
  if (!document.rawContentXMLData) {
    // Without stored bytes there is nothing to repeat, so the content is serialised as in an
    // ordinary save.
    return save(document, path);
  }
  // A file that cannot be read any more (moved, removed) leaves the bytes the document holds.
  const auto source = UDFFileAccess::readAll(sourcePath, UDFLimits::kMaxDocumentFileSize);
  if (source && containerHolds(*source, document)) {
    // The source's own bytes are written, so the copy is identical down to its compression, and
    // the document needs no update.
    if (const auto failure = UDFFileAccess::writeAtomically(path, *source)) {
      return UDFDocumentSaveError(UDFDocumentServiceError::fileWriteFailed(*failure));
    }
    return document;
  }
  // Passing the stored bytes back as the content makes `keepsSignatures` true for a signed
  // document, so its signature entries are carried over.
  return writeContainer(document, path, *document.rawContentXMLData);
}

// Builds the same container as `save` but in memory, without a file and without an updated
// document.
UDFResult<QByteArray, UDFZipError> containerData(const UDFDocument &document, const QString &contentXML) {
  auto written = UDFContainerLayout::write(document, contentXML.toUtf8());
  if (!written) {
    return written.error();
  }
  return std::move(written->archive);
}

}
