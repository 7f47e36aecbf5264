// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFSheetState.h"

#include <utility>

// Keeps the presentation for the life of the object and hands the initial folder out once, leaving
// an empty string behind.
UDFSheetState::UDFSheetState(UDFStudioPresentation presentation, QString initialFolder, QObject *parent)
    : QObject(parent), m_presentation(presentation), m_initialFolder(std::move(initialFolder)) {}

QString UDFSheetState::takeInitialFolder() { return std::exchange(m_initialFolder, QString()); }
