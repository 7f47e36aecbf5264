// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QDateTime>

// The library's documents that are not petitions: the expert report, the formal notice, the
// mediation application and the delegation certificate. Each prints the day of `now`.
namespace UDFNoticeTemplates {

UDFDocument makeBilirkisiRaporu(const QDateTime &now);
UDFDocument makeIhtarname(const QDateTime &now);
UDFDocument makeArabuluculukBasvuru(const QDateTime &now);
UDFDocument makeYetkiBelgesi(const QDateTime &now);

}
