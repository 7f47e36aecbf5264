// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QByteArray>
#include <QString>

// The small HTML answers the browser sign-in gives the browser, each a whole HTTP answer.
namespace VelkLoopbackPages {

enum class Page { success, redeemFailure, invalidRequest, connectionDeclined, verificationFailed, missingCode };

// `detail` is the message of the "Connection declined" page (the portal's own words).
QByteArray page(Page page, VelkLanguage language, const QString &detail = {});
QByteArray noContent();

} // namespace VelkLoopbackPages
