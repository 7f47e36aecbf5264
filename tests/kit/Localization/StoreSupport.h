// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Temporary catalogue folders for store tests; the shared data folder (a temporary folder
// for this test executable) is emptied before and after each test.
class StoreTest : public testing::Test {
public:
  // Writes `bytes` to `folder`/`name`, creating the folder.
  static void write(const QString &folder, const QString &name, const QByteArray &bytes);

protected:
  void SetUp() override;
  void TearDown() override;
  QString folder(const QString &name) const { return m_root.path() + u'/' + name; }

private:
  QTemporaryDir m_root;
};
