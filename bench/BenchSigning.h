// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSigningIdentity.h"

// A signer made in memory for the signature benchmarks.
namespace BenchSigning {

// A fresh RSA-2048 key with a self-signed certificate valid for a year, so that anchoring
// the certificate makes its signatures trusted.
UDFSigningIdentity selfSignedIdentity();

}
