// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>

// The relationships of word/document.xml and where their targets lie in the package.
namespace UDFDocxRelationships {

// Each relationship's `Id` mapped to its `Target` (a later one with the same id wins).
// External targets are left out. A malformed part gives what was read before the fault,
// and a part with a document type declaration gives nothing from there on: no entity is
// ever expanded.
QHash<QString, QString> parse(QByteArrayView part);

// The archive entry name, lower-cased, that a target of word/document.xml names by the
// package rules: relative to "word/" ("media/x", "../word/media/x", "./media/x"), or from
// the package root when it starts with "/"; percent escapes decoded. Nothing when the
// target climbs out of the package.
std::optional<QString> resolveTarget(const QString &target);

}
