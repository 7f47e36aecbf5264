// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFSystemErrorWording.h"

#include <QList>
#include <QPair>

#include <algorithm>
#include <cerrno>

namespace UDFSystemErrorWording {
namespace {

struct TurkishWording {
  // An errno value, used only to ask the system for its own wording, which is the text searched
  // for.
  int code;
  const char *turkish;
};

// The errors a user meets when reading, writing and choosing files.
constexpr TurkishWording kTurkish[] = {
    {ENOENT, "Böyle bir dosya ya da klasör yok"},
    {EACCES, "Erişim izni yok"},
    {EPERM, "İşleme izin verilmedi"},
    {EEXIST, "Dosya zaten var"},
    {ENOTDIR, "Bir klasör değil"},
    {EISDIR, "Bir klasör"},
    {ENOSPC, "Aygıtta boş yer kalmadı"},
    {EDQUOT, "Disk kotası aşıldı"},
    {EROFS, "Salt okunur dosya sistemi"},
    {EFBIG, "Dosya çok büyük"},
    {ENAMETOOLONG, "Dosya adı çok uzun"},
    {ELOOP, "Çok fazla sembolik bağlantı düzeyi"},
    {EIO, "Girdi/çıktı hatası"},
    {EBUSY, "Aygıt ya da kaynak meşgul"},
    {EMFILE, "Çok fazla açık dosya"},
    {ENOTEMPTY, "Klasör boş değil"},
    {EXDEV, "Aygıtlar arası bağlantı kurulamaz"},
};

// The C library's wording of each error, and ours, longest first, so that no wording is
// replaced inside a longer one.
QList<QPair<QString, QString>> wordings() {
  QList<QPair<QString, QString>> list;
  for (const TurkishWording &wording : kTurkish) {
    // Asked at run time because the wording depends on the process's locale; a fixed English key
    // would miss the others.
    list.append({qt_error_string(wording.code), QString::fromUtf8(wording.turkish)});
  }
  list.append({notARegularFile(), QStringLiteral("Normal bir dosya değil")});
  list.append({linkNotFollowed(), QStringLiteral("Sembolik bağlantı; izlenmedi")});
  // The order among equal lengths does not matter, as two different texts of one length cannot
  // contain each other.
  std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
  return list;
}

}

// The table takes its key from this same function, so a changed wording is still found by
// inTurkish.
QString notARegularFile() { return QStringLiteral("Not a regular file"); }

QString linkNotFollowed() { return QStringLiteral("Symbolic link, not followed"); }

QString inTurkish(const QString &text) {
  // Built once, on the first call; a locale changed later does not alter the keys.
  static const QList<QPair<QString, QString>> table = wordings();
  QString said = text;
  for (const auto &[system, turkish] : table) {
    // Replaces every occurrence and leaves the caller's prefix: with English wording, "Dosya
    // okunamadı: Is a directory" becomes "Dosya okunamadı: Bir klasör". Text matching no entry
    // comes back unchanged.
    said.replace(system, turkish);
  }
  return said;
}

}
