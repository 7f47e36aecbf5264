// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace TestPaths {

// The repository's root folder.
QString sourceDir();

// The folders of the shared folder beside the repository (`../shared/`, or the folder that
// VELKUDF_SHARED_DIR names), which a clone alone does not have: the read-only real-world samples,
// and the shared test vectors. Where they are looked for, whether they are there or not.
QString samplesDir();
QString fixturesDir();

// Where `folder` (samplesDir() or fixturesDir()) is not there, why a test that needs it skips:
// the message names the folder looked for (CI, which has the folder, fails a run that skipped
// so: .ci/check-skips); nothing where it is there. Asking also lets the calling test read the
// folder (see sample and fixture).
std::optional<std::string> absenceOf(const QString &folder);

// A file of the real samples, and its bytes; reading fails the calling test when the file cannot
// be read. A test must ask for the samples first (VELK_NEEDS_SAMPLES): one that reads them
// without asking fails, here too, so that it cannot go unnoticed where the samples are present.
QString sample(const QString &fileName);
QByteArray readSample(const QString &fileName);

// The bytes of any file, or an empty array when it cannot be read.
QByteArray readFile(const QString &path);

// A file of the shared test vectors (e.g. "lzfse/small.json.lzfse"), and its bytes, after
// VELK_NEEDS_FIXTURES, as for the samples.
QString fixture(const QString &relativePath);
QByteArray readFixture(const QString &relativePath);

// The folder of the built programs (velkudf and friends).
QString binaryDir();

}

// At the start of a test, or of its fixture's SetUp, that reads the folder: skips the test,
// naming the folder, where it is not beside the repository.
#define VELK_NEEDS_SHARED_FOLDER(folder)                                                                                         \
  if (const std::optional<std::string> velkAbsence = TestPaths::absenceOf(folder); !velkAbsence) {                               \
  } else                                                                                                                         \
    GTEST_SKIP() << *velkAbsence
#define VELK_NEEDS_SAMPLES() VELK_NEEDS_SHARED_FOLDER(TestPaths::samplesDir())
#define VELK_NEEDS_FIXTURES() VELK_NEEDS_SHARED_FOLDER(TestPaths::fixturesDir())
