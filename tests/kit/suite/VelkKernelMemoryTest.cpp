// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkKernelMemory.h"
#include "kit/suite/VelkSparseDiskScan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks how memory figures are read from proc and sys style text and how mounted sparse disk
// bundles are found. The first tests point VelkKernelMemorySources at fixture folders, so the
// numbers do not depend on the machine, and the text parsers are also fed directly with broken
// lines. The disk scan tests build cache, settings, volume and mount table in a temporary folder,
// because a bundle counts only when those agree. Input that is missing or unusable must lead to
// defaults and not to a failure.
QString fixtures() { return QStringLiteral(VELKUDF_SOURCE_DIR "/tests/kit/suite/fixtures"); }

// The last value is the page size in bytes; the expected compressed size below is a page count
// times this 4096.
VelkKernelMemorySources sources(const QString &proc) {
  return {fixtures() + QLatin1Char('/') + proc, fixtures() + QStringLiteral("/sys"), 4096};
}

// Returns void because a fatal gtest assertion needs that. If the open fails, only this helper is
// left and the calling test carries on.
void write(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The bytes reach the disk when f goes out of scope and closes, before the caller reads the
  // file.
  f.write(bytes);
}

} // namespace

TEST(VelkKernelMemory_proc, busyMachineFromFixtures) {
  const VelkKernelMemory m = sources(QStringLiteral("proc-busy")).read();
  // The fixture figures are in kB, hence the factor 1024 for bytes.
  EXPECT_EQ(m.physicalTotalBytes, 16303428LL * 1024);
  // Used memory is the total minus the available part: 16303428 - 4075857 = 12227571 kB.
  EXPECT_EQ(m.physicalUsedBytes, (16303428LL - 4075857LL) * 1024);
  EXPECT_EQ(m.compressedBytes, 25600LL * 4096);
  // Both swap areas are added up, 8388604 kB together.
  EXPECT_EQ(m.swapTotalBytes, (4194300LL + 4194304LL) * 1024);
  EXPECT_EQ(m.swapUsedBytes, 2LL * 1048576 * 1024);
  EXPECT_TRUE(m.swapEncrypted); // a dm-crypt area and a zram area
  EXPECT_EQ(m.pressureLevel, QStringLiteral("warning"));
}

TEST(VelkKernelMemory_proc, idleMachineWithAPlainSwapFile) {
  const VelkKernelMemory m = sources(QStringLiteral("proc-idle")).read();
  EXPECT_EQ(m.physicalUsedBytes, 1000000LL * 1024);
  EXPECT_EQ(m.compressedBytes, 0);
  EXPECT_EQ(m.swapTotalBytes, 2097148LL * 1024);
  EXPECT_EQ(m.swapUsedBytes, 0);
  EXPECT_FALSE(m.swapEncrypted);
  EXPECT_EQ(m.pressureLevel, QStringLiteral("normal"));
}

TEST(VelkKernelMemory_proc, unreadableSourcesGiveTheDefaults) {
  const VelkKernelMemory m = sources(QStringLiteral("no-such-proc")).read();
  // An unreadable source leaves the fields at their defaults, so a caller cannot tell this case
  // from the values alone. The default for swapEncrypted is true.
  EXPECT_EQ(m, VelkKernelMemory{});
  EXPECT_TRUE(m.swapEncrypted);
  EXPECT_EQ(m.pressureLevel, QStringLiteral("normal"));
}

TEST(VelkKernelMemory_text, parsersSkipWhatTheyDoNotKnow) {
  // Of the five lines only the dm-1 row counts: the heading, the short line, the non-numeric size
  // and the negative size are skipped. Sizes are turned from kB into bytes, so 100 becomes 102400
  // and 7 becomes 7168.
  const auto swaps = VelkKernelMemoryText::parseSwaps("Filename Type Size Used Priority\n/dev/dm-1 partition 100 7 -2\n"
                                                      "garbage\n/x file notanumber 1 0\n/y file -4 1 0\n");
  ASSERT_EQ(swaps.size(), 1);
  EXPECT_EQ(swaps.front(), (VelkSwapArea{QStringLiteral("/dev/dm-1"), 102400, 7168}));
  // A "full" average of 12 is critical, while a "some" average of 9.99 is still normal.
  EXPECT_EQ(VelkKernelMemoryText::pressureLevel("full avg10=12.00 avg60=0 avg300=0 total=1\n"), QStringLiteral("critical"));
  EXPECT_EQ(VelkKernelMemoryText::pressureLevel("some avg10=9.99\n"), QStringLiteral("normal"));
  EXPECT_EQ(VelkKernelMemoryText::pressureLevel(""), QStringLiteral("normal"));
  // Lines are accepted with or without a colon and unit. The number is kept as written, so "5 kB"
  // gives 5 and the caller has to scale it; negative values are dropped.
  const auto values = VelkKernelMemoryText::parseKeyValues("MemTotal: 5 kB\nBroken\nNeg: -3 kB\nnr_zspages 9\n");
  EXPECT_EQ(values.value("MemTotal"), 5);
  EXPECT_EQ(values.value("nr_zspages"), 9);
  EXPECT_FALSE(values.contains("Neg"));
}

TEST(VelkMountInfo_text, mountPointsWithEscapes) {
  // The mount table writes a space as the octal escape \040, which must be decoded before paths
  // can be compared.
  const QSet<QString> points = VelkMountInfo::mountPoints("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                                          "40 22 7:0 / /media/me/Pool\\040One rw - ext4 /dev/loop0 rw\n");
  EXPECT_TRUE(points.contains(QStringLiteral("/")));
  EXPECT_TRUE(points.contains(QStringLiteral("/media/me/Pool One")));
  EXPECT_EQ(points.size(), 2);
}

TEST(VelkSparseDiskScan_scan, mountedBundlesCountedOnceFirstPoolWins) {
  QTemporaryDir root;
  const QString caches = root.filePath(QStringLiteral("cache"));
  const QString data = root.filePath(QStringLiteral("data"));
  const QString custom = root.filePath(QStringLiteral("custom pools"));
  const QString volumes = root.filePath(QStringLiteral("media"));
  // The extension is matched without regard to case, other files are passed over, and a bundle
  // whose name starts with a dot is left out even though its volume is mounted below.
  for (const QString &bundle : {QStringLiteral("alpha.sparsebundle"), QStringLiteral("beta.SPARSEBUNDLE"),
                                QStringLiteral("notes.txt"), QStringLiteral(".hidden.sparsebundle")})
    QDir().mkpath(caches + QStringLiteral("/VelkMemory/Pools/") + bundle);
  // alpha exists in both pools and must be counted once.
  for (const QString &bundle :
       {QStringLiteral("alpha.sparsebundle"), QStringLiteral("gamma.sparsebundle"), QStringLiteral("delta.sparsebundle")})
    QDir().mkpath(custom + QLatin1Char('/') + bundle);
  // The path carries blanks in front and an escaped newline behind, which are trimmed; the space
  // inside "custom pools" has to survive.
  write(data + QStringLiteral("/VelkMemory/config.json"), "{\"customPoolDirectory\":\"  " + custom.toUtf8() + "\\n\"}");
  // alpha and gamma are mounted; beta's folder exists but is no mount point; delta has none.
  for (const char *name : {"alpha", "beta", "gamma", "hidden"})
    QDir().mkpath(volumes + QLatin1Char('/') + QLatin1String(name));
  const QString mountInfo = root.filePath(QStringLiteral("mountinfo"));
  write(mountInfo, "40 22 7:0 / " + volumes.toUtf8() +
                       "/alpha rw - ext4 /dev/loop0 rw\n"
                       "41 22 7:1 / " +
                       volumes.toUtf8() +
                       "/gamma rw - ext4 /dev/loop1 rw\n"
                       "42 22 7:2 / " +
                       volumes.toUtf8() + "/hidden rw - ext4 /dev/loop2 rw\n");

  const VelkSparseDiskScan scan{caches, data, volumes, mountInfo};
  // The cache pool comes first, and that order decides which copy of a duplicate name is kept.
  EXPECT_EQ(scan.poolDirectories(), (QStringList{caches + QStringLiteral("/VelkMemory/Pools"), custom}));
  const VelkSparseDiskScanResult result = scan.scan();
  EXPECT_EQ(result.names, (QStringList{QStringLiteral("alpha"), QStringLiteral("gamma")}));
  EXPECT_EQ(result.count, 2);
  // The sizes depend on the file system holding the temporary folder, so only their relation can
  // be checked.
  EXPECT_GT(result.totalCapacityBytes, 0);
  EXPECT_GE(result.totalCapacityBytes, result.usedBytes);
}

TEST(VelkSparseDiskScan_scan, missingOrOddSettingsLeaveTheCachePoolOnly) {
  QTemporaryDir root;
  const QString data = root.filePath(QStringLiteral("data"));
  VelkSparseDiskScan scan{root.filePath(QStringLiteral("cache")), data, root.filePath(QStringLiteral("media")),
                          root.filePath(QStringLiteral("none"))};
  // In turn: a path that is blank after trimming, a value of the wrong type, an array instead of
  // an object, and text that is no JSON.
  for (const QByteArray &config : {QByteArray("{\"customPoolDirectory\":\"  \\n\"}"), QByteArray("{\"customPoolDirectory\":3}"),
                                   QByteArray("[\"/tmp\"]"), QByteArray("not json")}) {
    write(data + QStringLiteral("/VelkMemory/config.json"), config);
    EXPECT_EQ(scan.poolDirectories().size(), 1) << config.constData();
  }
  // With no pool folder and no mount table the scan still returns, with an empty result.
  EXPECT_EQ(scan.scan(), VelkSparseDiskScanResult{});
}
