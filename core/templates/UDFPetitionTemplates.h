// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QDateTime>

// The petitions of the template library: to a court, an enforcement office and a public
// prosecutor. Each prints the day of `now` at the end of its request paragraph.
namespace UDFPetitionTemplates {

UDFDocument makeDavaDilekcesi(const QDateTime &now);
UDFDocument makeCevapDilekcesi(const QDateTime &now);
UDFDocument makeIcraItirazDilekcesi(const QDateTime &now);
UDFDocument makeIstinafDilekcesi(const QDateTime &now);
UDFDocument makeSucDuyurusu(const QDateTime &now);

}
