// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPrompts.h"
#include "kit/Localization/VelkLanguage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A picture the user picks for the page: inserted at the caret or laid behind the text.
namespace UDFChosenImage {

// An open panel for one PNG or JPEG picture.
UDFStudioPrompts::FilePanel panel(const QString &title);

// The first chosen picture's bytes; nothing when the panel was cancelled or the file cannot be
// read. A picture over the page's image limit is refused with a message rather than dropped
// without a word.
std::optional<QByteArray> read(const QStringList &chosen, const std::function<void(const QString &)> &refuse,
                               VelkLanguage language);

}
