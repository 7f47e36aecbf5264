// SPDX-License-Identifier: LicenseRef-Proprietary
// Editor commands.
#include "app/studio/UDFChosenImage.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"

#include <QFileInfo>

#include <qcoro/qcorofuture.h>

// Hands editor commands to the page's bridge and turns a picture chosen on disk into such a
// command. The insert runs as a coroutine: it asks for a file, checks that the same tab is still
// active, reads the bytes and passes the finished command to executeEditorCommand, which drops
// commands once the bridge is gone.
void UDFStudioViewModel::executeEditorCommand(const UDFEditorCommand &command) {
  if (QPointer<UDFEditorBridge> bridge = m_bridge.data(); bridge != nullptr) {
    bridge->execute(command);
  }
}

QCoro::Task<void> UDFStudioViewModel::presentInsertImagePanel() {
  const std::optional<QUuid> asking = m_activeTabID;
  if (activeTab() == nullptr) {
    co_return;
  }
  const UDFStudioPrompts::FilePanel panel = UDFChosenImage::panel(
      t(QStringLiteral("Insert Image into UDF Document"), QStringLiteral("UDF Belgesine Görsel Ekle")));
  QFuture<QStringList> answer = m_panels->askOpenFiles(panel);
  const QStringList chosen = co_await answer;
  // The picture was chosen for the tab shown when the panel opened; another page is on screen
  // now when that tab was closed or left meanwhile.
  if (m_activeTabID != asking || activeTab() == nullptr) {
    co_return;
  }
  const std::optional<QByteArray> bytes = UDFChosenImage::read(
      chosen, [this](const QString &why) { m_toast->showToast(why, true); }, language());
  if (!bytes) {
    co_return;
  }
  // The suffix alone decides the type, in any letter case: "stamp.PNG" gives image/png, while
  // "stamp.jpg" or a name without a suffix gives image/jpeg.
  const QString mime = QFileInfo(chosen.first()).suffix().toLower() == QStringLiteral("png") ? QStringLiteral("image/png")
                                                                                             : QStringLiteral("image/jpeg");
  auto command = UDFEditorCommand::insertImageFile(bytes.value(), mime, UDFEditorCommand::kDefaultImageWidthPt);
  if (command) {
    executeEditorCommand(command.value());
  } else {
    // A command that could not be built never reaches the page; the user gets the reason instead.
    m_toast->showToast(describe(command.error()), true);
  }
}
