# SPDX-License-Identifier: LicenseRef-Proprietary
"""sign_end_to_end.py PROGRAM DATA_HOME CARD_FILE CARD_HOLDER PIN CARD_COPY P12_FILE P12 PASS_PHRASE P12_COPY

Signs two open documents from the sign sheet: CARD_FILE with the smart-card identity named
CARD_HOLDER (a SoftHSM2 token the caller set up), its PIN asked in the program's own PIN dialog,
saved as CARD_COPY; then P12_FILE with the PKCS#12 file P12 and its pass phrase, saved as P12_COPY.
The caller checks both copies with openssl and velkudf.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import BUTTON, Atspi, Studio, keys, run, step, type_text, wait_until  # noqa: E402

SHEET = "Electronically Sign UYAP .udf (sign.sgn)"
SIGN = "Sign  Save .udf…"
SAVE_PANEL = "Save Electronically Signed UYAP .udf"


def finish_signing(studio, copy):
    """Accepts the save panel with copy and waits for the signed copy's summary."""
    studio.type_into_panel(SAVE_PANEL, copy)
    studio.gone(Atspi.Role.DIALOG, SHEET, 120)
    studio.find((Atspi.Role.LABEL, Atspi.Role.FILLER), f"✓ Signed & verified: {os.path.basename(copy)}", exact=False, timeout=60)


def open_tab(studio, name):
    studio.click(studio.find(Atspi.Role.FILLER, name))
    wait_until(f"{name} to be shown", lambda: studio.window().get_name().startswith(name), 60)


def scenario(arguments):
    program, data_home, card_file, holder, pin, card_copy, p12_file, p12, pass_phrase, p12_copy = arguments
    with Studio(program, data_home) as studio:
        studio.start(card_file)
        studio.wait_log(f"Opened {os.path.basename(card_file)}")
        studio.start_again(p12_file)
        studio.wait_log(f"Opened {os.path.basename(p12_file)}")

        step("sign with a smart card: choose the identity, give the PIN, save the copy")
        open_tab(studio, os.path.basename(card_file))
        studio.menu("Electronically Sign (.p12 / Smart Card)…")
        sheet = studio.find(Atspi.Role.DIALOG, SHEET)
        identity = studio.find(BUTTON + (Atspi.Role.LIST_ITEM, Atspi.Role.FILLER), holder, root=sheet, timeout=120)
        studio.click(identity)
        studio.press(studio.find(BUTTON, SIGN, root=sheet))
        pin_dialog = studio.find(Atspi.Role.DIALOG, "Smart Card PIN")
        pin_field = wait_until("the PIN field", lambda: next(
            (n for n in studio.descendants_of(pin_dialog) if n.get_role() == Atspi.Role.PASSWORD_TEXT), None), 20)
        studio.focus(pin_field)
        type_text(pin)
        keys("Return")
        studio.gone(Atspi.Role.DIALOG, "Smart Card PIN")
        finish_signing(studio, card_copy)

        step("sign with a PKCS#12 file and its pass phrase")
        open_tab(studio, os.path.basename(p12_file))
        studio.menu("Electronically Sign (.p12 / Smart Card)…")
        sheet = studio.find(Atspi.Role.DIALOG, SHEET)
        studio.press(studio.find(Atspi.Role.PAGE_TAB, "PKCS#12 File (.p12 / .pfx)", root=sheet))
        studio.press(studio.find(BUTTON, "Choose .p12 / .pfx…", root=sheet))
        studio.type_into_panel("Choose .p12 / .pfx…", p12)
        studio.find(Atspi.Role.LABEL, os.path.basename(p12), root=sheet)
        pass_field = studio.find(Atspi.Role.PASSWORD_TEXT, "Certificate PIN / Password (never saved)", root=sheet)
        studio.focus(pass_field)
        type_text(pass_phrase)
        studio.press(studio.find(BUTTON, SIGN, root=sheet))
        finish_signing(studio, p12_copy)

        studio.quit()


if __name__ == "__main__":
    run(scenario)
