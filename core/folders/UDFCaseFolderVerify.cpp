// SPDX-License-Identifier: LicenseRef-Proprietary
// Checking the signature of every document of a case folder.
#include "core/backends/UDFBackEnds.h"
#include "core/folders/UDFCaseFolderService.h"
#include "core/folders/UDFCaseFolderSupport.h"
#include "core/folders/UDFFolderOrder.h"
#include "core/format/UDFDocumentService.h"

namespace UDFCaseFolderService {
namespace {

// Audits the signatures of a case folder, turning each collected file into one item. Files are
// opened one by one; an opened document goes to the installed back end's signature check, and the
// report is copied into the item. A file that does not open still gets an item, so a run that is
// not stopped returns as many items as files.
void fillFromReport(UDFBatchVerifyItem &item, const UDFSignatureReport &report) {
  item.status = report.status;
  item.isIntegrityIntact = report.isIntegrityIntact();
  for (const UDFSignerInfo &signer : report.signers) {
    item.signerNames.append(signer.commonName);
  }
  item.detail = report.detailMessage;
  item.sha256 = report.contentXMLSHA256;
}

UDFBatchVerifyItem verifyFile(const QString &path, const UDFCaseFolderSupport::Collection &collection) {
  UDFBatchVerifyItem item;
  item.filePath = path;
  item.fileName = UDFCaseFolderSupport::fileName(path);
  item.relativePath = UDFCaseFolderSupport::relativePath(path, collection.folder);
  const auto document = UDFCaseFolderSupport::openDocument(collection, path);
  if (!document) {
    // Refused entries arrive here too, since openDocument fails for them. The path fields are
    // already set, and detail carries the reason; the signer names and hash stay as a new item has
    // them.
    item.status = UDFSignatureStatus::malformed;
    item.detail = describeError(document.error());
    return item;
  }
  fillFromReport(item, UDFBackEnds::installed().signatureCheck(*document));
  return item;
}

} // namespace

UDFResult<std::vector<UDFBatchVerifyItem>, UDFFolderAccessError> batchVerifyFolder(const QString &folder, bool recursive,
                                                                                   const UDFFolderProgress &progress,
                                                                                   const UDFFolderStopRequest &shouldStop) {
  const UDFFolderOrder order;
  auto collection = UDFCaseFolderSupport::collect(folder, recursive, order);
  if (!collection) {
    return collection.error();
  }
  const QStringList &files = collection->files;
  const int total = static_cast<int>(files.size());
  std::vector<UDFBatchVerifyItem> items;
  items.reserve(files.size());
  for (int i = 0; i < total; ++i) {
    if (progress) {
      progress(i + 1, total, UDFCaseFolderSupport::fileName(files[i]));
    }
    // Asked after the progress call, so a stop requested from within that callback takes effect
    // before this file is opened. The items gathered so far are returned as a success.
    if (shouldStop && shouldStop()) {
      break;
    }
    items.push_back(verifyFile(files[i], *collection));
  }
  return items;
}

}
