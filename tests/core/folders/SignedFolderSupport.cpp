// SPDX-License-Identifier: LicenseRef-Proprietary
// The throw-away PKI of the signature tests signs the documents of the audit tests too; it is
// compiled into this executable as well, so that both stay one piece of code.
#include "tests/core/sign/SignTestSupport.cpp"
