"""The Windows program under Wine as a user meets it: keys and clicks through xdotool, the texts
read back from the clipboard that Wine shares with X, the frame and the stacking from the window
manager (xwininfo, xprop)."""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
# TESSOVAR_BIN names tessovar.exe here.
from test_window import BIN, WindowDriver, run, start_program, wait_for  # noqa: E402


class WindowsProgram(WindowDriver):
    """tessovar.exe started afresh under Wine for each test, with the focus in the query box."""

    def setUp(self):
        start_program(self, os.environ, ["wine", BIN], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window_id = wait_for(self.find_window, "the window to be mapped", seconds=60)
        self.frame_id = self.parent_of(self.window_id)
        run("xdotool", "windowactivate", "--sync", self.window_id)
        wait_for(lambda: run("xdotool", "getwindowfocus").strip() == self.window_id, "the window focused")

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
        x += (width - 466) // 2
        y += height - 418 - (width - 466) // 2
        run("xdotool", "mousemove", str(x + left // 15 + 6), str(y + top // 15 + 6), "click", "1")

    def test_starts_centred(self):
        # Wine draws the frame (tests/windows/run.sh): the X window is the whole window.
        x, y, outer_width, outer_height = self.geometry(self.window_id)
        screen_width, screen_height = map(int, re.search(r"dimensions:\s+(\d+)x(\d+)", run("xdpyinfo")).groups())
        self.assertGreater(outer_width, 466)
        self.assertGreater(outer_height, 418 + 15)  # a title bar
        self.assertAlmostEqual(x, (screen_width - outer_width) / 2, delta=1)
        # The program centres the frame Windows reports before the first show; Wine reports one
        # 5 pixels lower than the frame it then draws, so the window stands 2.5 pixels low here.
        self.assertAlmostEqual(y, (screen_height - outer_height) / 2, delta=3)

    def test_look_up_and_delay(self):
        self.type("djnz")
        self.key(*["Tab"] * 5)  # List1, Text2, Check1, Check2, Text3
        self.assertEqual(self.copied(), "DJNZ Rn,rel")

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


if __name__ == "__main__":
    unittest.main()
