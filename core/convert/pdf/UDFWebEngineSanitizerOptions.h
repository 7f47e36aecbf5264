// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Included once, by the main source of each program that renders PDF. Under AddressSanitizer,
// Qt WebEngine's own Chromium code frees some objects with a size other than the allocated one
// and keeps some allocations until the process ends; neither is ours, so the sanitizer is told
// to pass over both there. Other builds get nothing from this header.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options() { return "new_delete_type_mismatch=0"; }
// The tool's standard error is read by scripts: no report of the suppressions used.
extern "C" const char *__lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char *__lsan_default_suppressions() { return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n"; }
#endif
