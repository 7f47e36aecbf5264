// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QtGlobal>

// An element of content.xml that the reader passes over (a data-bound form's <data> block, a
// <webID>, a <tabLength>, anything unknown), kept as the file wrote it so that a save gives
// it back where it stood.
struct UDFPreservedElement {
  // The element from its "<" to the end of its end tag, exactly as the file spelt it; in a file
  // that declares a document type, written anew as the reader read it (entities expanded).
  QString xml;
  // How many of the children its parent's reader does read stood before it (see the field
  // that holds it for what they are).
  qsizetype position = 0;

  bool operator==(const UDFPreservedElement &other) const;
};
