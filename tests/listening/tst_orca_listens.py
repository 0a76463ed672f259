#!/usr/bin/env python3
"""What a blind pupil hears: the real program driven with the keyboard alone
while the Orca screen reader listens, and what Orca spoke.

    tst_orca_listens.py PROGRAM [RUNS]

Each run starts a private desktop with Orca (orca_session.py), starts the
program, does every task of the four calculation pages by keyboard, and checks
the utterances Orca logged: the tabs with their places, each result with its
unit in words, a failure, a unit choice, and a review of a page brought to
front. Orca's debug file is followed as it grows, and each wait ends on what
it waits for there: an utterance, utterances in order, or the end of Orca's
handling of a focus change (all it says for one) and of the events queued
behind it. It never waits for a fixed time nor presses a key again; a timeout
is only a limit, after which the test fails with what was heard.
ZETRIX_ORCA_KEEP=1 keeps the session's folder (Orca's debug file, the speech
file).
"""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_session import OrcaSession, SessionError  # noqa: E402

PROGRAM = None

# Qt 6.4 shows the result as a notification, which Orca reads with its role
# first; Qt 6.8 announces it, which Orca reads alone.
NOTIFIED = r"^(powiadomienie )?"


class ListeningTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = OrcaSession(keep=os.environ.get("ZETRIX_ORCA_KEEP") == "1")
        try:
            cls.session.start()
            cls.session.start_program([PROGRAM], {
                # Whatever the machine's own settings say, a Polish pupil.
                "LC_ALL": "pl_PL.UTF-8", "LANG": "pl_PL.UTF-8", "QT_QPA_PLATFORM": "xcb",
            })
            # The window is up, focused on its tab row, once Orca says so.
            cls.session.wait_for_speech(r"^Inne lista zakładek stron", timeout=60)
        except BaseException:
            cls.session.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.session.keep:
            print("session kept in", cls.session.root, file=sys.stderr)
        cls.session.stop()

    # -- steps as a user takes them ----------------------------------------

    def hear(self, pattern, timeout=20):
        return self._heard(self.session.wait_for_speech, pattern, timeout)

    def _heard(self, wait, *args):
        try:
            return wait(*args)
        except SessionError as error:
            # The session's folder is kept for a look at what went wrong.
            self.session.keep = True
            self.fail("%s\n%s" % (error, self.session.diagnosis()))

    def press(self, key, then):
        """Presses the key and waits for what it must make Orca say."""
        self.session.mark()
        self.session.keys(key)
        return self.hear(then)

    def press_and_hear(self, key, *parts):
        """Presses the key and waits for the parts to be said in order, each
        within one utterance, in one utterance or several (Orca 48 says in
        one what 43 says in two)."""
        self.session.mark()
        self.session.keys(key)
        self._heard(self.session.wait_for_sequence, parts, 20)

    def focus_moved_by(self, key):
        """Presses a key that moves the focus and returns all Orca said for
        the control it landed on. Orca may say more than one thing for it:
        the page, the group, then the control; the next key waits until it
        has said the last, so that nothing late is taken for the next key's,
        and until Orca has taken the other events the key brought."""
        self.session.mark()
        self.session.keys(key)
        return self._heard(self.session.wait_for_focus, 20)

    def tab_to(self, pattern, most=25):
        """Tabs on until Orca names the control wanted."""
        for _ in range(most):
            said = self.focus_moved_by("Tab")
            if any(re.search(pattern, line) for line in said):
                return pattern
        self.fail("Tab never reached %r" % pattern)

    def page(self, name, place=None):
        """Ctrl+Tab on to the page. From the tab row its tab is read, with its
        place; from inside a page the focus moves into the new page, which is
        read by its name."""
        for _ in range(5):
            said = self.focus_moved_by("ctrl+Tab")
            for i, line in enumerate(said):
                if line.startswith(name + " zakładka strony"):
                    if place:
                        self.assertTrue(any(re.match(r"^%d\sz\s5\.?$" % place, rest) for rest in said[i + 1:]),
                                        "no place %d of 5 after the tab: %r" % (place, said))
                    return
                # Orca 48 reads the page's name, then its first text, then the role.
                if line.startswith(name + " ") and line.rstrip(".").endswith("panel"):
                    self.assertIsNone(place, "the focus was not on the tab row")
                    return
        self.fail("no page %s" % name)

    def enter(self, field, text):
        self.tab_to(r"^%s: napis" % field)
        self.session.type(text)

    def calculate(self, button, result):
        self.tab_to(r"^%s przycisk" % button)
        return self.press("space", NOTIFIED + result)

    # -- the tasks, in the order a pupil might take them --------------------

    def test_1_tabs_are_read_with_their_places(self):
        self.page("Obliczenia", 1)
        self.page("Obwód", 2)
        self.page("Pole", 3)
        self.page("Objętość", 4)
        self.page("Inne", 5)

    def test_2_arithmetic_results(self):
        self.page("Obliczenia")
        self.enter("Składnik pierwszy", "1,5")
        self.enter("Składnik drugi", "2,5")
        self.calculate("Oblicz Sumę", r"Suma: 4,00\.?$")
        self.enter("Dzielna", "7")
        self.enter("Dzielnik", "2")
        self.calculate("Oblicz iloraz", r"Iloraz: 3,50\.?$")

    def test_3_a_failure_is_read_whole(self):
        self.page("Inne")
        self.page("Obliczenia")
        self.enter("Odjemna", "abc")
        self.enter("Odjemnik", "1")
        self.tab_to(r"^Oblicz Różnicę przycisk")
        # The pupil hears the box out, its button included, before closing
        # it. Orca 48 drops the window events that later ones cancel: a box
        # it meets only once gone is to it a focus that never left, and
        # nothing is said.
        self.press_and_hear("space", r"'abc' is not a valid floating point value\.", r"\bOK przycisk")
        # Back in the window, the button pressed is read with its role.
        self.press_and_hear("Return", r"\bZetrix v1\.0\b", r"\bOblicz Różnicę przycisk")

    def test_4_perimeter_with_a_unit_in_words(self):
        self.page("Obwód")
        self.enter("Szerokość", "3,5")
        self.enter("Wysokość", "4")
        # The group is announced by its caption as the focus enters it, each
        # button with its place among the five, and the arrow key chooses the
        # next unit.
        self.press_and_hear("Tab", r"\bJednostka\b", r"\bMilimetry\b", r"niewybrany przycisk radiowy", r"1\sz\s5")
        self.press_and_hear("Down", r"Jednostka", r"Centymetry", r"wybrany przycisk radiowy", r"2\sz\s5")
        self.calculate("Oblicz Obwód", r"Obwód: 15,00 centymetra\.?$")

    def test_5_areas_in_square_units(self):
        self.page("Pole")
        self.enter("Bok pierwszy", "3")
        self.enter("Bok drugi", "4")
        self.calculate("Oblicz", r"Pole: 12,00 jednostki kwadratowej\.?$")
        self.tab_to(r"^Milimetry")
        self.press_and_hear("Down", r"Centymetry", r"wybrany przycisk radiowy")
        self.tab_to(r"^Bok pierwszy: napis")
        self.calculate("Oblicz", r"Pole: 12,00 centymetra kwadratowego\.?$")

    def test_6_volume_in_cubic_units(self):
        self.page("Objętość")
        self.enter("Szerokość", "2")
        self.enter("Długość", "3")
        self.enter("Wysokość", "4")
        self.tab_to(r"^Milimetry")
        for unit in ("Centymetry", "Decymetry", "Metry"):
            self.press_and_hear("Down", r"\b%s" % unit, r"wybrany przycisk radiowy")
        self.calculate("Oblicz objętość", r"Objętość: 24,00 metra sześciennego\.?$")

    def review(self, key, pattern=r"."):
        """A review key: Orca reads one line for it, and the next key waits
        for that line, so that each line is taken for its own key."""
        return self.press(key, pattern)

    def test_7_review_reads_the_page_in_front(self):
        # Reviewing the window while other pages are hidden must not keep
        # them blank once they come to front.
        # Orca's key with the keypad's 7 goes to the review's first line, the
        # tab row.
        self.page("Inne")
        self.review("Insert+KP_Home", r"Obliczenia Obwód Pole Objętość Inne")
        self.review("KP_Prior", r"Pomoc")
        self.page("Objętość")
        self.review("Insert+KP_Home", r"Obliczenia Obwód Pole Objętość Inne")
        said = []
        for _ in range(20):
            said.append(self.review("KP_Prior"))
            if "OBJĘTOŚĆ" in said[-1]:
                break
        # The raised 3 stands higher than its row, on a line of its own.
        review = " | ".join(said)
        self.assertRegex(review, r"Szerokość: \| niewybrany Milimetry")
        self.assertRegex(review, r"\| sześciennego \| OBJĘTOŚĆ: 24,00 metra$")

def main():
    global PROGRAM
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    PROGRAM = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    for run in range(1, runs + 1):
        start = time.monotonic()
        result = unittest.TextTestRunner(verbosity=2).run(
            unittest.defaultTestLoader.loadTestsFromTestCase(ListeningTest))
        print("run %d of %d: %s in %.1f s" % (run, runs, "passed" if result.wasSuccessful() else "FAILED",
                                             time.monotonic() - start), file=sys.stderr)
        if not result.wasSuccessful():
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
