// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/identity/VelkAppIdentity.h"

#include "kit/identity/VelkAlphanumerics.h"

#include <QHashFunctions>

#include <utility>

namespace {

// Turns free-form application names into fixed identities, and identities into product ids. A name
// is normalized, compared with the aliases and then with this table; current() sends the names of
// the running program down the same path, one after another. The number of a Case is its index in
// the table, so the table must keep the exact order and length of the enum. The strings are built
// once, on first use, and handed out by reference.
const std::array<QString, VelkAppIdentity::count> &rawValues() {
  static const std::array<QString, VelkAppIdentity::count> values{
      QStringLiteral("velknotes"),      QStringLiteral("velkcalendar"),  QStringLiteral("velksheets"),
      QStringLiteral("velkslides"),     QStringLiteral("velkmail"),      QStringLiteral("velktasks"),
      QStringLiteral("velkpdf"),        QStringLiteral("velkscan"),      QStringLiteral("velkwriter"),
      QStringLiteral("velkfinance"),    QStringLiteral("velkinvoice"),   QStringLiteral("velkcontacts"),
      QStringLiteral("velkfocus"),      QStringLiteral("velkboard"),     QStringLiteral("velkmindmap"),
      QStringLiteral("velkdiagram"),    QStringLiteral("velkforms"),     QStringLiteral("velkbudget"),
      QStringLiteral("velkresume"),     QStringLiteral("velkjournal"),   QStringLiteral("velkclips"),
      QStringLiteral("velkdictionary"), QStringLiteral("velktranslate"), QStringLiteral("velkcompare"),
      QStringLiteral("velkocr"),        QStringLiteral("velksign"),      QStringLiteral("velkarchive"),
      QStringLiteral("velkmarkdown"),   QStringLiteral("velkudf"),       QStringLiteral("velkreader"),
      QStringLiteral("velkplanner"),    QStringLiteral("velkphotos"),    QStringLiteral("velkmusic"),
      QStringLiteral("velkvideo"),      QStringLiteral("velkpodcast"),   QStringLiteral("velkrecorder"),
      QStringLiteral("velkcamera"),     QStringLiteral("velkpaint"),     QStringLiteral("velkicons"),
      QStringLiteral("velkcolors"),     QStringLiteral("velkfonts"),     QStringLiteral("velkgifmaker"),
      QStringLiteral("velkframes"),     QStringLiteral("velkradio"),     QStringLiteral("velkstudio"),
      QStringLiteral("velkslideshow"),  QStringLiteral("velkmovies"),    QStringLiteral("velksubtitles"),
      QStringLiteral("velkvoice"),      QStringLiteral("velkvpn"),       QStringLiteral("velkfirewall"),
      QStringLiteral("velkmonitor"),    QStringLiteral("velkcleaner"),   QStringLiteral("velkbackup"),
      QStringLiteral("velksync"),       QStringLiteral("velkdisk"),      QStringLiteral("velkterminal"),
      QStringLiteral("velkssh"),        QStringLiteral("velkftp"),       QStringLiteral("velkdns"),
      QStringLiteral("velkping"),       QStringLiteral("velkwifi"),      QStringLiteral("velkbattery"),
      QStringLiteral("velkclipboard"),  QStringLiteral("velkkeys"),      QStringLiteral("velkvault"),
      QStringLiteral("velkshield"),     QStringLiteral("velkguard"),     QStringLiteral("velkupdater"),
      QStringLiteral("velklauncher"),   QStringLiteral("velkwindows"),   QStringLiteral("velkspeed"),
      QStringLiteral("velkserver"),     QStringLiteral("velkproxy"),     QStringLiteral("velkmemory"),
      QStringLiteral("velkhosts"),      QStringLiteral("velkports"),     QStringLiteral("velklogs"),
      QStringLiteral("velkcloud"),      QStringLiteral("velkremote"),    QStringLiteral("velkscreens"),
      QStringLiteral("velkprivacy"),
  };
  return values;
}

// The normalized text must already have the form that normalized() returns, because resolve()
// compares it as it stands; an entry with a capital or a space would never match.
struct Alias {
  QStringView normalized;
  VelkAppIdentity::Case target;
};

// Older or shorter names that users and scripts still pass. None equals a product id.
constexpr std::array<Alias, 5> aliases{{
    {u"velkpasswords", VelkAppIdentity::velkKeys},
    {u"velkpass", VelkAppIdentity::velkKeys},
    {u"velksafe", VelkAppIdentity::velkVault},
    {u"velkspreadsheet", VelkAppIdentity::velkSheets},
    {u"velktodo", VelkAppIdentity::velkTasks},
}};

}

// Initialised from a constant through a constexpr constructor, so it is ready before dynamic
// initialisation in other files. It equals velkVault and gives the id "velkvault".
const VelkAppIdentity VelkAppIdentity::velkSafe = VelkAppIdentity::velkVault;

// The index is not checked: m_case must be below count, which holds for every named Case.
const QString &VelkAppIdentity::rawValue() const { return rawValues()[m_case]; }

// Decided by position alone: 0 to 30 is productivity, 31 to 48 media, and the rest system and
// network. velkPhotos is 31, so it fails the first test and passes the second, 31 < 49. A new case
// must go inside its run, with that run's count raised.
VelkAppIdentity::Run VelkAppIdentity::run() const {
  if (m_case < productivityCount) {
    return Run::productivity;
  }
  return m_case < productivityCount + mediaCount ? Run::media : Run::systemNet;
}

std::optional<VelkAppIdentity> VelkAppIdentity::fromRawValue(QStringView raw) {
  const auto &values = rawValues();
  for (int i = 0; i < count; ++i) {
    // The position of the match becomes the Case. An empty text matches nothing, as no id is
    // empty.
    if (values[i] == raw) {
      return VelkAppIdentity(static_cast<Case>(i));
    }
  }
  return std::nullopt;
}

const std::array<VelkAppIdentity, VelkAppIdentity::count> &VelkAppIdentity::allCases() {
  // The identity has no default constructor, so the array cannot be created first and filled
  // later; the index pack builds all elements in place, from Case 0 to count - 1.
  static const auto cases = []<std::size_t... i>(std::index_sequence<i...>) {
    return std::array<VelkAppIdentity, count>{VelkAppIdentity(static_cast<Case>(i))...};
  }
  (std::make_index_sequence<count>());
  return cases;
}

QString VelkAppIdentity::normalized(QStringView name) {
  // Starts as the whole name, so a text made only of dots, which yields no parts, is still passed
  // on and reduces to an empty string. Otherwise the last part wins: "com.quorvane.velkudf" gives
  // "velkudf".
  QStringView piece = name;
  for (QStringView part : name.split(u'.', Qt::SkipEmptyParts)) {
    piece = part;
  }
  return velkLowerAlphanumerics(piece);
}

std::optional<VelkAppIdentity> VelkAppIdentity::resolve(QStringView name) {
  const QString key = normalized(name);
  // "Velk Pass" becomes "velkpass", matches an alias and gives velkKeys. "Velk Notes" matches no
  // alias and is found as "velknotes" in the product table.
  for (const Alias &alias : aliases) {
    if (alias.normalized == key) {
      return VelkAppIdentity(alias.target);
    }
  }
  return fromRawValue(key);
}

std::optional<VelkAppIdentity> VelkAppIdentity::current() { return current(VelkAppBundleInfo::fromRunningProcess()); }

std::optional<VelkAppIdentity> VelkAppIdentity::current(const VelkAppBundleInfo &info) {
  // A source that is present but not recognised does not end the search. With the identifier
  // "com.quorvane.helper" and the display name "Velk Notes", the first fails on "helper" and the
  // second gives velkNotes. The process name is tried last.
  for (const std::optional<QString> &source : {info.identifier, info.displayName, info.name}) {
    if (source) {
      if (auto found = resolve(*source)) {
        return found;
      }
    }
  }
  return resolve(info.processName);
}

std::optional<VelkAppIdentity> VelkAppIdentity::fromJson(const QJsonValue &value) {
  // Uses the exact lookup and not resolve(), so an alias such as "velkpass" or a spelling such as
  // "VelkNotes" gives none.
  return value.isString() ? fromRawValue(value.toString()) : std::nullopt;
}

// Hashes the id text, so equal identities hash alike, as QHash and QSet require, and the result
// does not depend on the position of the case in the enum.
size_t qHash(VelkAppIdentity identity, size_t seed) noexcept { return qHash(identity.rawValue(), seed); }
