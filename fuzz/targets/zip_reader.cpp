// SPDX-License-Identifier: LicenseRef-Proprietary
// The ZIP reader on arbitrary bytes. Whatever it accepts must survive our own writer: the
// rewritten archive reads back to the same names and bytes.
#include "core/container/UDFZipArchive.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = FuzzSupport::bytes(data, size);
  UDFZipArchive::isZIPData(input);
  const auto entries = UDFZipArchive::readEntries(input);
  if (!entries) {
    entries.error().describe();
    return 0;
  }
  QList<UDFZipArchive::NewEntry> copies;
  for (const UDFZipEntry &entry : *entries) {
    copies.append({entry.name(), entry.data()});
  }
  const auto rewritten = UDFZipArchive::createArchive(copies);
  if (!rewritten) {
    return 0;
  }
  const auto reread = UDFZipArchive::readEntries(*rewritten);
  if (!reread || reread->size() != entries->size()) {
    FuzzSupport::fail("an archive we wrote does not read back");
  }
  for (qsizetype i = 0; i < entries->size(); ++i) {
    if (reread->at(i).name() != entries->at(i).name() || reread->at(i).data() != entries->at(i).data()) {
      FuzzSupport::fail("an entry changed through our writer");
    }
  }
  return 0;
}
