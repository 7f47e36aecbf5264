// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFChosenImage.h"

#include "app/editor/UDFEditorCommand.h"
#include "base/UDFFileAccess.h"
#include "kit/Localization/VelkLocalizationStore.h"

#include <QFileInfo>

namespace {

constexpr qint64 kMaxPanelImageBytes = UDFEditorCommand::kMaxImageBytes;
const QString imageFilter = QStringLiteral("PNG / JPEG (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)");

}

namespace UDFChosenImage {

UDFStudioPrompts::FilePanel panel(const QString &title) {
  UDFStudioPrompts::FilePanel panel;
  panel.title = title;
  panel.nameFilters = {imageFilter};
  return panel;
}

std::optional<QByteArray> read(const QStringList &chosen, const std::function<void(const QString &)> &refuse,
                               VelkLanguage language) {
  if (chosen.isEmpty()) {
    return std::nullopt;
  }
  if (QFileInfo(chosen.first()).size() > kMaxPanelImageBytes) {
    refuse(velkText(QStringLiteral("The image is larger than 25 MB and was not added."),
                    QStringLiteral("Görsel 25 MB'tan büyük olduğu için eklenmedi."), language));
    return std::nullopt;
  }
  const auto bytes = UDFFileAccess::readAll(chosen.first(), kMaxPanelImageBytes);
  if (!bytes) {
    return std::nullopt;
  }
  return bytes.value();
}

}
