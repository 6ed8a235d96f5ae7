"""The Windows program under Wine as a user meets it: keys and clicks through xdotool, the texts
read back from the clipboard that Wine shares with X, the frame and the stacking from the window
manager (xwininfo, xprop), and the files it opens from Wine's trace of its file calls. Windows'
display scaling is the Wine prefix's LogPixels, which TESSOVAR_LOGPIXELS names (tests/windows/
at-dpi.sh sets both): 96 at 100 %, 144 at 150 %."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
# TESSOVAR_BIN names tessovar.exe here.
from test_window import BIN, WindowDriver, run, start_program, wait_for  # noqa: E402

SCALE = int(os.environ.get("TESSOVAR_LOGPIXELS", "96")) / 96
# The client area of the window in the screen's pixels: 466 by 418 of its own.
CLIENT_WIDTH, CLIENT_HEIGHT = (int(size * SCALE + 0.5) for size in (466, 418))


class WindowsProgram(WindowDriver):
    """tessovar.exe started afresh under Wine for each test, with the focus in the query box, as
    a user starts it: the platform and its font engine the program's own choice."""

    def program_environment(self):
        environment = dict(os.environ)
        environment.pop("WINEQT_QPA_PLATFORM", None)
        return environment

    def setUp(self):
        start_program(self, self.program_environment(), ["wine", BIN],
                      stdout=subprocess.DEVNULL, stderr=self.program_errors())
        self.window_id = wait_for(self.find_window, "the window to be mapped", seconds=60)
        self.frame_id = self.parent_of(self.window_id)
        run("xdotool", "windowactivate", "--sync", self.window_id)
        wait_for(lambda: run("xdotool", "getwindowfocus").strip() == self.window_id, "the window focused")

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


# Where Wine's trace names a file: a call of Windows' file API (CreateFileW, GetFileAttributesW,
# FindFirstFileExW...) with its path, or a DLL loaded.
TRACED_FILE = re.compile(r'trace:(?:file:[A-Z]\w*W|loaddll:\w+ Loaded) L"((?:[^"\\]|\\.)*)"')


class FilesOpened(WindowsProgram):
    """What the program opens while it starts and runs a look-up, as Wine traces its calls of
    Windows' file API and the DLLs it loads: nothing outside its own folder and Windows' own, so
    that nothing planted elsewhere (a plugin in a folder any user can make) is ever read."""

    def program_environment(self):
        return dict(super().program_environment(), WINEDEBUG="+file,+loaddll")

    def program_errors(self):
        self.trace = tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace")
        self.addCleanup(self.trace.close)
        return self.trace

    def test_only_its_own_folder_and_windows(self):
        self.look_up_djnz()
        self.trace.seek(0)
        named = {re.sub(r"\\(.)", r"\1", path) for path in TRACED_FILE.findall(self.trace.read())}
        own = "z:" + os.path.dirname(os.path.abspath(BIN)).replace("/", "\\").lower() + "\\"
        # Windows' own folders, and the user's and the machine's settings folders, where Qt looks
        # for its logging rules (QtProject\qtlogging.ini).
        windows = ("c:\\windows\\", "c:\\users\\", "c:\\programdata\\")

        def place(path):
            path = re.sub(r"^\\\\[?]\\|^\\[?][?]\\", "", path).lower()
            if path.startswith("\\\\.\\"):
                return "device"
            if path.startswith(own) or own.startswith(path.rstrip("\\") + "\\"):
                return "own"  # in its folder, or a folder on the way to it
            return "windows" if (path + "\\").startswith(windows) else path

        places = {place(path) for path in named}
        self.assertIn("own", places)  # the program itself
        self.assertIn("windows", places)  # Windows' DLLs
        self.assertEqual(places - {"own", "windows", "device"}, set())


if __name__ == "__main__":
    unittest.main()
