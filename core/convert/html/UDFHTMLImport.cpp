// SPDX-License-Identifier: LicenseRef-Proprietary
// The format table's HTML reader, in the library on Qt Gui (velkudf_convert_gui).
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/html/UDFHTMLStyledTextReader.h"

namespace UDFDocumentConverter {

UDFResult<UDFStyledText, UDFConversionError> readHTML(const QByteArray &html) { return UDFHTMLStyledTextReader::read(html); }

}
