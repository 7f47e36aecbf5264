// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// A pass phrase or PIN. It is never logged nor put in an error text, and its bytes are
// overwritten (OPENSSL_cleanse) when it is wiped or destroyed. Move-only, so that no stray
// copy outlives the use.
class UDFSecret {
public:
  UDFSecret() = default;
  explicit UDFSecret(QByteArrayView bytes);
  // The UTF-8 bytes of `text`; the temporary conversion is cleansed as well.
  static UDFSecret fromString(const QString &text);

  UDFSecret(UDFSecret &&other) noexcept;
  UDFSecret &operator=(UDFSecret &&other) noexcept;
  UDFSecret(const UDFSecret &) = delete;
  UDFSecret &operator=(const UDFSecret &) = delete;
  ~UDFSecret();

  // NUL-terminated bytes for C interfaces; valid until the secret is wiped or changed.
  const char *c_str() const;
  qsizetype size() const;
  bool isEmpty() const { return size() == 0; }

  // Overwrites the bytes with zeros and empties the secret; the storage is kept, so the
  // overwrite can be observed.
  void wipe();

private:
  std::vector<char> m_bytes{'\0'};
};
