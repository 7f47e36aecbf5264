// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkChecksum.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Python's hashlib as an independent oracle, one run for many files (it starts slowly):
// for a sample of 0 the SHA-256 of the whole file, otherwise SHA-256 over the file's size as
// 8 little-endian bytes, its first `sample` bytes and, for a longer file, its last ones.
QStringList pythonDigests(const QList<QPair<QString, qint64>> &files) {
  // The arguments alternate between path and sample. When a file is longer than the sample but
  // shorter than two of them, head and tail overlap: 100 bytes with a sample of 64 hash bytes 0 to
  // 63 and then 36 to 99.
  const QString script = QStringLiteral("import hashlib,struct,sys\n"
                                        "a=sys.argv[1:]\n"
                                        "for p,n in zip(a[::2],a[1::2]):\n"
                                        "  n=int(n); d=open(p,'rb').read()\n"
                                        "  if n==0: print(hashlib.sha256(d).hexdigest()); continue\n"
                                        "  h=hashlib.sha256(struct.pack('<q',len(d))); h.update(d[:n])\n"
                                        "  if n<len(d): h.update(d[len(d)-n:])\n"
                                        "  print(h.hexdigest())\n");
  QStringList arguments{QStringLiteral("-c"), script};
  for (const auto &[path, sample] : files) {
    arguments << path << QString::number(sample);
  }
  QProcess python;
  python.start(QStringLiteral("python3"), arguments);
  EXPECT_TRUE(python.waitForFinished(60000));
  // One line per file in the order of the arguments, so callers can match digests to files by
  // index.
  const QStringList digests = QString::fromLatin1(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_EQ(digests.size(), files.size());
  return digests;
}

// The file is closed on return, so its bytes are on disk before Python or the checksum opens the
// path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

QByteArray patterned(qsizetype size, int seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) {
    // i * 31 alone would repeat every 256 bytes. Adding i >> 8 shifts each block by one, so
    // swapped or repeated blocks change the digest: with seed 1, byte 0 is 7 and byte 256 is 8.
    bytes[i] = static_cast<char>((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
  }
  return bytes;
}

}

TEST(Checksum_sha256, matchesAnOutsideDigestForAnyChunkSize) {
  QTemporaryDir dir;
  const QString empty = writeFile(dir, QStringLiteral("empty"), {});
  // The SHA-256 of no input is a well-known constant, so this check needs no Python.
  EXPECT_EQ(VelkChecksum::sha256(empty, 4).value(),
            QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
  // The size is a multiple of neither 7 nor 4096, so those chunk sizes end with a partial read (1
  // and 1699 bytes).
  const QString path = writeFile(dir, QStringLiteral("data"), patterned(100003, 1));
  const QString expected = pythonDigests({{path, 0}}).value(0);
  // Stops here when Python gave no digest, before every chunk size fails for the same reason.
  ASSERT_EQ(expected.size(), 64);
  // Also covers a chunk as long as the file, one longer than it, and zero and negative sizes,
  // which must still give the right digest.
  for (qint64 chunk : {qint64(1), qint64(7), qint64(4096), qint64(100003), qint64(1) << 20, qint64(0), qint64(-5)}) {
    const auto digest = VelkChecksum::sha256(path, chunk);
    ASSERT_TRUE(digest.ok()) << chunk;
    EXPECT_EQ(digest.value(), expected) << chunk;
  }
}

TEST(Checksum_partialFingerprint, hashesSizeHeadAndTail) {
  QTemporaryDir dir;
  struct Case {
    qsizetype size;
    qint64 sample;
  };
  // The sizes lie around the sample: up to 64 bytes the head is the whole file and no tail is
  // added, at 65 the tail overlaps the head by 63 bytes, and at 128 the two just meet.
  const Case cases[] = {{0, 64}, {10, 64}, {64, 64}, {65, 64}, {100, 64}, {128, 64}, {5000, 64}, {5000, 1}, {5000, -3}};
  QList<QPair<QString, qint64>> files;
  for (const Case &c : cases) {
    // The sample is raised to 1 for Python, where 0 would mean the whole file. The files of size
    // 5000 share a name, which is harmless since their content is the same.
    files.append({writeFile(dir, QStringLiteral("f%1").arg(c.size), patterned(c.size, 2)), std::max<qint64>(c.sample, 1)});
  }
  const QStringList expected = pythonDigests(files);
  for (qsizetype i = 0; i < files.size(); ++i) {
    // Gets the sample as given, so -3 must be treated as 1 by the function itself to match.
    const auto fingerprint = VelkChecksum::partialFingerprint(files[i].first, cases[i].sample);
    ASSERT_TRUE(fingerprint.ok()) << cases[i].size;
    EXPECT_EQ(fingerprint.value(), expected.value(i)) << cases[i].size << "/" << cases[i].sample;
  }
}

TEST(Checksum_partialFingerprint, ignoresTheMiddleButNotTheSize) {
  QTemporaryDir dir;
  QByteArray a = patterned(1000, 3);
  QByteArray b = a;
  // Byte 500 lies outside both samples of 64 bytes, which cover 0 to 63 and 936 to 999.
  b[500] = static_cast<char>(b[500] ^ 0x55);
  const QString first = writeFile(dir, QStringLiteral("a"), a);
  const QString second = writeFile(dir, QStringLiteral("b"), b);
  // Repeating the last 64 bytes keeps head and tail the same, so only the size, 1064 against 1000,
  // can change the fingerprint.
  const QString longer = writeFile(dir, QStringLiteral("c"), a + a.right(64));
  EXPECT_EQ(VelkChecksum::partialFingerprint(first, 64).value(), VelkChecksum::partialFingerprint(second, 64).value());
  EXPECT_NE(VelkChecksum::sha256(first).value(), VelkChecksum::sha256(second).value());
  EXPECT_NE(VelkChecksum::partialFingerprint(first, 64).value(), VelkChecksum::partialFingerprint(longer, 64).value());
}

TEST(Checksum_errors, missingOrUnreadableFilesAreRefused) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("missing"));
  for (const auto &result : {VelkChecksum::sha256(missing), VelkChecksum::partialFingerprint(missing)}) {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, QFileDevice::OpenError);
    EXPECT_EQ(result.error().describe().toStdString(), "No such file or directory");
  }
  // A folder opens but cannot be read.
  const auto folder = VelkChecksum::sha256(dir.path());
  // The failure comes from reading, not from opening, so the error code checked above is not
  // expected here.
  EXPECT_FALSE(folder.ok());
}
