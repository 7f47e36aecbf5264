// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// What a signed file's mark in a list says of its signature, as a check of the file found it.
enum class UDFSignatureSeal {
  // Not checked yet: neither verified nor failed.
  unchecked,
  // The signature verifies over the file's content (its root trusted or not).
  intact,
  // The signature does not verify, is malformed, or the file could not be read to check it.
  broken,
  // The file holds no signature (any more).
  unsignedFile,
};
