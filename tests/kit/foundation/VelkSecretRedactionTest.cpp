// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkAppLogger.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char *input;
  const char *expected;
};

void expectMasked(const Case *begin, const Case *end) {
  for (const Case *c = begin; c != end; ++c) {
    EXPECT_EQ(VelkAppLogger::redactSecrets(QString::fromUtf8(c->input)).toStdString(), std::string(c->expected))
        << "input: " << c->input;
  }
}

}

TEST(Redaction_classicRules, maskTokensKeysAndKeyValues) {
  const Case cases[] = {
      {"Authorization: Bearer abcdefgh", "Authorization: Bearer [REDACTED]"},
      {"header bEaReR  a.b_c-d1234 rest", "header bEaReR  [REDACTED] rest"},
      {"Bearer abcdefg", "Bearer abcdefg"}, // 7 characters are not a token
      {"key sk-abcdefghij0123 used", "key [REDACTED_KEY] used"},
      {"short sk-abc stays", "short sk-abc stays"},
      {"google AIzaSyA1234567890abcdefgh end", "google [REDACTED_KEY] end"},
      {"password = value, next", "password = [REDACTED], next"},
      {"API_KEY:abc123;more", "API_KEY:[REDACTED];more"},
      {"api-key=1 apikey=2 Token: 3 SECRET=4", "api-key=[REDACTED] apikey=[REDACTED] Token: [REDACTED] SECRET=[REDACTED]"},
      {"nothing secret here", "nothing secret here"},
      {"", ""},
  };
  expectMasked(std::begin(cases), std::end(cases));
}

TEST(Redaction_widenedRules, leaveNoSecretInClear) {
  const Case cases[] = {
      // quoted values, double and single, with blanks and escaped quotes
      {R"(login password="correct horse" ok)", R"(login password="[REDACTED]" ok)"},
      {R"(secret='two words' ok)", R"(secret='[REDACTED]' ok)"},
      {R"({"token": "abc\"def", "user": "ali"})", R"({"token": "[REDACTED]", "user": "ali"})"},
      {R"({"client_secret":"s3cr3t"})", R"({"client_secret":"[REDACTED]"})"},
      // the value runs to the next blank, comma, semicolon or quote: a closing brace goes with it
      {R"({"pin": 1234})", R"({"pin": [REDACTED])"},
      // HTTP basic credentials
      {"Authorization: Basic dXNlcjpwYXNz", "Authorization: Basic [REDACTED]"},
      {R"("authorization": "Basic QWxhZGRpbjpvcGVu")", R"("authorization": "Basic [REDACTED]")"},
      // further secret names
      {"passphrase=kırmızı elma", "passphrase=[REDACTED] elma"},
      {"pass_phrase: x1", "pass_phrase: [REDACTED]"},
      {"PIN=123456", "PIN=[REDACTED]"},
      {"user_pin: 0000", "user_pin: [REDACTED]"},
      {"pwd=hunter2 passwd=hunter3", "pwd=[REDACTED] passwd=[REDACTED]"},
      {"client_secret=xyz", "client_secret=[REDACTED]"},
      {"private_key: -----BEGIN", "private_key: [REDACTED]"},
      {"privateKey=abc", "privateKey=[REDACTED]"},
      // credentials inside URLs
      {"fetch https://ali:gizli@example.com/path failed", "fetch https://[REDACTED]@example.com/path failed"},
      {"git clone https://ghp_token123@github.com/x", "git clone https://[REDACTED]@github.com/x"},
      {"see https://example.com/a?mail=a@b.com", "see https://example.com/a?mail=a@b.com"},
      // a key ending in a hyphen is masked whole
      {"key sk-abcdefghij0123- end", "key [REDACTED_KEY] end"},
      {"key sk-proj-abcdefghij--", "key [REDACTED_KEY]"},
      {"AIzaSyA1234567890abcdef-", "[REDACTED_KEY]"},
      // words that merely contain a secret name stay readable
      {"spin: 3 and cwd=/tmp", "spin: 3 and cwd=/tmp"},
      {"pinned: yes", "pinned: yes"},
  };
  expectMasked(std::begin(cases), std::end(cases));
}

TEST(Redaction_widenedRules, maskingTwiceChangesNothing) {
  const char *inputs[] = {R"(password="x" token=y https://u:p@h Authorization: Basic abcd pin: 1)",
                          "Bearer abcdefghijk sk-abcdefghijkl AIzaSyA1234567890abcdefgh"};
  for (const char *input : inputs) {
    const QString once = VelkAppLogger::redactSecrets(QString::fromUtf8(input));
    EXPECT_EQ(VelkAppLogger::redactSecrets(once), once);
  }
}
