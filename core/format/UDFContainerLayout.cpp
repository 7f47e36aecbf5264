// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFContainerLayout.h"

#include "core/container/UDFZipStreamWriter.h"

#include <algorithm>
#include <utility>

namespace UDFContainerLayout {

namespace {

// Rebuilds a container around a given content.xml. `write` walks the document's carried entries in
// their stored order, puts the content in before the first entry that stood after it, and decides
// for a signature entry whether it is replaced, kept or left out. `Assembly` passes each entry to
// the ZIP writer and records its summary beside it, so `finish` returns the archive together with
// a listing of what was put in.
const QString kContentName = QStringLiteral("content.xml");
const QString kSignatureName = QStringLiteral("sign.sgn");

bool isSignature(const UDFCarriedEntry &entry) { return entry.isSignature(); }

// Writes the entries one by one and lists them as an open of the result would.
class Assembly {
public:
  void addContent(QByteArrayView data) {
    m_writer.addEntry(kContentName, data);
    // The writer's `lastEntry` values describe the entry just added, so they are read before
    // another one goes in.
    m_content = UDFArchiveEntrySummary::make(kContentName, m_writer.lastEntryStoredSize(), data.size(), m_writer.lastEntryCRC());
  }
  void carry(const UDFCarriedEntry &entry, bool beforeContent) {
    m_writer.addEntry(entry.name, entry.data);
    m_carried.push_back(
        UDFCarriedEntry{entry.name, entry.data, beforeContent, m_writer.lastEntryStoredSize(), m_writer.lastEntryCRC()});
  }

  UDFResult<UDFWrittenContainer, UDFZipError> finish() {
    auto archive = m_writer.finish();
    if (!archive) {
      return archive.error();
    }
    // The members are moved out, so an `Assembly` is finished once and then dropped.
    return UDFWrittenContainer{std::move(archive).value(), std::move(m_content), std::move(m_carried)};
  }

private:
  UDFZipStreamWriter m_writer;
  UDFArchiveEntrySummary m_content;
  std::vector<UDFCarriedEntry> m_carried;
};

}

bool isSignatureName(const QString &lowerName) { return UDFCarriedEntry::isSignatureName(lowerName); }

bool isContentName(const QString &lowerName) {
  // The slash keeps other names out: "a/content.xml" matches, "mycontent.xml" does not.
  return lowerName == kContentName || lowerName.endsWith(QLatin1String("/content.xml"));
}

bool keepsSignatures(const UDFDocument &document, QByteArrayView contentXML) {
  return document.signatureData().has_value() && document.rawContentXMLData.has_value() &&
         QByteArrayView(*document.rawContentXMLData) == contentXML;
}

UDFResult<UDFWrittenContainer, UDFZipError> write(const UDFDocument &document, QByteArrayView contentXML,
                                                  const std::optional<QByteArray> &newSignature) {
  const bool oldSignaturesStay = !newSignature && keepsSignatures(document, contentXML);
  const bool signatureHasAPlace = std::any_of(document.carriedEntries.begin(), document.carriedEntries.end(), isSignature);
  Assembly assembly;
  bool contentWritten = false;
  const auto writeNewSignature = [&] {
    assembly.carry(UDFCarriedEntry{.name = kSignatureName, .data = *newSignature}, !contentWritten);
  };
  const auto writeContent = [&] {
    assembly.addContent(contentXML);
    contentWritten = true;
    if (newSignature && !signatureHasAPlace) {
      writeNewSignature();
    }
  };
  bool signatureWritten = false;
  for (const UDFCarriedEntry &entry : document.carriedEntries) {
    // With a, b carried and only b after the content, a is written first and b triggers the
    // content.
    if (!entry.beforeContent && !contentWritten) {
      writeContent();
    }
    if (!isSignature(entry)) {
      // The position flag is taken anew from this write, not copied from the entry.
      assembly.carry(entry, !contentWritten);
    } else if (newSignature && !std::exchange(signatureWritten, true)) {
      writeNewSignature();
    } else if (oldSignaturesStay) {
      assembly.carry(entry, !contentWritten);
    }
  }
  // Reached when no carried entry stood after the content, or none exists.
  if (!contentWritten) {
    writeContent();
  }
  return assembly.finish();
}

}
