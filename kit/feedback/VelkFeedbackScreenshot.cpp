// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackScreenshot.h"

#include "kit/foundation/VelkByteFormatter.h"

// Formats the image's raw byte count through the shared byte formatter.
QString VelkFeedbackScreenshot::formattedSize() const { return VelkByteFormatter::format(data.size()); }
