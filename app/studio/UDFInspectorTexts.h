// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSignatureStatus.h"
#include "kit/Localization/VelkLanguage.h"

#include <QDateTime>
#include <QString>

#include <vector>

struct UDFBlock;
struct UDFDocument;
struct UDFSignatureReport;

// The texts the inspector sidebar shows, in the interface language where they have one.
namespace UDFInspectorTexts {

// How many user-perceived characters of content.xml the sidebar shows.
inline constexpr int kShownXMLGraphemes = 12000;

// A header's or footer's blocks as one line of a text field: their plain texts joined with
// one blank (a page break reads as its marker).
QString zoneDraft(const std::vector<UDFBlock> &blocks);

// "70.9 pt (2.5 cm)": always with a point, whatever the locale.
QString marginText(double points);

// The document's content.xml as read, or as the serializer writes it when none was read, cut
// after kShownXMLGraphemes user-perceived characters without a mark.
QString shownXML(const UDFDocument &document);
// The first `count` user-perceived characters of `text` (a letter with its combining marks,
// an emoji sequence, a CR LF pair are one each).
QString firstGraphemes(const QString &text, int count);

// A file size the way a file manager writes it: "842 bytes", "12 KB", "1.4 MB".
QString byteCount(qint64 bytes, VelkLanguage language);

// Date and time of a signature ("14 Dec 2026 17:05"), and a date alone ("14.12.2026" in
// Turkish), in the interface language's conventions and the local time zone.
QString formatDate(const QDateTime &date, VelkLanguage language);
QString formatShortDate(const QDateTime &date, VelkLanguage language);

// How the sidebar presents a signature check's outcome.
enum class StatusTone { muted, success, danger, warning };
QString signatureStatusTitle(UDFSignatureStatus status, VelkLanguage language);
QString signatureStatusSymbol(UDFSignatureStatus status);
StatusTone signatureStatusTone(UDFSignatureStatus status);
// What the check found, under its title: the report's own words in Turkish, and in the other
// languages their English for the verdicts the check states in fixed words. A malformed
// signature's reason is shown as the reader gave it, like the system's other reasons.
QString signatureDetail(const UDFSignatureReport &report, VelkLanguage language);

}
