// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSignatureVerifier.h"

#include "core/sign/UDFCertificateFields.h"
#include "core/sign/UDFOpenSSLHandles.h"
#include "core/sign/UDFSignedContent.h"
#include "core/sign/UDFSignerCheck.h"

#include <QStringDecoder>

#include <openssl/err.h>

namespace UDFSignatureVerifier {
namespace {

// Checks a detached CMS signature against the content bytes and condenses the result into one
// report. verify strips any PEM armour, parses the message and rejects structures without signers
// as malformed. It then has UDFSignerCheck examine the signers one by one; verdictFor turns an
// outcome into a text and a class, and buildSignerInfo adds the certificate's details. Once the
// loop is done, decideOverall derives the report's status from the collected classes.
const QString kUnknownSigner = QStringLiteral("Bilinmeyen İmzacı");

// How one signer counts towards the overall status; decideOverall lets the worst class present
// decide.
enum class SignerClass { trusted, untrusted, failed };

struct SignerVerdict {
  QString trustText;
  // True for the trusted and the untrusted class alike: it speaks of the content, not of the
  // certificate chain. The defaults here and below count against the signer until a verdict is
  // set.
  bool matches = false;
  SignerClass signerClass = SignerClass::failed;
};

SignerVerdict verdictFor(const UDFSignerCheck::Outcome &outcome) {
  using State = UDFSignerCheck::State;
  // The call status comes first: when it is not zero, the state is not consulted, so even
  // State::valid ends as failed.
  if (outcome.callStatus != 0) {
    return {QStringLiteral("İmza doğrulama çağrısı hata döndürdü (OSStatus: %1).").arg(outcome.callStatus), false,
            SignerClass::failed};
  }
  switch (outcome.state) {
  case State::valid:
    return {QStringLiteral("Kriptografik imza ve sertifika zinciri doğrulandı."), true, SignerClass::trusted};
  case State::needsDetachedContent:
    return {QStringLiteral("Ayrık içerik (content.xml) eşleştirilemedi."), false, SignerClass::failed};
  case State::invalidSignature:
    return {QStringLiteral("İmza uyuşmazlığı: content.xml imzalandıktan sonra değiştirilmiş!"), false, SignerClass::failed};
  case State::untrustedCertificate:
    return {QStringLiteral("Belge bütünlüğü kriptografik olarak doğrulandı (Kök sertifika Linux "
                           "sistem güven deposunda değil — Kamu SM / ESHS)."),
            true, SignerClass::untrusted};
  // Leaves the switch for the failing return below, which also catches a value outside the enum.
  // Having no default label lets the compiler warn when a new state is not handled.
  case State::unverifiable:
    break;
  }
  return {QStringLiteral("İmza doğrulanamadı (durum kodu: %1).").arg(static_cast<quint32>(outcome.state)), false,
          SignerClass::failed};
}

UDFSignerInfo buildSignerInfo(X509 *certificate, const std::optional<QDateTime> &signingDate, const QString &trustDescription,
                              bool signatureMatchesContent) {
  UDFSignerInfo info;
  info.commonName = kUnknownSigner;
  info.signingTime = signingDate;
  info.trustResultDescription = trustDescription;
  info.signatureMatchesContent = signatureMatchesContent;
  // A signer without a certificate still gets an entry, with the placeholder name, the signing
  // time and the verdict, so it does not vanish from the report.
  if (certificate == nullptr) {
    return info;
  }
  const QMap<QString, QString> subject = UDFCertificateFields::nameComponents(X509_get_subject_name(certificate));
  const QString commonName = QStringLiteral("2.5.4.3");
  const QString organization = QStringLiteral("2.5.4.10");
  // The name is chosen in three steps: the common name, else the subject summary, else the
  // placeholder. Only the presence of the key is tested, so a common name that is present but
  // empty is kept.
  info.commonName = subject.contains(commonName) ? subject.value(commonName)
                                                 : UDFCertificateFields::subjectSummary(certificate).value_or(kUnknownSigner);
  if (subject.contains(organization)) {
    info.organization = subject.value(organization);
  }
  info.issuer = UDFCertificateFields::issuerName(certificate);
  info.serialNumber = UDFCertificateFields::serialNumber(certificate);
  info.validFrom = UDFOpenSSL::dateFromASN1(X509_get0_notBefore(certificate));
  info.validUntil = UDFOpenSSL::dateFromASN1(X509_get0_notAfter(certificate));
  info.certificateSHA256 = UDFCertificateFields::sha256Fingerprint(certificate);
  return info;
}

// CR and LF count separately, so "A\r\nB" splits into "A", an empty line and "B"; the empty line
// adds nothing to the body.
bool isLineBreak(QChar c) {
  switch (c.unicode()) {
  case u'\n':
  case u'\r':
  case u'\v':
  case u'\f':
  case 0x0085:
  case 0x2028:
  case 0x2029:
    return true;
  default:
    return false;
  }
}

bool isBase64Character(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/' || c == u'=';
}

// PEM armour around the message is removed; anything else is handed on unchanged, for the
// decoder to accept or refuse.
QByteArray unwrapPEMIfNeeded(const QByteArray &bytes) {
  // Stateless makes an incomplete sequence at the end count as an error. Storing the result in a
  // QString runs the conversion, so hasError means something only after that.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError() || !text.contains(QLatin1String("-----BEGIN"))) {
    return bytes;
  }
  QString body;
  qsizetype lineStart = 0;
  // Runs one step past the last character so that a final line without a line break is handled
  // too; the size test before at() guards that extra step.
  for (qsizetype index = 0; index <= text.size(); ++index) {
    if (index < text.size() && !isLineBreak(text.at(index))) {
      continue;
    }
    const QStringView line = QStringView(text).mid(lineStart, index - lineStart);
    if (!line.startsWith(QLatin1String("-----"))) {
      for (const QChar c : line) {
        if (isBase64Character(c)) {
          body.append(c);
        }
      }
    }
    lineStart = index + 1;
  }
  // Base64 that does not decode, such as a body with misplaced padding, gives the original bytes
  // back, and the CMS parser then judges those.
  const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
      body.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? decoded.decoded : bytes;
}

// Takes the report by value, so the hash and size already filled in survive into the malformed
// report.
UDFSignatureReport malformed(UDFSignatureReport report, const QString &detail) {
  report.status = UDFSignatureStatus::malformed;
  report.detailMessage = detail;
  return report;
}

// One failed signer outweighs any number of good ones, and one untrusted signer outweighs the
// trusted: trusted, untrusted, trusted gives the untrusted status with a count of 3. An empty list
// would fall through to verifiedTrusted, so the caller must rule out a message without signers
// first.
void decideOverall(UDFSignatureReport &report, const QList<SignerClass> &classes) {
  const auto count = QString::number(classes.size());
  if (classes.contains(SignerClass::failed)) {
    report.status = UDFSignatureStatus::invalidOrTampered;
    report.detailMessage = QStringLiteral("UYARI: Elektronik imza geçersiz! Belge imzalandıktan sonra değiştirilmiş olabilir.");
  } else if (classes.contains(SignerClass::untrusted)) {
    report.status = UDFSignatureStatus::cryptographicallyValidUntrustedRoot;
    report.detailMessage = QStringLiteral("Belge bütünlüğü kriptografik olarak doğrulandı — content.xml "
                                          "değiştirilmemiş (%1 imzacı). Not: Türk ESHS (Kamu SM / E-Güven vb.) kök "
                                          "sertifikası Linux sistem güven deposunda yer almadığı için çevrimdışı "
                                          "zincir doğrulaması yerel olarak tamamlanamaz.")
                               .arg(count);
  } else {
    report.status = UDFSignatureStatus::verifiedTrusted;
    report.detailMessage = QStringLiteral("Elektronik imza ve belge bütünlüğü tam olarak doğrulandı (%1 imzacı).").arg(count);
  }
}

}

QString sha256HexString(QByteArrayView bytes) { return UDFSignedContent::sha256Hex(bytes); }

UDFSignatureReport verify(const std::optional<QByteArray> &contentXMLData, const std::optional<QByteArray> &signatureData) {
  if (!UDFSignedContent::isPresent(signatureData)) {
    return UDFSignedContent::unsignedReport(contentXMLData);
  }
  UDFSignatureReport report;
  // Absent content is hashed as zero bytes, while the signer check below still receives the
  // optional itself and can tell absent from empty.
  report.contentXMLSHA256 = UDFSignedContent::sha256Hex(contentXMLData.value_or(QByteArray()));
  report.signatureSizeBytes = signatureData->size();
  if (signatureData->isEmpty()) {
    return malformed(report, QStringLiteral("sign.sgn imza girdisi boş (0 bayt): imza bozuk."));
  }

  const QByteArray message = unwrapPEMIfNeeded(*signatureData);
  // d2i advances the pointer it is given, hence a separate cursor. It points into `message`, which
  // has to outlive the parsing.
  const auto *cursor = reinterpret_cast<const unsigned char *>(message.constData());
  UDFCMSPtr cms(d2i_CMS_ContentInfo(nullptr, &cursor, static_cast<long>(message.size())));
  ERR_clear_error();
  if (!cms) {
    return malformed(report, QStringLiteral("sign.sgn dosyası geçerli bir PKCS#7 / CAdES imza yapısında değil."));
  }
  const QString noSigners = QStringLiteral("sign.sgn içerisinde imzacı (SignerInfo) kaydı bulunamadı.");
  // Tested before the signers are fetched, because other CMS types have no signer list and would
  // otherwise get the message meant for a null list.
  if (OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed) {
    return malformed(report, noSigners);
  }
  // The signer list is borrowed from `cms` and must not be freed, whereas the certificate stack is
  // a new reference that its handle releases.
  STACK_OF(CMS_SignerInfo) *signerInfos = CMS_get0_SignerInfos(cms.get());
  UDFX509StackPtr certificates(CMS_get1_certs(cms.get()));
  ERR_clear_error();
  if (signerInfos == nullptr) {
    return malformed(report, QStringLiteral("CMS/PKCS#7 imza yapısı sonlandırılamadı."));
  }
  // Keeps decideOverall from seeing an empty list, which it would report as trusted.
  if (sk_CMS_SignerInfo_num(signerInfos) < 1) {
    return malformed(report, noSigners);
  }

  QList<SignerClass> classes;
  for (int index = 0; index < sk_CMS_SignerInfo_num(signerInfos); ++index) {
    CMS_SignerInfo *signer = sk_CMS_SignerInfo_value(signerInfos, index);
    X509 *certificate = UDFSignerCheck::findCertificate(certificates.get(), signer);
    const SignerVerdict verdict = verdictFor(
        UDFSignerCheck::check(cms.get(), signer, certificate, certificates.get(), contentXMLData));
    report.signers.append(buildSignerInfo(certificate, UDFSignerCheck::signingTime(signer), verdict.trustText, verdict.matches));
    classes.append(verdict.signerClass);
  }
  decideOverall(report, classes);
  return report;
}

}
