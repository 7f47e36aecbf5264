// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

// Large buffers that are filled right after they are allocated (a whole content.xml inflated,
// decoded or parsed into arrays) take their memory a page at a time, one fault for every 4 KiB;
// on some machines, virtual ones above all, those faults cost more than the work that fills
// the buffer.
namespace UDFLargePages {

// Asks the kernel to back the whole 2 MiB pages inside [data, data + bytes) with huge pages
// when they are first written: one fault for 2 MiB instead of 512. Only advice: it does nothing
// for a smaller range, where transparent huge pages are off, or where they are used anyway.
void advise(void *data, qsizetype bytes);

} // namespace UDFLargePages
