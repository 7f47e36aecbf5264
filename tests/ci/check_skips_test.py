#!/usr/bin/env python3
# .ci/check-skips over results that ctest itself wrote: a test tree of shell commands that
# print what GoogleTest prints, with the label and the skip rule the real test folders get.
# Usage: check_skips_test.py CTEST
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".ci", "check-skips")
CTEST = sys.argv.pop(1) if len(sys.argv) > 1 else "ctest"


def skipping(reason):
    return f"echo 'x.cpp:12: Skipped'; echo '{reason}'; echo '[  SKIPPED ] 1 test'"


PASSING = "echo '[  PASSED  ] 1 test'"


def run_check(tests):
    """Runs `tests` (name, label, shell command) with ctest, then the check over its results."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "CTestTestfile.cmake"), "w", encoding="utf-8") as listing:
            for name, label, command in tests:
                listing.write(f'add_test([=[{name}]=] /bin/sh -c [=[{command}]=])\n')
                listing.write(f'set_tests_properties([=[{name}]=] PROPERTIES '
                              f'SKIP_REGULAR_EXPRESSION [=[\\[  SKIPPED \\]]=] LABELS "{label}")\n')
        junit = os.path.join(folder, "results.xml")
        subprocess.run([CTEST, "--test-dir", folder, "--output-junit", junit], check=True, capture_output=True)
        return subprocess.run([CHECK, folder, junit], capture_output=True, text=True, env=dict(os.environ, CTEST=CTEST))


class CheckSkips(unittest.TestCase):
    def test_skipped_desktop_libreoffice_and_shared_folder_tests_fail_the_run(self):
        samples = "needs the shared folder beside the repository: /src/../shared/samples is not there"
        checked = run_check([
            ("UDFStudioEndToEnd.opensEditsAndSaves", "desktop", skipping("no accessibility bus: timed out")),
            ("DocxRoundTrip_libreOffice.readsOurPackage", "core", skipping("set VELKUDF_LIBREOFFICE_TESTS=1")),
            ("CLI_samples.inspectsEverySample", "cli", skipping(samples)),
            ("UDFTextRecognizer.readsTurkish", "core", skipping("tr_TR.UTF-8 locale not installed")),
            ("UDFStudioEndToEnd.prints", "desktop", PASSING),
        ])
        self.assertEqual(checked.returncode, 1, checked.stderr)
        first = checked.stderr.splitlines()[0]
        self.assertIn("CLI_samples.inspectsEverySample, DocxRoundTrip_libreOffice.readsOurPackage, "
                      "UDFStudioEndToEnd.opensEditsAndSaves", first)
        self.assertIn("UDFStudioEndToEnd.opensEditsAndSaves: no accessibility bus: timed out", checked.stderr)
        self.assertIn(f"CLI_samples.inspectsEverySample: {samples}", checked.stderr)
        for allowed in ("UDFTextRecognizer.readsTurkish", "UDFStudioEndToEnd.prints"):
            self.assertNotIn(allowed, checked.stderr)

    def test_a_run_that_skips_only_other_tests_passes(self):
        checked = run_check([
            ("UDFStudioEndToEnd.opensEditsAndSaves", "desktop", PASSING),
            ("CLI_exportRtf.libreOfficeReadsTheSampleText", "cli", PASSING),
            ("UDFTextRecognizer.readsTurkish", "core", skipping("tr_TR.UTF-8 locale not installed")),
        ])
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertEqual(checked.stderr, "")

    def test_results_that_are_missing_fail_the_run(self):
        with tempfile.TemporaryDirectory() as folder:
            checked = subprocess.run([CHECK, folder, os.path.join(folder, "results.xml")], capture_output=True, text=True)
        self.assertEqual(checked.returncode, 1)
        self.assertIn("did not run", checked.stderr)


if __name__ == "__main__":
    unittest.main()
