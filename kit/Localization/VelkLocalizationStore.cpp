// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLocalizationStore.h"

#include "kit/Localization/VelkLocalizationPack.h"
#include "kit/foundation/VelkLZFSEDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Picks the text to show for an English/Turkish pair and keeps the overrides and catalogues it is
// picked from. velkText goes through the shared store to resolve, which asks the overrides first,
// then the two inline texts, then catalog. On a cache miss catalog builds the language from disk:
// loadCatalogFromDisk merges the files of each candidate folder through CatalogTexts. Writers take
// m_lock to replace overrides or empty the cache, while override look-ups read an atomic pointer
// instead.
std::optional<QByteArray> readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  // readAll reports no failure through its result, so the error state is checked afterwards.
  // Otherwise a read that broke off would pass as a short but complete file.
  if (file.error() != QFileDevice::NoError) {
    return std::nullopt;
  }
  return bytes;
}

// suffix() is the part after the last dot, so "de.json.lzfse" gives "lzfse" and "de.json" gives
// "json".
bool isCompressed(const QString &path) { return QFileInfo(path).suffix().compare(u"lzfse", Qt::CaseInsensitive) == 0; }

// The texts one folder contributes, merged over what later folders gave.
struct CatalogTexts {
  QHash<QString, QString> strings;
  // Sorted by key, so loadCatalogFromDisk lists the templates in the same order on every load.
  QMap<QString, QString> templates;

  // False when the file gave nothing usable, so that the folder's next file is tried.
  bool mergeFile(const QString &path) {
    std::optional<QByteArray> data = readFile(path);
    // A failed decompression leaves data empty, so the check below covers both unreadable and
    // undecodable files.
    if (data && isCompressed(path)) {
      data = VelkLZFSEDecoder::decode(*data);
    }
    if (!data) {
      return false;
    }
    const std::optional<VelkLocalizationPack> pack = VelkLocalizationPack::decode(*data);
    if (pack && (!pack->strings.isEmpty() || !pack->templates.isEmpty())) {
      mergeNonEmpty(pack->strings, strings);
      mergeNonEmpty(pack->templates, templates);
      return true;
    }
    // Not a pack, or a pack with nothing to translate: perhaps a flat map of texts.
    const std::optional<QMap<QString, QString>> flat = VelkLocalizationPack::decodeFlat(*data);
    if (!flat) {
      return false;
    }
    mergeNonEmpty(*flat, strings);
    return true;
  }

  // Inserting replaces an existing text, so the folder merged last wins, but an empty value leaves
  // the earlier one standing. If the shared folder maps "Open" to "Öffnen" and the Custom folder
  // maps it to "", the result stays "Öffnen". It is a template because strings is a hash and
  // templates a sorted map.
  template <typename Map> static void mergeNonEmpty(const QMap<QString, QString> &from, Map &into) {
    for (auto it = from.cbegin(); it != from.cend(); ++it) {
      if (!it.value().isEmpty()) {
        into.insert(it.key(), it.value());
      }
    }
  }
};

} // namespace

// With no key, the English text alone identifies the entry in overrides and catalogues.
QString velkText(const QString &en, const QString &tr, VelkLanguage language) {
  return VelkLocalizationStore::shared().resolve(nullptr, en, tr, language);
}

QString velkText(const QString &en, const QString &tr, const QString &key, VelkLanguage language) {
  return VelkLocalizationStore::shared().resolve(&key, en, tr, language);
}

// Initialisation of the static pointer is thread-safe, and since the store is never deleted, texts
// can still be resolved while other static objects are being destroyed.
VelkLocalizationStore &VelkLocalizationStore::shared() {
  static VelkLocalizationStore *store = new VelkLocalizationStore; // lives as long as the process
  return *store;
}

VelkLocalizationStore::VelkLocalizationStore(const QStringList &searchDirectories)
    : m_extraSearchDirectories(searchDirectories) {}

VelkLocalizationStore::~VelkLocalizationStore() = default;

QString VelkLocalizationStore::resolve(const QString *key, const QString &en, const QString &tr, VelkLanguage language) const {
  // Asked before the language is looked at, so an override also replaces English and Turkish texts
  // and is the same for every language.
  if (std::optional<QString> replaced = overrideFor(key, en)) {
    return *replaced;
  }
  switch (language.code()) {
  case VelkLanguage::en:
    return en;
  case VelkLanguage::tr:
    return tr.isEmpty() ? en : tr;
  default:
    break;
  }
  if (std::optional<QString> translated = catalogText(key, en, language)) {
    return *translated;
  }
  // One step only: the parent's own parent is not consulted. The parent is asked text by text, so
  // one missing entry falls back without affecting the others.
  if (const std::optional<VelkLanguage> parent = language.fallbackParent()) {
    if (std::optional<QString> translated = catalogText(key, en, *parent)) {
      return *translated;
    }
  }
  return en;
}

QString VelkLocalizationStore::string(const QString &key, const QString &en, const QString &tr, VelkLanguage language) const {
  return resolve(&key, en, tr, language);
}

// The acquire load pairs with the release store in publishOverrides, so a reader that sees the
// pointer also sees the filled hash behind it.
std::optional<QString> VelkLocalizationStore::overrideFor(const QString *key, const QString &en) const {
  const Overrides *overrides = m_overrides.load(std::memory_order_acquire);
  if (!overrides) {
    return std::nullopt;
  }
  // The key is tried before the English text, and an empty value counts as no match. With
  // "menu.open" mapped to "" and "Open" mapped to "Aç", the pair "menu.open"/"Open" gives "Aç".
  for (const QString *text : {key, &en}) {
    if (!text) {
      continue;
    }
    const auto found = overrides->constFind(*text);
    if (found != overrides->cend() && !found->isEmpty()) {
      return *found;
    }
  }
  return std::nullopt;
}

// The returned shared pointer lives until the end of the statement, so the catalogue survives the
// search even if another thread empties the cache meanwhile.
std::optional<QString> VelkLocalizationStore::catalogText(const QString *key, const QString &en, VelkLanguage language) const {
  return catalog(language)->lookup(key, en);
}

// The first lock must end before the load: candidateDirectories takes m_lock itself, and a QMutex
// of this kind cannot be locked twice by one thread.
std::shared_ptr<const LoadedLanguageCatalog> VelkLocalizationStore::catalog(VelkLanguage language) const {
  {
    QMutexLocker locker(&m_lock);
    // The reference points into the cache, but the return copies the pointer before the locker
    // lets go.
    if (const std::shared_ptr<const LoadedLanguageCatalog> &cached = m_loadedCatalogs[language.code()]) {
      return cached;
    }
  }
  // Files are read without the lock; a thread that loaded the same language meanwhile is
  // simply overwritten with an equal catalogue.
  std::shared_ptr<const LoadedLanguageCatalog> loaded = loadCatalogFromDisk(language.rawValue(), candidateDirectories());
  QMutexLocker locker(&m_lock);
  m_loadedCatalogs[language.code()] = loaded;
  return loaded;
}

// Called for its caching effect alone. English and Turkish are left out because resolve returns
// their inline texts without asking a catalogue.
void VelkLocalizationStore::preloadIfNeeded(VelkLanguage language) const {
  if (language != VelkLanguage::en && language != VelkLanguage::tr) {
    catalog(language);
  }
}

void VelkLocalizationStore::registerSearchDirectory(const QString &directory) {
  // Folders are compared by cleaned absolute path, so "packs", "./packs" and "packs/" count as
  // one. The list keeps the spelling that was passed in.
  const QString location = QDir::cleanPath(QDir(directory).absolutePath());
  QMutexLocker locker(&m_lock);
  const bool listed = std::any_of(m_extraSearchDirectories.cbegin(), m_extraSearchDirectories.cend(),
                                  [&](const QString &d) { return QDir::cleanPath(QDir(d).absolutePath()) == location; });
  if (!listed) {
    // In front, so the most recently registered folder wins over those added before it.
    m_extraSearchDirectories.prepend(directory);
  }
  // Emptied even when the folder was already listed, so registering it again makes later look-ups
  // read its files afresh.
  m_loadedCatalogs = {};
}

// An empty result means success. Everything is read and parsed into local values first, and
// publishOverrides is reached only when that worked.
std::optional<VelkLocalizationPackError> VelkLocalizationStore::loadJSONPack(const QString &path) {
  std::optional<QByteArray> data = readFile(path);
  if (!data) {
    return VelkLocalizationPackError::unreadable;
  }
  if (isCompressed(path)) {
    data = VelkLZFSEDecoder::decode(*data);
    if (!data) {
      return VelkLocalizationPackError::notDecompressible;
    }
  }
  QMap<QString, QString> texts;
  // The flat form is tried first here, the reverse of CatalogTexts::mergeFile, which tries the
  // pack form first.
  if (std::optional<QMap<QString, QString>> flat = VelkLocalizationPack::decodeFlat(*data)) {
    texts = std::move(*flat);
  } else if (std::optional<VelkLocalizationPack> pack = VelkLocalizationPack::decode(*data)) {
    texts = std::move(pack->strings); // a pack's templates do not apply to overrides
  } else {
    return VelkLocalizationPackError::notAPack;
  }
  Overrides overrides;
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
    overrides.insert(it.key(), it.value()); // empty values too; the look-up skips them
  }
  // A file without any texts still counts as success, and publishing its empty hash removes the
  // overrides in force.
  publishOverrides(std::move(overrides));
  return std::nullopt;
}

void VelkLocalizationStore::clearCustomPack() { publishOverrides({}); }

// Writers are serialised by the lock, which also guards the snapshot list.
void VelkLocalizationStore::publishOverrides(Overrides overrides) {
  QMutexLocker locker(&m_lock);
  if (overrides.isEmpty()) {
    // Null stands for "no overrides", which spares overrideFor the hash look-ups.
    m_overrides.store(nullptr, std::memory_order_release);
    return;
  }
  // The snapshot is stored before its address is published. The list may move its unique pointers
  // as it grows, but the hashes they own stay where they are, so addresses held by readers remain
  // valid.
  m_overrideSnapshots.push_back(std::make_unique<const Overrides>(std::move(overrides)));
  m_overrides.store(m_overrideSnapshots.back().get(), std::memory_order_release);
}

// Threads already holding a catalogue keep it alive through their shared pointer. The next look-up
// for a language reads its files again.
void VelkLocalizationStore::reloadCatalogs() {
  QMutexLocker locker(&m_lock);
  m_loadedCatalogs = {};
}

QString VelkLocalizationStore::sharedSuiteLocalizationsDirectory() {
  QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // Qt returns an empty string when it cannot determine the location.
  if (data.isEmpty()) {
    data = QDir::homePath() + QStringLiteral("/.local/share");
  }
  return data + QStringLiteral("/Quorvane/Localizations");
}

QString VelkLocalizationStore::customLanguagePacksDirectory() {
  return sharedSuiteLocalizationsDirectory() + QStringLiteral("/Custom");
}

QStringList VelkLocalizationStore::extraSearchDirectories() const {
  QMutexLocker locker(&m_lock);
  return m_extraSearchDirectories;
}

// Must not be called with m_lock held, since extraSearchDirectories locks it. The order is
// registered folders, Custom, the program's resources if present, then the shared folder, so a
// user's pack beats the built-in texts and those beat the shared ones.
QStringList VelkLocalizationStore::candidateDirectories() const {
  QStringList directories = extraSearchDirectories();
  directories.append(customLanguagePacksDirectory());
  if (QDir(programLocalizationsDirectory()).exists()) {
    directories.append(programLocalizationsDirectory());
  }
  directories.append(sharedSuiteLocalizationsDirectory());
  return directories;
}

std::shared_ptr<const LoadedLanguageCatalog> VelkLocalizationStore::loadCatalogFromDisk(const QString &code,
                                                                                        const QStringList &directories) {
  CatalogTexts texts;
  // From the last folder to the first, so that earlier folders overwrite later ones.
  for (auto dir = directories.crbegin(); dir != directories.crend(); ++dir) {
    // For the code "de" this tries "de.json.lzfse" and then "de.json". The plain file is read only
    // when the compressed one is missing or unusable.
    for (const QString &extension : {QStringLiteral(".json.lzfse"), QStringLiteral(".json")}) {
      if (texts.mergeFile(*dir + u'/' + code + extension)) {
        break; // the folder's other file is not read
      }
    }
  }
  if (texts.strings.isEmpty() && texts.templates.isEmpty()) {
    return LoadedLanguageCatalog::empty();
  }
  QList<std::pair<QString, QString>> templates;
  for (auto it = texts.templates.cbegin(); it != texts.templates.cend(); ++it) {
    templates.append({it.key(), it.value()});
  }
  return std::make_shared<const LoadedLanguageCatalog>(texts.strings, templates);
}
