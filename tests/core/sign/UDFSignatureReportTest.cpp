// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSignatureReport.h"
#include "tests/core/sign/SignTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Pins down the JSON form of signature reports and signers, the exact names of the statuses, and
// the values derived from them. Encoding is checked by key lists and round trips, decoding by
// objects with a key missing, null or of the wrong type. The helper signer has every optional
// field set, so a field lost on the way through JSON shows up as an inequality.
UDFSignerInfo fullSigner() {
  UDFSignerInfo signer;
  signer.commonName = QStringLiteral("Ayşe Yılmaz");
  signer.organization = QStringLiteral("Örnek Hukuk");
  signer.issuer = QStringLiteral("Kamu SM");
  signer.serialNumber = QStringLiteral("00:80:FF");
  signer.validFrom = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);
  signer.validUntil = QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5), Qt::UTC);
  signer.signingTime = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0), Qt::UTC);
  signer.certificateSHA256 = QString(64, u'a');
  signer.trustResultDescription = QStringLiteral("Kriptografik imza ve sertifika zinciri doğrulandı.");
  signer.signatureMatchesContent = true;
  return signer;
}

// Text that is not valid JSON gives an empty object, not an error. A typo in a literal that is
// expected to fail would therefore go unnoticed.
QJsonObject parse(const char *json) { return QJsonDocument::fromJson(json).object(); }

}

TEST(SignatureStatus_rawValue, exactNamesOnly) {
  const QList<std::pair<UDFSignatureStatus, QString>> names{
      {UDFSignatureStatus::unsigned_, "unsigned"},
      {UDFSignatureStatus::verifiedTrusted, "verifiedTrusted"},
      {UDFSignatureStatus::cryptographicallyValidUntrustedRoot, "cryptographicallyValidUntrustedRoot"},
      {UDFSignatureStatus::invalidOrTampered, "invalidOrTampered"},
      {UDFSignatureStatus::malformed, "malformed"},
  };
  for (const auto &[status, name] : names) {
    // Both directions are checked, so a name changed on one side only is caught.
    EXPECT_EQ(UDFSignatureStatusText::rawValue(status), name);
    EXPECT_EQ(UDFSignatureStatusText::fromRawValue(name), status);
  }
  // Near misses in letter case, a trailing space, the empty string, and the enumerator's own
  // spelling: its underscore avoids the C++ keyword and is not part of the name.
  for (const QString other : {"Unsigned", "VERIFIEDTRUSTED", "malformed ", "", "unsigned_"}) {
    EXPECT_FALSE(UDFSignatureStatusText::fromRawValue(other).has_value()) << other.toStdString();
  }
}

TEST(SignatureReport_integrity, onlyTheTwoValidStates) {
  const QList<std::pair<UDFSignatureStatus, bool>> cases{
      {UDFSignatureStatus::unsigned_, false},
      {UDFSignatureStatus::verifiedTrusted, true},
      {UDFSignatureStatus::cryptographicallyValidUntrustedRoot, true},
      {UDFSignatureStatus::invalidOrTampered, false},
      {UDFSignatureStatus::malformed, false},
  };
  for (const auto &[status, intact] : cases) {
    // Only the status is set, so the answer has to come from it. An untrusted root still counts as
    // intact: trust and integrity are separate questions.
    UDFSignatureReport report;
    report.status = status;
    EXPECT_EQ(report.isIntegrityIntact(), intact);
    // The value follows from the status and must not be stored beside it, where the two could
    // disagree.
    EXPECT_FALSE(report.toJson().contains("isIntegrityIntact"));
  }
}

TEST(SignerInfo_id, nameAndSerial) {
  UDFSignerInfo signer;
  signer.commonName = QStringLiteral("Ali");
  signer.serialNumber = QStringLiteral("12");
  EXPECT_EQ(signer.id(), QStringLiteral("Ali-12"));
  // A signer without a serial number gets 0 in its place, so two such signers of the same name
  // share an id.
  signer.serialNumber.reset();
  EXPECT_EQ(signer.id(), QStringLiteral("Ali-0"));
  EXPECT_FALSE(signer.toJson().contains("id"));
}

TEST(SignerInfo_json, absentFieldsAreLeftOut) {
  UDFSignerInfo minimal;
  minimal.commonName = QStringLiteral("Bilinmeyen İmzacı");
  minimal.trustResultDescription = QStringLiteral("x");
  const QJsonObject object = minimal.toJson();
  // QJsonObject returns its keys sorted, so the expected list is alphabetical. Optional fields
  // without a value are missing altogether, not written as null, while signatureMatchesContent is
  // written even when it was never set.
  EXPECT_EQ(object.keys(), (QStringList{"commonName", "signatureMatchesContent", "trustResultDescription"}));
  EXPECT_EQ(UDFSignerInfo::fromJson(object), minimal);

  const QJsonObject full = fullSigner().toJson();
  // Three required fields plus seven optional ones.
  EXPECT_EQ(full.size(), 10);
  EXPECT_EQ(full.value("signingTime").toString(), QStringLiteral("2026-12-13T10:00:00Z"));
  EXPECT_EQ(UDFSignerInfo::fromJson(full), fullSigner());
}

TEST(SignerInfo_json, decoding) {
  struct Case {
    const char *json;
    bool decodes;
  };
  // Null in an optional field counts as absent, and a time may carry fractions of a second. A
  // missing required field fails the whole signer, and so does a value of the wrong type, even in
  // an optional field: the string "true" is not taken for a boolean, nor is an unreadable date
  // dropped.
  const QList<Case> cases{
      {R"({"commonName":"A","trustResultDescription":"t","signatureMatchesContent":false,
          "organization":null,"issuer":null,"serialNumber":null,"validFrom":null,
          "validUntil":null,"signingTime":null,"certificateSHA256":null})",
       true},
      {R"({"commonName":"A","trustResultDescription":"t","signatureMatchesContent":true,
          "signingTime":"2026-12-13T10:00:00.250Z"})",
       true},
      {R"({"trustResultDescription":"t","signatureMatchesContent":true})", false},
      {R"({"commonName":"A","signatureMatchesContent":true})", false},
      {R"({"commonName":"A","trustResultDescription":"t"})", false},
      {R"({"commonName":"A","trustResultDescription":"t","signatureMatchesContent":"true"})", false},
      {R"({"commonName":"A","trustResultDescription":"t","signatureMatchesContent":true,"issuer":5})", false},
      {R"({"commonName":"A","trustResultDescription":"t","signatureMatchesContent":true,"validFrom":"dün"})", false},
  };
  for (const Case &c : cases) {
    const std::optional<UDFSignerInfo> signer = UDFSignerInfo::fromJson(parse(c.json));
    EXPECT_EQ(signer.has_value(), c.decodes) << c.json;
  }
  // Relies on the case with the nulls staying first in the list.
  const std::optional<UDFSignerInfo> nulls = UDFSignerInfo::fromJson(parse(cases.first().json));
  ASSERT_TRUE(nulls);
  EXPECT_FALSE(nulls->organization || nulls->issuer || nulls->serialNumber || nulls->validFrom || nulls->validUntil ||
               nulls->signingTime || nulls->certificateSHA256);
}

TEST(SignatureReport_json, roundTripAndRequiredKeys) {
  UDFSignatureReport report;
  report.status = UDFSignatureStatus::cryptographicallyValidUntrustedRoot;
  report.contentXMLSHA256 = QString(64, u'0');
  report.signatureSizeBytes = 2798;
  UDFSignerInfo second;
  second.commonName = QStringLiteral("B");
  second.trustResultDescription = QStringLiteral("t");
  report.signers = {fullSigner(), second};
  report.detailMessage = QStringLiteral("Belge bütünlüğü …");
  const QJsonObject object = report.toJson();
  // Sorted by key, as above.
  EXPECT_EQ(object.keys(), (QStringList{"contentXMLSHA256", "detailMessage", "signatureSizeBytes", "signers", "status"}));
  EXPECT_EQ(object.value("status").toString(), QStringLiteral("cryptographicallyValidUntrustedRoot"));
  // Goes through real JSON text, so the number and the non-ASCII strings are tested as they would
  // be stored.
  const QByteArray text = QJsonDocument(object).toJson();
  EXPECT_EQ(UDFSignatureReport::fromJson(QJsonDocument::fromJson(text).object()), report);

  // Walks the keys actually written, so each of them is shown to be required.
  for (const QString &key : object.keys()) {
    QJsonObject missing = object;
    missing.remove(key);
    EXPECT_FALSE(UDFSignatureReport::fromJson(missing)) << key.toStdString();
  }
  struct Edit {
    const char *key;
    QJsonValue value;
  };
  // Each edit spoils one value of an otherwise good report. Status names must match exactly, the
  // size must be a whole number, and one bad element fails the entire signer list. Null does not
  // pass for a required field, unlike in the optional fields of a signer.
  const QList<Edit> edits{
      {"status", "VerifiedTrusted"},
      {"status", "verifiedtrusted"},
      {"status", 1},
      {"signatureSizeBytes", 1.5},
      {"signatureSizeBytes", "12"},
      {"signers", QJsonArray{1}},
      {"signers", QJsonArray{QJsonObject{{"commonName", "x"}}}},
      {"detailMessage", QJsonValue()},
  };
  for (const Edit &edit : edits) {
    QJsonObject changed = object;
    // insert replaces the value already under that key.
    changed.insert(edit.key, edit.value);
    EXPECT_FALSE(UDFSignatureReport::fromJson(changed)) << edit.key;
  }
}
