// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioDesktop.h"

#include "app/studio/UDFStudioToast.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/foundation/VelkDesktopLaunch.h"
#include "kit/foundation/VelkFileManagerReveal.h"

#include <QFileInfo>
#include <QPointer>

#include <utility>

// Passes paths and web addresses to two replaceable functions, preset here to the desktop's own,
// and turns their no-answer callback into an error toast in the language current at that moment.
UDFStudioDesktop::UDFStudioDesktop(UDFStudioToast &toast, std::function<VelkLanguage()> language, QObject *parent)
    : QObject(parent), m_toast(toast), m_language(std::move(language)), m_fileRevealer(VelkFileManagerReveal::reveal),
      m_urlOpener(VelkDesktopLaunch::openUrl) {}

void UDFStudioDesktop::revealInFileManager(const QString &path) {
  // An empty path or an unset revealer ends the call without a toast.
  if (path.isEmpty() || !m_fileRevealer) {
    return;
  }
  // The callback may run after this object is gone; the QPointer is then null and the toast is
  // skipped.
  QPointer<UDFStudioDesktop> self(this);
  const QString name = QFileInfo(path).fileName();
  m_fileRevealer(path, [self, name] {
    if (self != nullptr) {
      self->m_toast.showToast(
          velkText(QStringLiteral("Could not show “") + name + QStringLiteral("”: no file manager answered."),
                   QStringLiteral("“") + name + QStringLiteral("” gösterilemedi: yanıt veren bir dosya yöneticisi yok."),
                   self->m_language()),
          true);
    }
  });
}

void UDFStudioDesktop::openInBrowser(const QUrl &url) {
  if (!url.isValid() || !m_urlOpener) {
    return;
  }
  QPointer<UDFStudioDesktop> self(this);
  // Only the text for the toast loses its query: an address ending in "?id=7" is shown without
  // that part, while the opener still gets the whole URL.
  const QString address = url.toString(QUrl::RemoveQuery);
  m_urlOpener(url, [self, address] {
    if (self != nullptr) {
      self->m_toast.showToast(velkText(QStringLiteral("Could not open ") + address + QStringLiteral(": no web browser answered."),
                                       address + QStringLiteral(" açılamadı: yanıt veren bir web tarayıcısı yok."),
                                       self->m_language()),
                              true);
    }
  });
}
