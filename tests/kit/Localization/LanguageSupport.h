// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QList>
#include <QMetaObject>
#include <QStringList>

#include <gtest/gtest.h>

// A clean slate for each test: no stored preference, a fixed list of system languages,
// and a record of every language-change notification.
class LanguageTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  void useSystemLanguages(const QStringList &languages);
  void storePreference(const QVariant &value);
  QVariant storedPreference() const;

  QList<VelkLanguage> notifications;

private:
  QMetaObject::Connection m_connection;
};
