// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSecret.h"

#include <QByteArray>

#include <openssl/crypto.h>

#include <utility>

// Holds a secret as a byte vector ending in a NUL, which size() leaves out; wiping or moving from
// it leaves that single NUL, an empty secret.
UDFSecret::UDFSecret(QByteArrayView bytes) {
  // Room for the NUL is reserved first, since a reallocation in push_back would free an uncleansed
  // copy.
  m_bytes.reserve(static_cast<size_t>(bytes.size()) + 1);
  m_bytes.assign(bytes.begin(), bytes.end());
  m_bytes.push_back('\0');
}

UDFSecret UDFSecret::fromString(const QString &text) {
  QByteArray utf8 = text.toUtf8();
  UDFSecret secret(utf8);
  OPENSSL_cleanse(utf8.data(), static_cast<size_t>(utf8.size()));
  return secret;
}

UDFSecret::UDFSecret(UDFSecret &&other) noexcept : m_bytes(std::move(other.m_bytes)) { other.m_bytes.assign(1, '\0'); }

UDFSecret &UDFSecret::operator=(UDFSecret &&other) noexcept {
  if (this != &other) {
    // The old bytes must be overwritten before the move releases their storage.
    wipe();
    m_bytes = std::move(other.m_bytes);
    other.m_bytes.assign(1, '\0');
  }
  return *this;
}

UDFSecret::~UDFSecret() { wipe(); }

const char *UDFSecret::c_str() const { return m_bytes.data(); }

qsizetype UDFSecret::size() const { return static_cast<qsizetype>(m_bytes.size()) - 1; }

void UDFSecret::wipe() {
  OPENSSL_cleanse(m_bytes.data(), m_bytes.size());
  m_bytes.resize(1);
}
