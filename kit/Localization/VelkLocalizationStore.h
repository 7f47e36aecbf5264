// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/LoadedLanguageCatalog.h"
#include "kit/Localization/VelkLanguage.h"
#include "kit/Localization/VelkLocalizationPackError.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

// The text to show for an inline English/Turkish pair in `language`: a custom override,
// else English or Turkish directly, else the language's catalogue (with the Brazilian and
// Simplified Chinese catalogues behind Portuguese (Portugal) and Traditional Chinese),
// else the English text. Called on every redraw: the English and Turkish path takes no
// lock and allocates nothing.
QString velkText(const QString &en, const QString &tr, VelkLanguage language);
QString velkText(const QString &en, const QString &tr, const QString &key, VelkLanguage language);

// The process-wide owner of the custom overrides and of the loaded language catalogues.
// One mutex guards the catalogue cache and the extra folders; it is never held while files
// are read or a catalogue is searched. The overrides are published as immutable snapshots
// that readers take without the lock.
class VelkLocalizationStore final {
public:
  static VelkLocalizationStore &shared();
  explicit VelkLocalizationStore(const QStringList &searchDirectories = {});
  ~VelkLocalizationStore();
  VelkLocalizationStore(const VelkLocalizationStore &) = delete;
  VelkLocalizationStore &operator=(const VelkLocalizationStore &) = delete;

  QString resolve(const QString *key, const QString &en, const QString &tr, VelkLanguage language) const;
  QString string(const QString &key, const QString &en, const QString &tr, VelkLanguage language) const;

  // Loads and caches the catalogue of any language but English and Turkish, so that the
  // first redraw after a language change reads no file.
  void preloadIfNeeded(VelkLanguage language) const;
  // Adds a folder in front of the extra folders (unless listed) and empties the cache.
  void registerSearchDirectory(const QString &directory);
  // Makes the texts of a pack file (flat map or pack; ".lzfse" compressed or not) the
  // overrides. On failure the overrides stay as they were.
  std::optional<VelkLocalizationPackError> loadJSONPack(const QString &path);
  void clearCustomPack();
  void reloadCatalogs();

  // "<data folder>/Quorvane/Localizations" and its "Custom" folder; nothing is created.
  static QString sharedSuiteLocalizationsDirectory();
  static QString customLanguagePacksDirectory();
  // The catalogues compiled into the program as Qt resources.
  static QString programLocalizationsDirectory() { return QStringLiteral(":/Localizations"); }

  // The catalogue folders, earliest first; an earlier folder's texts win.
  QStringList candidateDirectories() const;
  QStringList extraSearchDirectories() const;
  std::shared_ptr<const LoadedLanguageCatalog> catalog(VelkLanguage language) const;
  static std::shared_ptr<const LoadedLanguageCatalog> loadCatalogFromDisk(const QString &code, const QStringList &directories);

private:
  using Overrides = QHash<QString, QString>;

  std::optional<QString> overrideFor(const QString *key, const QString &en) const;
  std::optional<QString> catalogText(const QString *key, const QString &en, VelkLanguage language) const;
  void publishOverrides(Overrides overrides);

  mutable QMutex m_lock;
  mutable std::array<std::shared_ptr<const LoadedLanguageCatalog>, VelkLanguage::count> m_loadedCatalogs;
  QStringList m_extraSearchDirectories;
  // The current snapshot (null when there are no overrides). Replaced snapshots are kept
  // until the store ends, since a reader may still hold one; packs change rarely.
  std::atomic<const Overrides *> m_overrides{nullptr};
  std::vector<std::unique_ptr<const Overrides>> m_overrideSnapshots;
};
