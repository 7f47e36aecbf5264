// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFCaseFolderService.h"
#include "core/format/UDFDocumentService.h"
#include "core/sign/UDFTrustStore.h"
#include "tests/core/folders/FolderTestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The batch tests write case folders to disk, run batchVerifyFolder over them and compare each
// item's verdict, signers and content hash with what was written. The first of them also feeds its
// items on to markdownAuditReport, while the report tests build items by hand through item(), so
// they need no files or keys. A last test takes one item through JSON and back. Where signatures
// matter, a SigningAuthority has to exist before the batch runs, because it supplies the trust
// anchor that the verdicts depend on.
QString sha256Of(const QByteArray &bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A trusted root with two signers below it, and one signer whose root nobody trusts.
class SigningAuthority {
public:
  // The root "kok" has to be made before the two certificates that name it as issuer. Only kok.crt
  // becomes an anchor, so a signature by "yabanci" can be valid and still end at an untrusted
  // root. The anchor goes in through a static call and not into this object.
  SigningAuthority() {
    pki.makeRoot("kok", "/CN=Deneme Kök");
    pki.makeCertificate("ayse", "kok", "/CN=Av. Ayşe Demir", false, "1001");
    pki.makeCertificate("mehmet", "kok", "/CN=Av. Mehmet Öz", false, "1002");
    pki.makeRoot("yabanci", "/CN=Yabancı İmzacı");
    UDFTrustStore::addAnchors(pki.readFile("kok.crt"));
  }

  // Signers are given by the short names used in the constructor, such as "ayse", not by
  // certificate subject. Several names give one signature blob that carries all of them.
  QByteArray sign(const QByteArray &content, const QStringList &signers) { return pki.signWithOpenSSL(content, signers); }

  TestPKI pki;
};

TEST(CaseFolderVerify_batch, oneItemPerFileInPathOrder) {
  SigningAuthority authority;
  const CaseFolder folder;
  const QByteArray original = contentXMLOfLines({"Dava dilekçesi"});
  const QByteArray changed = contentXMLOfLines({"Dava dilekçesi (değiştirilmiş)"});
  const QByteArray unsignedContent = contentXMLOfLines({"İmzasız ek"});
  // This signature covers the bytes of `original` only. Packing the same blob beside `changed`
  // below gives a container whose signers can still be named but whose content no longer matches.
  const QByteArray signature = authority.sign(original, {"ayse", "mehmet"});
  folder.write("1-imzali.udf", containerOf(original, signature));
  folder.write("alt/2-imzasiz.udf", containerOf(unsignedContent, {}));
  // The numbers 2 and 10 pin down the sort: the expected order puts alt/2 before alt/10, while a
  // plain character comparison would put "10" first.
  folder.write("alt/10-degismis.udf", containerOf(changed, signature));
  folder.write("4-yabanci.udf", containerOf(original, authority.sign(original, {"yabanci"})));
  folder.write("5-bozuk.udf", "ne ZIP ne XML");

  const auto items = UDFCaseFolderService::batchVerifyFolder(folder.root(), true, {});
  ASSERT_TRUE(items.ok());
  // This has to be an ASSERT, since the loop below uses the item index on the five-element
  // `expected` array and a longer result would read past its end.
  ASSERT_EQ(items->size(), 5u);
  // Integrity and trust are separate here: the untrusted root still counts as intact. The hash is
  // that of content.xml, not of the whole container, so 1-imzali and 4-yabanci share one value,
  // and the file that cannot be opened has none.
  const struct {
    QString relativePath;
    UDFSignatureStatus status;
    bool intact;
    QStringList signers;
    QString sha256;
  } expected[] = {
      {"1-imzali.udf", UDFSignatureStatus::verifiedTrusted, true, {"Av. Ayşe Demir", "Av. Mehmet Öz"}, sha256Of(original)},
      {"4-yabanci.udf", UDFSignatureStatus::cryptographicallyValidUntrustedRoot, true, {"Yabancı İmzacı"}, sha256Of(original)},
      {"5-bozuk.udf", UDFSignatureStatus::malformed, false, {}, ""},
      {"alt/2-imzasiz.udf", UDFSignatureStatus::unsigned_, false, {}, sha256Of(unsignedContent)},
      {"alt/10-degismis.udf",
       UDFSignatureStatus::invalidOrTampered,
       false,
       {"Av. Ayşe Demir", "Av. Mehmet Öz"},
       sha256Of(changed)},
  };
  for (std::size_t i = 0; i < items->size(); ++i) {
    const UDFBatchVerifyItem &item = (*items)[i];
    const auto &want = expected[i];
    EXPECT_EQ(item.relativePath, want.relativePath) << i;
    EXPECT_EQ(item.filePath, folder.path(want.relativePath)) << i;
    EXPECT_EQ(item.fileName, want.relativePath.section('/', -1)) << i;
    EXPECT_EQ(item.status, want.status) << i;
    EXPECT_EQ(item.isIntegrityIntact, want.intact) << i;
    EXPECT_EQ(item.signerNames, want.signers) << i;
    EXPECT_EQ(item.sha256, want.sha256) << i;
  }
  // An unreadable file carries the document reader's own message, so the expected text is taken
  // from openData on the same bytes instead of being spelled out.
  EXPECT_EQ((*items)[2].detail, describeError(UDFDocumentService::openData("ne ZIP ne XML").error()));
  EXPECT_EQ((*items)[3].detail, "Bu belge elektronik imza (sign.sgn) içermiyor.");

  const QStringList report = UDFCaseFolderService::markdownAuditReport(*items, "dava").split('\n');
  // The untrusted root is counted as verified, giving 2, and the malformed and the altered file
  // together make the 2 problem files. Index 3 is the totals line; the table rows start at 7,
  // after the title, folder, totals, two blank lines and two table header lines.
  EXPECT_EQ(report[3], "- **Toplam `.udf`:** 5 (✓ Doğrulanan: 2 · İmzasız: 1 · ⚠ Sorunlu/Bozulmuş: 2)");
  EXPECT_EQ(report[7],
            "| `1-imzali.udf` | ✓ Bütünlük Geçerli | Av. Ayşe Demir, Av. Mehmet Öz | `" + sha256Of(original).left(16) + "` |");
  EXPECT_EQ(report[8], "| `4-yabanci.udf` | ✓ Bütünlük Geçerli | Yabancı İmzacı | `" + sha256Of(original).left(16) + "` |");
  EXPECT_EQ(report[9], "| `5-bozuk.udf` | ⚠ Okuma/İmza Hatası | — | `—` |");
  EXPECT_EQ(report[10], "| `alt/2-imzasiz.udf` | — İmzasız | — | `" + sha256Of(unsignedContent).left(16) + "` |");
  EXPECT_EQ(report[11], "| `alt/10-degismis.udf` | ✗ GEÇERSİZ / DEĞİŞTİRİLMİŞ | Av. Ayşe Demir, Av. Mehmet Öz | `" +
                            sha256Of(changed).left(16) + "` |");
}

TEST(CaseFolderVerify_batch, fileGoneBeforeReadingIsMalformed) {
  const CaseFolder folder;
  folder.writeDocument("a.udf", {"bir"});
  folder.writeDocument("b.udf", {"iki"});
  std::vector<int> positions;
  const UDFFolderProgress progress = [&](int position, int total, const QString &name) {
    positions.push_back(position);
    EXPECT_EQ(total, 2);
    // Removing a.udf from inside its own progress call makes it vanish after the folder was listed
    // and before it is read. This works only while progress is reported ahead of the read.
    if (name == "a.udf") {
      QFile::remove(folder.path(name));
    }
  };
  const auto items = UDFCaseFolderService::batchVerifyFolder(folder.root(), false, progress);
  ASSERT_TRUE(items.ok());
  ASSERT_EQ(items->size(), 2u);
  const UDFBatchVerifyItem &gone = (*items)[0];
  EXPECT_EQ(gone.status, UDFSignatureStatus::malformed);
  EXPECT_EQ(gone.detail, "Dosya okunamadı: Böyle bir dosya ya da klasör yok");
  EXPECT_FALSE(gone.isIntegrityIntact);
  EXPECT_TRUE(gone.signerNames.isEmpty());
  EXPECT_TRUE(gone.sha256.isEmpty());
  EXPECT_EQ((*items)[1].status, UDFSignatureStatus::unsigned_);
  // Positions count from 1, and the vanished file keeps its place, so the total of 2 stays right.
  EXPECT_EQ(positions, (std::vector<int>{1, 2}));
}

TEST(CaseFolderVerify_batch, unreadableFolderFailsInBothModes) {
  const CaseFolder folder;
  for (const bool recursive : {false, true}) {
    const auto items = UDFCaseFolderService::batchVerifyFolder(folder.path("yok"), recursive, {});
    ASSERT_FALSE(items.ok());
    EXPECT_EQ(items.error().describe(), folder.path("yok") + ": No such file or directory");
  }
}

TEST(CaseFolderVerify_batch, emptyFolderGivesNoItemsAndNoProgress) {
  const CaseFolder folder;
  // "bos" holds nothing but an empty subfolder, so the recursive pass has a folder to enter and
  // still no file to report. That is a successful empty result, unlike the missing folder above.
  folder.makeFolder("bos/alt");
  int calls = 0;
  const UDFFolderProgress progress = [&](int, int, const QString &) { ++calls; };
  for (const bool recursive : {false, true}) {
    const auto items = UDFCaseFolderService::batchVerifyFolder(folder.path("bos"), recursive, progress);
    ASSERT_TRUE(items.ok());
    EXPECT_TRUE(items->empty());
  }
  EXPECT_EQ(calls, 0);
}

// Builds an item for a file that need not exist, with an empty detail. "alt/b.udf" gives the path
// "/dava/alt/b.udf" and the name "b.udf"; a path without a slash is its own name.
UDFBatchVerifyItem item(const QString &relativePath, UDFSignatureStatus status, bool intact, const QStringList &signers,
                        const QString &sha256) {
  // The values are matched to the members by position, so this list has to follow their declared
  // order.
  return {"/dava/" + relativePath, relativePath.section('/', -1), relativePath, status, intact, signers, "", sha256};
}

TEST(CaseFolderVerify_report, exactLines) {
  // The rows must come out in the order given, as alt/b.udf between a.udf and c.udf shows. The
  // hashes try each length: 64 and 20 characters are cut to 16, the four of "kısa" stay whole, and
  // an empty one becomes a dash.
  const std::vector<UDFBatchVerifyItem> items{
      item("a.udf", UDFSignatureStatus::verifiedTrusted, true, {"Bir", "İki"}, QString(64, u'a')),
      item("alt/b.udf", UDFSignatureStatus::unsigned_, false, {}, "0123456789abcdef0123"),
      item("c.udf", UDFSignatureStatus::cryptographicallyValidUntrustedRoot, true, {"Üç"}, "kısa"),
      item("d.udf", UDFSignatureStatus::malformed, false, {}, ""),
      item("e.udf", UDFSignatureStatus::invalidOrTampered, false, {"Dört"}, QString(64, u'e')),
  };
  EXPECT_EQ(UDFCaseFolderService::markdownAuditReport(items, "Dava 2024/15"),
            "# UYAP Toplu E-İmza Denetim Raporu\n"
            "\n"
            "- **Klasör:** Dava 2024/15\n"
            "- **Toplam `.udf`:** 5 (✓ Doğrulanan: 2 · İmzasız: 1 · ⚠ Sorunlu/Bozulmuş: 2)\n"
            "\n"
            "| Dosya | Durum | İmzacı(lar) | SHA-256 (İlk 16) |\n"
            "|---|---|---|---|\n"
            "| `a.udf` | ✓ Bütünlük Geçerli | Bir, İki | `aaaaaaaaaaaaaaaa` |\n"
            "| `alt/b.udf` | — İmzasız | — | `0123456789abcdef` |\n"
            "| `c.udf` | ✓ Bütünlük Geçerli | Üç | `kısa` |\n"
            "| `d.udf` | ⚠ Okuma/İmza Hatası | — | `—` |\n"
            "| `e.udf` | ✗ GEÇERSİZ / DEĞİŞTİRİLMİŞ | Dört | `eeeeeeeeeeeeeeee` |\n");
  EXPECT_EQ(UDFCaseFolderService::markdownAuditReport({}, ""),
            "# UYAP Toplu E-İmza Denetim Raporu\n"
            "\n"
            "- **Klasör:** \n"
            "- **Toplam `.udf`:** 0 (✓ Doğrulanan: 0 · İmzasız: 0 · ⚠ Sorunlu/Bozulmuş: 0)\n"
            "\n"
            "| Dosya | Durum | İmzacı(lar) | SHA-256 (İlk 16) |\n"
            "|---|---|---|---|\n");
}

// Linux file names and certificate names may hold "|", backticks and line breaks; none of
// them may end a table cell, a code span or the row.
TEST(CaseFolderVerify_report, outsideNamesCannotBreakTheTable) {
  // A code span's fence must be longer than any backtick run inside it: "a``b.udf" holds a run of
  // two and gets three. A name that starts with a backtick also gets padding spaces, or it would
  // merge with the fence. Control characters and line separators are replaced one for one, so
  // "\r\n" becomes two U+FFFD.
  const struct {
    QString relativePath;
    QStringList signers;
    QString row;
  } cases[] = {
      {"sıradan dosya.udf", {"Av. Ayşe Demir"}, "| `sıradan dosya.udf` | — İmzasız | Av. Ayşe Demir | `abc` |"},
      {"a|b.udf", {"Ad | Soyad"}, "| `a\\|b.udf` | — İmzasız | Ad \\| Soyad | `abc` |"},
      {"a`b.udf", {"Ad `kod`"}, "| ``a`b.udf`` | — İmzasız | Ad `kod` | `abc` |"},
      {"a``b.udf", {}, "| ```a``b.udf``` | — İmzasız | — | `abc` |"},
      {"`x`.udf", {}, "| `` `x`.udf `` | — İmzasız | — | `abc` |"},
      {"satır\nsonu.udf",
       {"Ad\r\nSoyad", "Üç\u2028"},
       "| `satır\uFFFDsonu.udf` | — İmzasız | Ad\uFFFD\uFFFDSoyad, Üç\uFFFD | `abc` |"},
      {"kaçış\x1b[31m.udf", {}, "| `kaçış\uFFFD[31m.udf` | — İmzasız | — | `abc` |"},
  };
  for (const auto &c : cases) {
    const auto report = UDFCaseFolderService::markdownAuditReport(
        {item(c.relativePath, UDFSignatureStatus::unsigned_, false, c.signers, "abc")}, "klasör|adı\n");
    const QStringList lines = report.split('\n');
    // Seven lines before the row, the row itself and the empty string after the final line feed
    // make nine; a line break let through from a name would add more.
    ASSERT_EQ(lines.size(), 9) << c.relativePath.toStdString();
    EXPECT_EQ(lines[2], "- **Klasör:** klasör\\|adı\uFFFD");
    EXPECT_EQ(lines[7], c.row) << c.relativePath.toStdString();
  }
}

TEST(CaseFolderVerify_json, eightKeysRoundTripAndEveryKeyRequired) {
  const UDFBatchVerifyItem original{"/dava/a.udf",
                                    "a.udf",
                                    "a.udf",
                                    UDFSignatureStatus::unsigned_,
                                    false,
                                    {"Bir"},
                                    "Bu belge elektronik imza (sign.sgn) içermiyor.",
                                    QString(64, u'0')};
  const QJsonObject json = original.toJson();
  // QJsonObject returns its keys sorted, so this list is alphabetical and not in member order.
  EXPECT_EQ(json.keys(), (QStringList{"detail", "fileName", "filePath", "isIntegrityIntact", "relativePath", "sha256",
                                      "signerNames", "status"}));
  EXPECT_EQ(json.value("status"), QJsonValue("unsigned"));
  EXPECT_EQ(UDFBatchVerifyItem::fromJson(json), original);
  EXPECT_EQ(original.id(), original.filePath);
  for (const QString &key : json.keys()) {
    // Each round starts from a fresh copy, so exactly one key is absent and a refusal can be
    // traced to it.
    QJsonObject missing = json;
    missing.remove(key);
    EXPECT_FALSE(UDFBatchVerifyItem::fromJson(missing)) << key.toStdString();
  }
  QJsonObject unknownStatus = json;
  // Only the letter case differs from the valid "unsigned", so the status must be matched exactly.
  unknownStatus.insert("status", "Unsigned");
  EXPECT_FALSE(UDFBatchVerifyItem::fromJson(unknownStatus));
}

}
