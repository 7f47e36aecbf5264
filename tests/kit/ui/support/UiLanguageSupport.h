// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

// A clean language preference for each test: nothing stored and a fixed list of the
// system's preferred languages.
class UiLanguageTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  static void useSystemLanguages(const QStringList &languages);
  static QVariant storedPreference();
};
