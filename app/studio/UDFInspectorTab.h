// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The section the inspector sidebar shows.
enum class UDFInspectorTab { signature, pageSetup, xmlAndStats };

namespace UDFInspectorTabs {

const std::array<UDFInspectorTab, 3> &allCases();
QString rawValue(UDFInspectorTab tab);
// Exactly one of the raw values, letter case included; nothing otherwise.
std::optional<UDFInspectorTab> fromRawValue(QStringView raw);

}
