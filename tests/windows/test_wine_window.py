"""The Windows program under Wine as a user meets it: keys and clicks through xdotool, the texts
read back from the clipboard that Wine shares with X, the frame and the stacking from the window
manager (xwininfo, xprop), and the files it opens from Wine's trace of its file calls. Windows'
display scaling is the Wine prefix's LogPixels, which TESSOVAR_LOGPIXELS names (tests/windows/
at-dpi.sh sets both): 96 at 100 %, 144 at 150 %."""

import getpass
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
# TESSOVAR_BIN names tessovar.exe here.
from test_window import BIN, WindowDriver, end_process, run, start_program, wait_for  # noqa: E402

# change_probe.exe, the window telling each Change of its query box.
CHANGE_PROBE = os.environ.get("CHANGE_PROBE")

SCALE = int(os.environ.get("TESSOVAR_LOGPIXELS", "96")) / 96
# The client area of the window in the screen's pixels: 466 by 418 of its own.
CLIENT_WIDTH, CLIENT_HEIGHT = (int(size * SCALE + 0.5) for size in (466, 418))


class WindowsProgram(WindowDriver):
    """tessovar.exe started afresh under Wine for each test, with the focus in the query box, as
    a user starts it: the platform and its font engine the program's own choice."""

    @classmethod
    def program_environment(cls):
        environment = dict(os.environ)
        environment.pop("WINEQT_QPA_PLATFORM", None)
        return environment

    program = BIN

    def setUp(self):
        start_program(self, self.program_environment(), ["wine", self.program],
                      stdout=self.program_output(), stderr=self.program_errors())
        self.window_id = wait_for(self.find_window, "the window to be mapped", seconds=60)
        self.frame_id = self.parent_of(self.window_id)
        run("xdotool", "windowactivate", "--sync", self.window_id)
        wait_for(lambda: run("xdotool", "getwindowfocus").strip() == self.window_id, "the window focused")

    def program_output(self):
        return subprocess.DEVNULL

    def program_errors(self):
        return subprocess.DEVNULL

    def copied(self):
        """What the box with the focus holds, as Ctrl+A and Ctrl+C put it on the clipboard."""
        # xclip stays behind to hold the emptied clipboard, with no output of ours kept open.
        subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.key("ctrl+a", "ctrl+c")
        return wait_for(lambda: run("xclip", "-selection", "clipboard", "-o"), "a copied text")

    def click_at_twips(self, left, top):
        """Clicks the control at that place of the client area, which lies at the bottom of the
        window, centred, inside Wine's frame."""
        x, y, width, height = self.geometry(self.window_id)
        border = (width - CLIENT_WIDTH) // 2
        x += border
        y += height - CLIENT_HEIGHT - border
        run("xdotool", "mousemove", str(x + int((left / 15 + 6) * SCALE)), str(y + int((top / 15 + 6) * SCALE)),
            "click", "1")

    def look_up_djnz(self):
        self.type("djnz")
        self.key(*["Tab"] * 5)  # List1, Text2, Check1, Check2, Text3
        self.assertEqual(self.copied(), "DJNZ Rn,rel")


class RunningWindow(WindowsProgram):
    def test_starts_centred(self):
        # Wine draws the frame (tests/windows/run.sh): the X window is the whole window.
        x, y, outer_width, outer_height = self.geometry(self.window_id)
        screen_width, screen_height = map(int, re.search(r"dimensions:\s+(\d+)x(\d+)", run("xdpyinfo")).groups())
        self.assertGreater(outer_width, CLIENT_WIDTH)
        self.assertGreater(outer_height, CLIENT_HEIGHT + 15 * SCALE)  # a title bar
        # Within one of the window's own pixels, which at a scale above 100 % are more than one of
        # the screen's: Qt places the window in its own pixels.
        self.assertAlmostEqual(x, (screen_width - outer_width) / 2, delta=SCALE)
        # The program centres the frame Windows reports before the first show; Wine reports one
        # 5 of its pixels at 100 % (scaled with the display) taller than the frame it then draws,
        # so the window stands half that low here.
        self.assertAlmostEqual(y, (screen_height - outer_height) / 2 + 2.5 * SCALE, delta=SCALE)

    def test_look_up_and_delay(self):
        self.look_up_djnz()

        self.key("Tab", "Tab")  # Text4, Text5
        self.type("100")
        self.key("Tab", "Tab")  # the unit button, Text6
        self.assertEqual(self.copied(), "DELAYUS(46);")

        self.key("shift+Tab", "shift+Tab", "shift+Tab")  # back to Text4
        listing = self.copied().split("\n")
        self.assertEqual(len(listing), 13)
        self.assertEqual(listing[0], ";In A51 File: 延时范围9us - 518us")
        self.assertEqual(listing[-1], "extern void DELAYUS(unsigned char i);")

    def test_stay_on_top(self):
        position = self.geometry(self.frame_id)
        self.click_at_twips(4110, 795)  # Check1, 置于顶层
        wait_for(lambda: "_NET_WM_STATE_ABOVE" in self.window_property("_NET_WM_STATE"), "the window kept above")
        self.click_at_twips(4110, 795)
        wait_for(lambda: "_NET_WM_STATE_ABOVE" not in self.window_property("_NET_WM_STATE"), "the window back")
        self.assertEqual(self.geometry(self.frame_id), position)


# fcitx5 with pinyin as its one input method, active in every window from the start, without
# prediction: its settings in a home of its own.
FCITX5_SETTINGS = {
    "profile": """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
""",
    "config": """[Behavior]
ActiveByDefault=True
ShareInputState=All
""",
    "conf/pinyin.conf": """PredictionEnabled=False
CloudPinyinEnabled=False
""",
    # fcitx5's XIM offers no on-the-spot style unless asked (xim.conf, UseOnTheSpot), so Wine takes
    # the root-window style: the letters being composed and the candidates stand in fcitx5's own
    # window, and the program gets what is committed. Asked for, Wine composes in the box, but
    # then loses a commit of Chinese (one of letters as typed still goes in).
}
IDEOGRAPHS = re.compile(r"[\u4e00-\u9fff]+")


def delay_listing_8bit_even(name):
    """Text4 for an even delay up to 518 us under a routine name, line by line as the generator
    builds it from the name."""
    segment = f"?PR?_{name}?{name}"
    return [";In A51 File: 延时范围9us - 518us", "", f"{segment} SEGMENT CODE", f"PUBLIC _{name}",
            f"RSEG  {segment}", f"_{name}:", "    DJNZ R7,$", "    NOP", "    RET", "    End", "",
            "/*In C File:*/", f"extern void {name}(unsigned char i);"]


class ChineseInputMethod(WindowsProgram):
    """Chinese typed as on Windows, through its own input-method path: fcitx5's pinyin over XIM,
    which Wine turns into IMM32's composition messages for the program, as Microsoft Pinyin sends
    them on Windows; Qt's Windows input context turns those into the input-method events the
    boxes take. Pinyin is on from the start: letters typed compose, Space commits the first
    candidate."""

    @classmethod
    def setUpClass(cls):
        if not any(re.fullmatch(r"zh_CN\.utf-?8", name, re.I) for name in run("locale", "-a").split()):
            raise AssertionError("the zh_CN.UTF-8 locale is missing: sh tests/windows/add-locale.sh")
        cls.fcitx_home = tempfile.TemporaryDirectory()
        home = cls.fcitx_home.name
        for name, text in FCITX5_SETTINGS.items():
            path = os.path.join(home, ".config", "fcitx5", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as settings:
                settings.write(text)
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME", "XDG_DATA_HOME")}
        environment.update(HOME=home, LANG="zh_CN.UTF-8", XDG_RUNTIME_DIR=home)
        cls.fcitx = subprocess.Popen(["fcitx5", "--disable=all", "--enable=xcb,xim,keyboard,pinyin,punctuation,classicui"],
                                     env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: "@server=fcitx" in run("xprop", "-root", "XIM_SERVERS"), "fcitx5's XIM server",
                     seconds=30)
        except AssertionError:
            cls.tearDownClass()
            raise
        # The first program a freshly started fcitx5 meets over XIM has been seen to hang before
        # its window maps (in two runs of five), the programs after it never: one is started and
        # ended before the tests, whether its window maps or not.
        first = subprocess.Popen(["wine", BIN], env=cls.program_environment(), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            wait_for(cls.find_window, "the first window to be mapped", seconds=30)
        except AssertionError:
            pass
        finally:
            end_process(first)

    @classmethod
    def tearDownClass(cls):
        end_process(cls.fcitx)
        cls.fcitx_home.cleanup()

    @classmethod
    def program_environment(cls):
        return dict(super().program_environment(), LANG="zh_CN.UTF-8", LC_ALL="zh_CN.UTF-8",
                    XMODIFIERS="@im=fcitx")

    @staticmethod
    def key(*keys):
        # Each key on its own, slowly: keys come back from the input method's server to Wine as
        # events of their own, and a Ctrl pressed and let go at once has been seen to lose its
        # letter's modifier on the way.
        for key in keys:
            run("xdotool", "key", "--delay", "100", key)
            time.sleep(0.1)

    def commit_pinyin(self, letters):
        """Types the letters into the input method and commits its first candidate."""
        self.type(letters)
        self.key("space")

    def assert_nothing_copied(self):
        """Ctrl+A and Ctrl+C in an empty box put nothing on the clipboard."""
        run("sh", "-c", "printf untouched | xclip -selection clipboard -i >/dev/null 2>&1")
        self.key("ctrl+a", "ctrl+c")
        time.sleep(1)
        self.assertEqual(run("xclip", "-selection", "clipboard", "-o"), "untouched")


class ChineseInput(ChineseInputMethod):
    """The boxes given Chinese through the input method, read back as a user reads them."""

    def test_query_delay_and_name_boxes(self):
        self.commit_pinyin("yanshi")  # Text1
        query = self.copied()
        self.assertTrue(IDEOGRAPHS.fullmatch(query), query)
        self.key(*["Tab"] * 7)  # List1, Text2, Check1, Check2, Text3, Text4, Text5
        self.commit_pinyin("yanshi")
        self.assertEqual(self.copied(), query)

        self.key("ctrl+a")
        self.type("100")
        self.key("Tab", "Tab", "Tab")  # the unit button, Text6, Text7
        self.key("ctrl+a")
        self.commit_pinyin("yanshi")
        name = self.copied()
        self.assertTrue(IDEOGRAPHS.fullmatch(name), name)
        # Upper case leaves ideographs as they are: the name stands as typed in every line.
        self.key("shift+Tab")  # Text6
        self.assertEqual(self.copied(), f"{name}(46);")
        self.key("shift+Tab", "shift+Tab", "shift+Tab")  # the unit button, Text5, Text4
        self.assertEqual(self.copied().replace("\r\n", "\n").split("\n"), delay_listing_8bit_even(name))

    def test_composition_is_not_text(self):
        # Letters being composed and then dropped were never the box's text: no search ran.
        self.type("mov")
        self.key("Escape")
        self.assert_nothing_copied()  # Text1
        self.key(*["Tab"] * 5)  # List1, Text2, Check1, Check2, Text3
        self.assert_nothing_copied()
        # Committed as typed (Return), they go in at once and the search runs on them.
        self.key(*["shift+Tab"] * 5)
        self.type("mov")
        self.key("Return")
        self.assertEqual(self.copied(), "mov")
        self.key(*["Tab"] * 5)
        self.assertEqual(self.copied(), "MOV  A,direCt")


@unittest.skipUnless(CHANGE_PROBE, "CHANGE_PROBE names change_probe.exe")
class QueryBoxChanges(ChineseInputMethod):
    """How many times the query box changes as the input method composes and commits, which
    the screen does not show: the window of change_probe.exe tells each Change of Text1 on its
    output."""

    program = CHANGE_PROBE

    def setUp(self):
        self.output = tempfile.NamedTemporaryFile(suffix=".txt")
        self.addCleanup(self.output.close)
        super().setUp()

    def program_output(self):
        return self.output

    def changes(self):
        """The box's text at each Change so far."""
        with open(self.output.name, encoding="utf-8") as told:
            return [line.removeprefix("Change ") for line in told.read().splitlines()]

    def changes_settled(self, count):
        wait_for(lambda: len(self.changes()) >= count, f"{count} changes of Text1")
        time.sleep(1)  # and no more after them
        return self.changes()

    def test_one_change_per_commit(self):
        self.type("yanshi")
        time.sleep(1)
        self.assertEqual(self.changes(), [])  # composing
        self.key("space")
        committed = self.changes_settled(1)
        self.assertEqual(len(committed), 1, committed)
        self.assertTrue(IDEOGRAPHS.fullmatch(committed[0]), committed)

        self.type("mov")
        self.key("Escape")
        time.sleep(1)
        self.assertEqual(self.changes(), committed)  # dropped
        self.type("mov")
        self.key("Return")
        self.assertEqual(self.changes_settled(2), committed + [committed[0] + "mov"])


# Where Wine's trace names a file: a call of Windows' file API (CreateFileW, GetFileAttributesW,
# FindFirstFileExW...) with its path, or a DLL loaded.
TRACED_FILE = re.compile(r'trace:(?:file:[A-Z]\w*W|loaddll:\w+ Loaded) L"((?:[^"\\]|\\.)*)"')


def files_outside(trace, program, user):
    """The files and folders named in a Wine trace that are neither the program itself (or a
    folder on the way to it), nor in Windows' own folder, nor one of the few Qt looks at for its
    logging rules (qtlogging.ini in the user's and the machine's settings folders and, through
    qt.conf's prefix and Qt's own fallbacks, in the program's folder, all of which the program
    reads but overrides) with the folders on the way to them. Anything else, a DLL in the
    program's folder or in C:\\Users\\Public, or a file in another folder of the user's, is
    returned."""
    program = program.replace("/", "\\").lower()
    own = program.rsplit("\\", 1)[0]
    allowed = set()
    for file in ("c:\\users\\%s\\appdata\\local\\qtproject\\qtlogging.ini" % user.lower(),
                 "c:\\programdata\\qtproject\\qtlogging.ini", own + "\\qtlogging.ini",
                 own + "\\qtproject\\qtlogging.ini", own + "\\data\\qtproject\\qtlogging.ini", program):
        path = ""
        for part in file.split("\\"):
            path = path + "\\" + part if path else part
            allowed.add(path)
    outside = set()
    for path in {re.sub(r"\\(.)", r"\1", path) for path in TRACED_FILE.findall(trace)}:
        path = re.sub(r"^\\\\[?]\\|^\\[?][?]\\", "", path).lower().rstrip("\\")
        if (path.startswith("\\\\.\\") or path.startswith("c:\\windows\\") or path == "c:\\windows"
                or path in allowed):
            continue
        outside.add(path)
    return outside


class TraceRules(unittest.TestCase):
    """What the trace check lets pass and what it does not, on lines as Wine writes them."""

    PROGRAM = "z:\\home\\someone\\tessovar\\tessovar.exe"

    def traced(self, *paths):
        return "".join('0024:trace:file:CreateFileW L"%s" GENERIC_READ\n' % path.replace("\\", "\\\\")
                       for path in paths)

    def test_allowed(self):
        trace = self.traced("\\??\\Z:\\home\\someone\\tessovar\\tessovar.exe", "Z:\\home",
                            "C:\\windows\\system32\\user32.dll", "C:\\users\\someone\\AppData",
                            "C:\\users\\someone\\AppData\\Local\\QtProject\\qtlogging.ini",
                            "C:\\ProgramData\\QtProject\\qtlogging.ini", "\\\\.\\PIPE\\lsarpc",
                            "\\\\?\\Z:\\home\\someone\\tessovar\\qtlogging.ini",
                            "Z:\\home\\someone\\tessovar\\data\\QtProject\\qtlogging.ini")
        trace += '0024:trace:loaddll:build_module Loaded L"C:\\\\windows\\\\system32\\\\imm32.dll" at 0x1: builtin\n'
        self.assertEqual(files_outside(trace, self.PROGRAM, "someone"), set())

    def test_refused(self):
        for path in ("C:\\users\\Public\\Documents\\qwindows.dll", "C:\\users\\Public",
                     "C:\\users\\someone\\AppData\\Roaming\\QtProject\\qtlogging.ini",
                     "C:\\users\\other\\AppData\\Local\\QtProject\\qtlogging.ini",
                     "C:\\ProgramData\\QtProject\\imm32.dll", "C:\\windowsapps\\x.dll",
                     "Z:\\home\\someone\\tessovar-other\\x.dll", "Z:\\home\\someone\\tessovar\\version.dll",
                     "Z:\\home\\someone\\tessovar\\platforms\\qwindows.dll"):
            with self.subTest(path):
                self.assertEqual(files_outside(self.traced(path), self.PROGRAM, "someone"), {path.lower()})
        for folder in ("C:\\\\users\\\\Public", "Z:\\\\home\\\\someone\\\\tessovar"):
            with self.subTest(folder):
                loaded = '0024:trace:loaddll:build_module Loaded L"%s\\\\winmm.dll" at 0x1: native\n' % folder
                self.assertEqual(files_outside(loaded, self.PROGRAM, "someone"),
                                 {folder.replace("\\\\", "\\").lower() + "\\winmm.dll"})


class FilesOpened(WindowsProgram):
    """What the program opens while it starts and runs a look-up, as Wine traces its calls of
    Windows' file API and the DLLs it loads: nothing outside its own folder and Windows' own but
    the files Qt looks at for its logging rules, so that nothing planted elsewhere (a plugin in
    a folder any user can make) is ever read."""

    @classmethod
    def program_environment(cls):
        return dict(super().program_environment(), WINEDEBUG="+file,+loaddll")

    def program_errors(self):
        self.trace = tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace")
        self.addCleanup(self.trace.close)
        return self.trace

    def test_only_its_own_folder_and_windows(self):
        self.look_up_djnz()
        self.trace.seek(0)
        trace = self.trace.read()
        self.assertIn(os.path.basename(BIN), trace)  # the program itself
        self.assertIn("imm32.dll", trace.lower())  # Windows' DLLs
        self.assertEqual(files_outside(trace, "z:" + os.path.abspath(BIN), getpass.getuser()), set())


if __name__ == "__main__":
    unittest.main()
