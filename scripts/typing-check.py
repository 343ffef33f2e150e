#!/usr/bin/env python3
"""Types requests into the client at machine speed and reads back what was stored.

Run by scripts/typing-check.sh, which brings up the display, the window manager
and the optional load; this part drives one or more runs on that display. Each
run starts the client on a fresh demo hospital, types as the clerk a Charge Entry
request, a central-supply ward request, a colonoscopy result's doctors (twice:
by name, then by their buttons) and an In-Patient Request whose lines open
lists, restarts as the nurse and sends a laboratory order from the clinical
screen, and after every save compares what the database holds with what was
typed. Then, on Charge Entry's visits, the In-Patient list and the nurse's
patient list, a name typed over the rows of another search without Enter and
reached by Down or a click: the request or order saved must be the typed
name's, never the patient the list showed before.

The client runs with ENDO_CHECK_PICKING_STEPS=1: a list a road asks outside a
picking step stops it, and the run names that road.

Within a screen a whole request goes out in one burst of keys at the given
delay; the only waits are for a window to show, as a person waits for it.
"""

import argparse
import datetime
import glob
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from decimal import Decimal

# Key notation: plain characters are typed one by one; {Name} is one key
# (an X keysym or a chord such as alt+s). ⏎ is shorthand for {Return}.
RET = "{Return}"


def keysyms(text):
    out, i = [], 0
    text = text.replace("⏎", RET)
    while i < len(text):
        c = text[i]
        if c == "{":
            j = text.index("}", i)
            out.append(text[i + 1:j])
            i = j + 1
            continue
        out.append({" ": "space", ",": "comma", ".": "period", "-": "minus", "/": "slash"}.get(c, c))
        i += 1
    return out


# The out-patient's request: 15 lines of every kind of entry the screen has.
# (keys, department, item, type, quantity, amount stored). The type is typed
# and shown but the request rows do not keep it; STAT is kept by the nurse's
# order below. Out-patients are priced at rate A and the out-patient price of
# a supply; a doctor's fee is the amount typed.
CHARGE_VISIT = "2600301B"
CHARGE_PATIENT_SEARCH = "VILLANUEVA"
CHARGE_LINES = [
    ("EY⏎EY001⏎⏎S⏎2⏎", "EY", "EY001", "STAT", 2, "13000"),
    ("E3⏎⏎E3001⏎⏎1⏎", "E3", "E3001", "ROUTINE", 1, "18000"),
    ("LB⏎LB001⏎⏎1⏎", "LB", "LB001", "ROUTINE", 1, "350"),
    ("EY⏎EY002⏎⏎R⏎1⏎", "EY", "EY002", "ROUTINE", 1, "9000"),
    ("PH⏎200101⏎⏎3⏎", "PH", "200101", "ROUTINE", 3, "2820"),
    ("EY⏎EY003⏎⏎S⏎1⏎", "EY", "EY003", "STAT", 1, "5000"),
    ("CS⏎BITE⏎⏎⏎4⏎", "CS", "CS0001", "ROUTINE", 4, "360"),
    ("E3⏎⏎E3003⏎S⏎2⏎", "E3", "E3003", "STAT", 2, "1500"),
    ("MD⏎LUNA⏎⏎1500⏎", "MD", "DR004", "", 1, "1500"),
    ("LB⏎LB002⏎S⏎2⏎", "LB", "LB002", "STAT", 2, "1100"),
    ("EY⏎EY010⏎⏎⏎3⏎", "EY", "EY010", "ROUTINE", 3, "18000"),
    ("PH⏎PH0002⏎⏎⏎2⏎", "PH", "PH0002", "ROUTINE", 2, "900"),
    ("CS⏎300101⏎⏎5⏎", "CS", "300101", "ROUTINE", 5, "210"),
    ("E3⏎⏎E3002⏎⏎1⏎", "E3", "E3002", "ROUTINE", 1, "4500"),
    ("EY⏎EY005⏎⏎S⏎1⏎", "EY", "EY005", "STAT", 1, "12000"),
]

# Esc over a typed line, typed on as if the line went on: the exit question
# the Esc asks takes only the keys typed after it shows, so none of these
# answers it. The screen stays open with its line and nothing else opens;
# the question, if it is up, is then answered No by a key typed to it, and
# the line is saved as typed. (line keys, item, quantity, amount stored)
ESC_LINE = ("EY⏎EY001⏎⏎S⏎2⏎", "EY", "EY001", 2, "13000")
ESC_KEYS = "{Escape}{Escape}EY⏎EY002"
# How long a person takes to read a question before answering it; longer
# than Qt's keyboard input interval (400 ms), within which keys are one
# typing.
READING = 0.6
# Windows the keys after the Esc would open, had the screen closed under them.
ESC_NOT_OPENED = ("^Communication", "^Request Entry$", "^List of Patients$", "^PATIENT LIST$")

# The ward's central-supply request for an admission (in-patient price).
WARD_STAY = "2618001"
WARD_LINES = [
    ("20001⏎3⏎⏎", "CS", "20001", 3, "18.75"),
    ("SYRI⏎⏎2⏎⏎", "CS", "20002", 2, "24"),
]
WARD_DOCTOR_SEARCH = "LUNA"
WARD_DOCTOR = "DR004"

# The nurse's laboratory order for the same admission (room rate C): a code
# or the first letters, Enter for the list, Enter to take the row, then the
# remarks panel (Alt+S STAT, Alt+E to close it), Enter over STAT and remarks;
# an exam with a quantity (the prothrombin time) asks it first.
# (keys, item, quantity, STAT chosen, remarks typed, amount stored)
NURSE_LINES = [
    ("C⏎⏎{alt+s}{alt+e}⏎⏎", "L01", 1, True, "", "450"),
    ("PROT⏎⏎BEFORE BREAKFAST{alt+e}2⏎⏎⏎", "L06", 2, False, "BEFORE BREAKFAST", "1300"),
    ("URI⏎⏎{alt+e}⏎⏎", "L03", 1, False, "", "150"),
    ("FAST⏎⏎{alt+s}{alt+e}⏎⏎", "L02", 1, True, "", "220"),
    ("SERUM⏎⏎NPO{alt+e}⏎⏎", "L07", 1, False, "NPO", "290"),
]


def lab_stat_default(clock):
    """The demo's laboratory exams typed here have no STAT rule of their own:
    after 17:00:00 and on Saturdays Remarks Entry opens on STAT."""
    now = datetime.datetime.strptime(clock, "%Y-%m-%d %H:%M:%S")
    return now.time() > datetime.time(17, 0, 0) or now.weekday() == 5


def nurse_line_stored(chosen, typed, preset):
    """The STAT flag and the remarks a line is stored with: STAT chosen, or
    preset by the hour, is the word "STAT", and what was typed stands after it."""
    if chosen:
        return "Y", "STAT"
    if preset:
        return "Y", ("STAT " + typed).rstrip()
    return "N", typed
APPROVER, ACCESS_CODE = "1002", "1234"

# A colonoscopy result: the patient's slips listed newest first, the
# colonoscopy's slip the first; the result form opens on its one request.
RESULT_PATIENT_SEARCH = "MENDOZA"
RESULT_REQUEST = "4904"
# Each pass starts in the Endoscopist's name box and picks the four doctors
# in turn (Endoscopist, Assistant, Colonoscopist, Anesthesiologist). By
# name: the name, Enter for the list, Enter to pick; the cursor is then in
# the next row's name box. By button: Tab, Tab to the row's "...", Space for
# the list, its search replaced, Enter to pick. Then text for the box after
# the last row (TECH). (keys, the doctors' codes by column, TECH)
RESULT_PASSES = [
    ("{ctrl+a}LUNA⏎⏎{ctrl+a}AQUINO⏎⏎{ctrl+a}BONIFACIO⏎⏎{ctrl+a}RIZAL⏎⏎{ctrl+a}TYPED AFTER THE NAMES",
     {"EndoscopistID": "DR004", "AssistantID": "DR001", "colonoscopistID": "DR003", "AnesthesiologistID": "DR002"},
     "TYPED AFTER THE NAMES"),
    ("{Tab}{Tab}{space}{ctrl+a}BONIFACIO⏎{Tab}{Tab}{space}{ctrl+a}RIZAL⏎"
     "{Tab}{Tab}{space}{ctrl+a}LUNA⏎{Tab}{Tab}{space}{ctrl+a}AQUINO⏎{ctrl+a}TYPED AFTER THE BUTTONS",
     {"EndoscopistID": "DR003", "AssistantID": "DR002", "colonoscopistID": "DR004", "AnesthesiologistID": "DR001"},
     "TYPED AFTER THE BUTTONS"),
]

# An In-Patient Request whose lines open lists: an item by its first
# letters, a section's whole list searched, a doctor's fee by name, and a
# code that fixes its row. The requesting doctor is picked first through
# the doctor's button, the list's search (the doctor on file) replaced.
# (keys, department, item, quantity, amount stored)
INPATIENT_SEARCH = "MENDOZA"
INPATIENT_STAY = "2600201"
INPATIENT_DOCTOR_SEARCH = "LUNA"
INPATIENT_DOCTOR = "DR004"
INPATIENT_LINES = [
    ("CS⏎BITE⏎⏎⏎4⏎", "CS", "CS0001", 4, "381"),
    ("E3⏎⏎E3001⏎⏎1⏎", "E3", "E3001", 1, "19500"),
    ("MD⏎LUNA⏎⏎1500⏎", "MD", "DR004", 1, "1500"),
    ("LB⏎LB001⏎⏎1⏎", "LB", "LB001", 1, "450"),
]

# A name typed over the rows another search left, without Enter, then Down
# (or a click on one of those rows) and Enter: the list searches the typed
# name and takes its first row, never the row it showed. A text nobody
# matches, searched so first, opens nothing: the name after it is the one
# whose request is saved. (keys, stay saved, stay the list showed first, the
# line typed, its department, item, quantity)
#
# Charge Entry's visits list everyone, GARCIA's visit first.
TYPED_OVER_VISIT = ("ZZZ{Down}⏎{ctrl+a}SANTOS{Down}⏎", "2600106B", "2600102B", "EY⏎EY001⏎⏎⏎1⏎", "EY", "EY001", 1)
# The In-Patient list shows the GARCIAs; ZZZ finds nobody and says so; TAN is
# typed and a GARCIA row clicked.
TYPED_OVER_INPATIENT_FIRST = "GARCIA⏎{ctrl+a}ZZZ{Down}"
TYPED_OVER_INPATIENT = ("TAN", "2600202", "2600008", "EY⏎EY001⏎⏎⏎1⏎", "EY", "EY001", 1)
# The nurse's patient list shows every stay, TAN's first.
TYPED_OVER_WARD = ("ZZZ{Down}⏎{ctrl+a}GARCIA{Down}⏎", "2600008", "2600202", "URI⏎⏎{alt+e}⏎⏎", "LB", "L03", 1)

# Window-relative points a person clicks: the side menu's items in the main
# window and the doctor button of the ward request.
SIDE_CHARGE_ENTRY = (89, 150)
SIDE_SEND_REQUEST = (89, 265)
SIDE_CSR_REQUEST = (89, 385)
SIDE_INPATIENT_REQUEST = (89, 205)
# The Result Entry group's first item, once the group is open (Alt+R).
SIDE_RESULT_ENTRY = (89, 105)
CSR_DOCTOR_BUTTON = (790, 106)
# In the In-Patient list: the second row of two.
INPATIENT_LIST_SECOND_ROW = (277, 150)
# In the colonoscopy form: the Endoscopist's name box; in the In-Patient
# Request: the requesting doctor's button.
RESULT_ENDOSCOPIST_NAME = (299, 231)
RESULT_SAVE_FROM_CORNER = (225, 27)
INPATIENT_DOCTOR_BUTTON = (217, 222)


def faketime_library():
    """Where the faketime package put its library, which the wrapper preloads."""
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1")) + sorted(glob.glob("/usr/lib/faketime/libfaketime.so.1"))
    if not found:
        sys.exit("libfaketime.so.1 is missing (Debian package faketime)")
    return found[0]


class RunFailed(Exception):
    pass


class Driver:
    def __init__(self, args, run_dir):
        self.args = args
        self.run_dir = run_dir
        self.data = os.path.join(run_dir, "data")
        self.client = None
        self.shots = 0
        self.problems = []
        self.log = open(os.path.join(run_dir, "keys.txt"), "w")

    # -- display -------------------------------------------------------
    def x(self, *argv, check=True):
        return subprocess.run(["xdotool", *argv], capture_output=True, text=True, check=check, timeout=60).stdout

    def windows(self, title):
        out = self.x("search", "--onlyvisible", "--name", title, check=False)
        return [w for w in out.split() if w]

    def wait_window(self, title, timeout=None):
        deadline = time.monotonic() + (timeout or self.args.timeout)
        while time.monotonic() < deadline:
            found = self.windows(title)
            if found:
                return found[-1]
            if self.client and self.client.poll() is not None:
                raise RunFailed(f"the client ended (exit {self.client.returncode}) while waiting for {title!r}{self.client_said()}")
            time.sleep(0.05)
        raise RunFailed(f"no window {title!r} within {timeout or self.args.timeout} s")

    def wait_gone(self, title, timeout=None):
        deadline = time.monotonic() + (timeout or self.args.timeout)
        while time.monotonic() < deadline:
            if not self.windows(title):
                return
            time.sleep(0.05)
        raise RunFailed(f"window {title!r} still open after {timeout or self.args.timeout} s")

    def activate(self, title):
        """A window that a closing one left behind, made the one typed to."""
        self.x("windowactivate", "--sync", self.wait_window(title), check=False)

    def burst(self, where, chunks, save=1):
        """A request's keys in one go; with --trace a chunk at a time, each followed by a screenshot.

        With --look the lines go in one burst and the last `save` chunks (the
        keys that save) after a screenshot of what the lines left on the screen.
        """
        if self.args.look and not self.args.trace:
            self.keys(where, "".join(chunks[:len(chunks) - save]))
            time.sleep(0.5)
            self.shot(f"{where.replace(' ', '-')}-typed")
            if save:
                self.keys(f"{where} save", "".join(chunks[-save:]))
            return
        if not self.args.trace:
            self.keys(where, "".join(chunks))
            return
        for i, chunk in enumerate(chunks, 1):
            self.keys(f"{where} {i}", chunk)
            time.sleep(0.5)
            self.shot(f"{where.replace(' ', '-')}-{i:02d}")

    def keys(self, where, text):
        syms = keysyms(text)
        self.log.write(f"{where}: {text}\n")
        self.log.flush()
        if syms:
            self.x("key", "--clearmodifiers", "--delay", str(self.args.delay), *syms)

    def click(self, window, point):
        self.x("mousemove", "--window", window, str(point[0]), str(point[1]), "click", "1")

    def click_from_corner(self, window, offset):
        """A click at offset (x, y) from the window's bottom right corner."""
        geometry = dict(line.split("=", 1) for line in self.x("getwindowgeometry", "--shell", window).split())
        self.click(window, (int(geometry["WIDTH"]) - offset[0], int(geometry["HEIGHT"]) - offset[1]))

    def shot(self, name):
        self.shots += 1
        path = os.path.join(self.run_dir, f"{self.shots:02d}-{name}.png")
        subprocess.run(["import", "-window", "root", path], capture_output=True, timeout=30)
        return path

    # -- client --------------------------------------------------------
    def start_client(self, user, demo):
        # A list asked outside a picking step stops the client, naming its road.
        env = dict(os.environ, XDG_DATA_HOME=self.data, ENDO_CHECK_PICKING_STEPS="1")
        # The client's clock (the embedded database's too) starts at --clock
        # and runs on; the timers keep the real monotonic clock.
        env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        # The library itself, not the faketime wrapper: the wrapper shares its
        # clock through a named semaphore that a run killed earlier leaves
        # behind, and a later run whose process id it was then fails to start.
        env["FAKETIME"] = "@" + self.args.clock
        env["LD_PRELOAD"] = faketime_library()
        argv = [self.args.client] + (["--demo"] if demo else [])
        self.client_log = os.path.join(self.run_dir, f"client-{user}.log")
        out = open(self.client_log, "w")
        self.client = subprocess.Popen(argv, env=env, stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        login = self.wait_window("^Log In$", timeout=max(self.args.timeout, 60))
        self.x("windowactivate", "--sync", login, check=False)
        self.keys("log-in", user + "{Tab}" + self.args.password + RET)
        return self.wait_window("^ENDOSCOPY - ")

    def client_said(self):
        """The road the picking-step check named, when it stopped the client."""
        try:
            with open(self.client_log) as log:
                for line in log:
                    if "outside a picking step" in line:
                        return ": " + line.strip()
        except (AttributeError, OSError):
            pass
        return ""

    def stop_client(self):
        if self.client and self.client.poll() is None:
            try:
                os.killpg(self.client.pid, signal.SIGTERM)
                self.client.wait(timeout=10)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                try:
                    os.killpg(self.client.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        self.client = None

    # -- database ------------------------------------------------------
    def db(self):
        folder = os.path.join(self.data, "Halvex", "Endoscopy", "hospital")
        c = sqlite3.connect(f"file:{os.path.join(folder, 'CLINICAL_AREA.db')}?mode=ro", uri=True, timeout=10)
        for name in ("STATION", "BILLING"):
            c.execute("ATTACH DATABASE ? AS " + name, (f"file:{os.path.join(folder, name + '.db')}?mode=ro",))
        return c

    def request_rows(self, stay=CHARGE_VISIT):
        with self.db() as c:
            return c.execute("SELECT RequestNum, Department, ItemID, Quantity, Amount, DoctorID FROM tbEndoMaster WHERE IdNum = ?",
                             (stay,)).fetchall()

    def inpatient_rows(self):
        return self.request_rows(INPATIENT_STAY)

    def result_row(self):
        with self.db() as c:
            c.row_factory = sqlite3.Row
            row = c.execute("SELECT EndoscopistID, AssistantID, colonoscopistID, AnesthesiologistID, TECH, SaveDate"
                            " FROM tbEndoResult WHERE RequestNum = ?",
                            (RESULT_REQUEST,)).fetchone()
            return dict(row) if row else {}

    def logbook_rows(self, stay=WARD_STAY):
        with self.db() as c:
            return c.execute("SELECT LogID, RevenueID, ItemID, Quantity, Amount, DoctorID, StatFlag, Remarks, RequestBy"
                             " FROM STATION.tbNurseLogBook WHERE IdNum = ?", (stay,)).fetchall()

    def new_rows(self, read, before, timeout=5.0):
        """Rows added since `before`, waiting briefly for the save to land."""
        deadline = time.monotonic() + timeout
        while True:
            seen = {r[0] for r in before}
            added = [r for r in read() if r[0] not in seen]
            if added or time.monotonic() > deadline:
                return sorted(added, key=lambda r: int(r[0]))
            time.sleep(0.1)

    # -- screens -------------------------------------------------------
    def answer_message(self, where):
        """The message a save shows: its text is kept in a screenshot, Enter closes it."""
        found = None
        deadline = time.monotonic() + self.args.timeout
        while time.monotonic() < deadline and not found:
            for title in ("^Message$", "^Endoscopy$"):
                w = self.windows(title)
                if w:
                    found = (title, w[-1])
                    break
            time.sleep(0.05)
        if not found:
            raise RunFailed(f"{where}: no message after the save")
        self.shot(f"{where}-message")
        # Read before it is answered: a question takes no key of the typing
        # still going on as it shows.
        time.sleep(READING)
        self.keys(f"{where} message", RET)
        self.wait_gone(found[0])
        return found[0] == "^Message$"

    def charge_entry(self, main):
        # The registered out-patients' list opens as a panel of the main
        # window with the click: what is typed after it is the list's.
        self.click(main, SIDE_CHARGE_ENTRY)
        self.keys("patient list", CHARGE_PATIENT_SEARCH + RET + "{alt+p}")
        self.wait_window("^OutPatient Request Entry$")
        before = self.request_rows()
        self.burst("charge entry", [line[0] for line in CHARGE_LINES] + ["{alt+s}"])
        saved = self.answer_message("charge-entry")
        got = self.new_rows(self.request_rows, before)
        want = [(d, item, q, Decimal(a)) for _, d, item, _, q, a in CHARGE_LINES]
        have = [(d, item, int(q), Decimal(str(a))) for _, d, item, q, a, _ in got]
        self.problems += compare("Charge Entry", want, have, ("department", "item", "quantity", "amount"),
                                 [line[0] for line in CHARGE_LINES])
        if not saved:
            self.problems.append("Charge Entry: the save did not say it saved")
        self.keys("charge entry close", "{alt+c}")
        self.wait_gone("^OutPatient Request Entry$")

    def esc_over_typed_line(self, main):
        self.click(main, SIDE_CHARGE_ENTRY)
        self.keys("esc patient list", CHARGE_PATIENT_SEARCH + RET + "{alt+p}")
        self.wait_window("^OutPatient Request Entry$")
        before = self.request_rows()
        self.keys("esc line", ESC_LINE[0])
        self.keys("esc typed on", ESC_KEYS)
        # As long as a person takes to look: whatever the keys did is done.
        time.sleep(1.0)
        self.shot("esc-typed-on")
        if self.client.poll() is not None:
            raise RunFailed(f"the client ended (exit {self.client.returncode}) after Esc{self.client_said()}")
        if not self.windows("^OutPatient Request Entry$"):
            self.problems.append(f"Esc typed on {ESC_KEYS!r}: the screen closed, its line lost")
            return
        for title in ESC_NOT_OPENED:
            if self.windows(title):
                self.problems.append(f"Esc typed on {ESC_KEYS!r}: the keys after it opened {title!r}")
        if self.windows("^Message$"):
            self.activate("^Message$")
            time.sleep(READING)
            self.keys("esc question: No", "{Escape}")
            self.wait_gone("^Message$")
        self.activate("^OutPatient Request Entry$")
        self.keys("esc save", "{alt+s}")
        saved = self.answer_message("esc-save")
        got = self.new_rows(self.request_rows, before)
        _, department, item, quantity, amount = ESC_LINE
        have = [(d, i, int(q), Decimal(str(a))) for _, d, i, q, a, _ in got]
        self.problems += compare("Esc over a typed line", [(department, item, quantity, Decimal(amount))], have,
                                 ("department", "item", "quantity", "amount"), [ESC_LINE[0]])
        if not saved:
            self.problems.append("Esc over a typed line: the save did not say it saved")
        self.keys("esc close", "{alt+c}")
        self.wait_gone("^OutPatient Request Entry$")

    def ward_request(self, main):
        self.click(main, SIDE_CSR_REQUEST)
        csr = self.wait_window("^CSS Request Entry$")
        before = self.logbook_rows()
        self.keys("ward patient", "{alt+n}" + WARD_STAY + RET)
        # The doctor's list is a button a person clicks once the patient shows.
        self.click(csr, CSR_DOCTOR_BUTTON)
        self.burst("ward request", [WARD_DOCTOR_SEARCH + RET] + [line[0] for line in WARD_LINES] + ["{alt+s}"])
        saved = self.answer_message("ward-request")
        got = self.new_rows(self.logbook_rows, before)
        want = [(rev, item, q, Decimal(a), WARD_DOCTOR) for _, rev, item, q, a in WARD_LINES]
        have = [(rev, item, int(q), Decimal(str(a)), doc) for _, rev, item, q, a, doc, *_ in got]
        self.problems += compare("Ward request", want, have, ("revenue", "item", "quantity", "amount", "doctor"),
                                 [line[0] for line in WARD_LINES])
        if not saved:
            self.problems.append("Ward request: the save did not say it saved")
        if self.windows("^CSS Request Entry$"):
            self.keys("ward request close", "{alt+c}")
            self.wait_gone("^CSS Request Entry$")

    def result_doctors(self, main):
        # The Result Entry group, its first item: the request master file.
        self.keys("result group", "{alt+r}")
        self.click(main, SIDE_RESULT_ENTRY)
        self.wait_window("^Request Master File$")
        self.keys("result patient", RESULT_PATIENT_SEARCH + RET + "{Down}{Up}" + RET)
        for n, (keys, codes, tech) in enumerate(RESULT_PASSES, 1):
            where = f"result pass {n}"
            if n > 1:
                # Back on the master file's row: its requests again.
                self.activate("^Request Master File$")
                self.keys(f"{where} slip", RET)
            self.wait_window("^Result Entry$")
            self.keys(f"{where} request", RET)
            form = self.wait_window("^Colonoscopy Result Entry$")
            before = self.result_row().get("SaveDate")
            self.click(form, RESULT_ENDOSCOPIST_NAME)
            # Save and Save/Print share Alt+S, which takes them in turn: the
            # clerk clicks Save.
            self.burst(where, [keys], save=0)
            self.click_from_corner(form, RESULT_SAVE_FROM_CORNER)
            saved = self.answer_message(f"result-{n}")
            self.wait_gone("^Colonoscopy Result Entry$")
            row = self.result_row()
            if not saved or row.get("SaveDate") == before:
                self.problems.append(f"Result {where}: the save did not say it saved")
            for column, code in codes.items():
                if row.get(column) != code:
                    self.problems.append(f"Result {where} typed {keys!r}: {column} {code} -> {row.get(column)}")
            if row.get("TECH") != tech:
                self.problems.append(f"Result {where} typed {keys!r}: the box after the picks {tech!r} -> {row.get('TECH')!r}")
        self.activate("^Request Master File$")
        self.keys("result master close", "{alt+c}")
        self.wait_gone("^Request Master File$")

    def inpatient_request(self, main):
        self.keys("data entry group", "{alt+d}")
        self.click(main, SIDE_INPATIENT_REQUEST)
        self.wait_window("^List of Patients$")
        # The third MENDOZA is the admission: Down enters the list on the
        # first, two more reach the third, and the list's Enter takes it.
        self.keys("in-patient list", INPATIENT_SEARCH + RET + "{Down}{Down}{Down}" + RET)
        request = self.wait_window("^Request Entry$")
        before = self.inpatient_rows()
        self.click(request, INPATIENT_DOCTOR_BUTTON)
        self.burst("in-patient request", ["{ctrl+a}" + INPATIENT_DOCTOR_SEARCH + RET] + [line[0] for line in INPATIENT_LINES] + ["{alt+s}"])
        saved = self.answer_message("in-patient-request")
        got = self.new_rows(self.inpatient_rows, before)
        want = [(d, item, q, Decimal(a), INPATIENT_DOCTOR) for _, d, item, q, a in INPATIENT_LINES]
        have = [(d, item, int(q), Decimal(str(a)), doc) for _, d, item, q, a, doc in got]
        self.problems += compare("In-Patient Request", want, have, ("department", "item", "quantity", "amount", "doctor"),
                                 [line[0] for line in INPATIENT_LINES])
        if not saved:
            self.problems.append("In-Patient Request: the save did not say it saved")
        self.wait_gone("^Request Entry$")
        self.activate("^List of Patients$")
        self.keys("in-patient list close", "{Escape}")
        self.wait_gone("^List of Patients$")

    def typed_over_stored(self, screen, read, typed, before):
        """What the typed name's request or order stored, against the line typed
        (its first two rows: the key, then department, item, quantity); the stay
        the list showed first gets nothing. `before` holds both stays' rows as
        they were."""
        _, saved, shown_first, line, department, item, quantity = typed
        got = [(r[1], r[2], int(r[3])) for r in self.new_rows(lambda: read(saved), before[0])]
        self.problems += compare(f"{screen}, a name typed over another search", [(department, item, quantity)], got,
                                 ("department", "item", "quantity"), [line])
        wrong = self.new_rows(lambda: read(shown_first), before[1], timeout=0)
        if wrong:
            self.problems.append(f"{screen}, a name typed over another search: {len(wrong)} line(s) stored for {shown_first},"
                                 f" the stay the list showed before the typed name")

    def charge_entry_typed_over(self, main):
        keys, saved, shown_first, line = TYPED_OVER_VISIT[:4]
        before = (self.request_rows(saved), self.request_rows(shown_first))
        self.click(main, SIDE_CHARGE_ENTRY)
        self.keys("visits typed over", keys)
        self.wait_window("^OutPatient Request Entry$")
        self.burst("visit typed over", [line, "{alt+s}"])
        self.answer_message("visit-typed-over")
        self.typed_over_stored("Charge Entry", self.request_rows, TYPED_OVER_VISIT, before)
        self.keys("visit typed over close", "{alt+c}")
        self.wait_gone("^OutPatient Request Entry$")

    def inpatient_typed_over(self, main):
        typed, saved, shown_first, line = TYPED_OVER_INPATIENT[:4]
        before = (self.request_rows(saved), self.request_rows(shown_first))
        self.keys("data entry group", "{alt+d}")
        self.click(main, SIDE_INPATIENT_REQUEST)
        listed = self.wait_window("^List of Patients$")
        self.keys("in-patients typed over", TYPED_OVER_INPATIENT_FIRST)
        # Nobody found, said in a message: Enter answers it once it shows.
        self.answer_message("in-patients-nobody")
        self.keys("in-patients typed over", typed)
        self.click(listed, INPATIENT_LIST_SECOND_ROW)
        self.keys("in-patients typed over", RET)
        self.wait_window("^Request Entry$")
        self.burst("in-patient typed over", [line, "{alt+s}"])
        self.answer_message("in-patient-typed-over")
        self.typed_over_stored("In-Patient list", self.request_rows, TYPED_OVER_INPATIENT, before)
        self.wait_gone("^Request Entry$")
        self.activate("^List of Patients$")
        self.keys("in-patient list close", "{Escape}")
        self.wait_gone("^List of Patients$")

    def nurse_typed_over(self, main):
        keys, saved, shown_first, line = TYPED_OVER_WARD[:4]
        before = (self.logbook_rows(saved), self.logbook_rows(shown_first))
        self.click(main, SIDE_SEND_REQUEST)
        self.wait_window("^PATIENT LIST$")
        self.keys("nurse patient list typed over", keys)
        self.wait_window("^Clinical Procedures$")
        self.burst("laboratory typed over", ["{alt+b}", line, "{alt+a}", "{alt+s}"], save=2)
        self.wait_window("^User Validation$")
        self.keys("approval", APPROVER + "{Tab}" + ACCESS_CODE + RET)
        self.wait_gone("^User Validation$")
        self.typed_over_stored("Patient list", self.logbook_rows, TYPED_OVER_WARD, before)

    def nurse_order(self, main):
        self.click(main, SIDE_SEND_REQUEST)
        self.wait_window("^PATIENT LIST$")
        self.keys("nurse patient list", "{Tab}{Tab}" + WARD_STAY + RET + "{Down}" + RET)
        self.wait_window("^Clinical Procedures$")
        before = self.logbook_rows()
        self.burst("laboratory request", ["{alt+b}"] + [line[0] for line in NURSE_LINES] + ["{alt+a}", "{alt+s}"], save=2)
        self.wait_window("^User Validation$")
        self.keys("approval", APPROVER + "{Tab}" + ACCESS_CODE + RET)
        self.wait_gone("^User Validation$")
        got = self.new_rows(self.logbook_rows, before)
        preset = lab_stat_default(self.args.clock)
        want = [("LB", item, q, Decimal(a), *nurse_line_stored(chosen, typed, preset)) for _, item, q, chosen, typed, a in NURSE_LINES]
        have = [(rev, item, int(q), Decimal(str(a)), stat or "", remarks or "") for _, rev, item, q, a, _, stat, remarks, _ in got]
        self.problems += compare("Laboratory order", want, have, ("revenue", "item", "quantity", "amount", "stat", "remarks"),
                                 [line[0] for line in NURSE_LINES])

    def run(self):
        try:
            main = self.start_client("ENDO", demo=True)
            self.esc_over_typed_line(main)
            self.charge_entry(main)
            self.ward_request(main)
            # The result first: the in-patient request adds a slip before its slips.
            self.result_doctors(main)
            self.inpatient_request(main)
            self.stop_client()
            main = self.start_client("NURSE", demo=False)
            self.nurse_order(main)
            self.stop_client()
            main = self.start_client("ENDO", demo=False)
            self.charge_entry_typed_over(main)
            self.inpatient_typed_over(main)
            self.stop_client()
            main = self.start_client("NURSE", demo=False)
            self.nurse_typed_over(main)
        except (RunFailed, subprocess.TimeoutExpired, subprocess.CalledProcessError, sqlite3.Error) as e:
            self.problems.append(f"stopped: {e}")
        finally:
            # Stopped or not, no client outlives its run.
            if self.problems:
                self.shot("end")
            self.stop_client()
            self.log.close()
        return self.problems


def compare(screen, want, have, fields, keys):
    """Line by line: what was typed against what the save stored."""
    problems = []
    for i in range(max(len(want), len(have))):
        w = want[i] if i < len(want) else None
        h = have[i] if i < len(have) else None
        if w == h:
            continue
        typed = f" typed {keys[i]!r}" if i < len(keys) else ""
        if h is None:
            problems.append(f"{screen} line {i + 1}{typed}: not stored (want {fmt(w, fields)})")
        elif w is None:
            problems.append(f"{screen} extra stored line {i + 1}: {fmt(h, fields)}")
        else:
            diffs = ", ".join(f"{f} {a!s} -> {b!s}" for f, a, b in zip(fields, w, h) if a != b)
            problems.append(f"{screen} line {i + 1}{typed}: {diffs}")
    return problems


def fmt(row, fields):
    return ", ".join(f"{f} {v!s}" for f, v in zip(fields, row))


def main():
    # Ended from outside: unwind, so that the running client is stopped.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--client", required=True)
    p.add_argument("--delay", type=int, default=5)
    p.add_argument("--runs", type=int, default=1)
    p.add_argument("--timeout", type=float, default=20.0, help="seconds to wait for a window")
    p.add_argument("--password", default=os.environ.get("ENDO_DEMO_PASSWORD", "demo"))
    p.add_argument("--out", required=True, help="folder for each run's key log and screenshots")
    p.add_argument("--keep", action="store_true", help="keep the folders of runs stored as typed too")
    p.add_argument("--load", default="quiet")
    p.add_argument("--trace", action="store_true", help="send each line apart with a screenshot after it")
    p.add_argument("--look", action="store_true", help="a screenshot of each request before its save key")
    p.add_argument("--clock", default="2026-12-16 10:00:00", help="the client's clock at its start, YYYY-MM-DD HH:MM:SS")
    args = p.parse_args()

    ok = 0
    for n in range(1, args.runs + 1):
        run_dir = os.path.join(args.out, f"run{n:02d}")
        os.makedirs(run_dir, exist_ok=True)
        started = time.monotonic()
        problems = Driver(args, run_dir).run()
        took = time.monotonic() - started
        if problems:
            print(f"run {n}: DIFFERENCES ({took:.0f} s), screenshots and keys in {run_dir}")
            for line in problems:
                print("   " + line)
        else:
            ok += 1
            print(f"run {n}: OK ({took:.0f} s)")
            if not args.keep:
                shutil.rmtree(run_dir, ignore_errors=True)
        sys.stdout.flush()
    print(f"stored as typed: {ok} of {args.runs} at {args.delay} ms ({args.load}, clock from {args.clock})")
    return 0 if ok == args.runs else 1


if __name__ == "__main__":
    sys.exit(main())
