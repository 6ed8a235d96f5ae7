"""The running program as a user meets it: real key and mouse events through xdotool, what it
shows read from the accessibility tree (AT-SPI) and from the window manager (xprop, xwininfo)."""

import os
import re
import signal
import subprocess
import time
import unittest

import pyatspi

BIN = os.environ["TESSOVAR_BIN"]


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def wait_for(condition, what, seconds=10.0):
    """Polls until condition() is true; the program answers events on its own time."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def x11_environment():
    """The program on X, whatever Wayland socket the session around the tests may offer."""
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("WAYLAND_DISPLAY", None)
    return environment


def end_process(process):
    """Asks the process to end, and kills it if it has not within ten seconds."""
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def start_program(test, environment, command=None, **options):
    """Starts the program (or the command that runs it); it is ended when the test ends, whether
    its set-up passed or not."""
    process = subprocess.Popen(command or [BIN], env=environment, **options)
    test.addCleanup(end_process, process)
    return process


class AccessibleProgram(unittest.TestCase):
    """A test of the program as the accessibility tree shows it; self.app, once found."""

    @staticmethod
    def find_application():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "tessovar" and app.childCount > 0:
                return app
        return None

    def control(self, role, name):
        for accessible in descendants(self.app):
            if accessible.getRoleName() == role and accessible.name == name:
                return accessible
        raise AssertionError(f"no {role} named {name!r}")


class WindowDriver(AccessibleProgram):
    """Drives and reads the program's X window; each test starts the program afresh. Under a
    scale factor the X server's pixels are `scale` times the window's own."""

    scale = 1

    def environment(self):
        return x11_environment()

    def start(self):
        return start_program(self, self.environment())

    def setUp(self):
        self.process = self.start()
        self.window_id = wait_for(self.find_window, "the window to be mapped")
        self.frame_id = self.parent_of(self.window_id)
        self.app = wait_for(self.find_application, "the program on the accessibility bus")
        wait_for(lambda: self.control("text", "输入指令").getState().contains(pyatspi.STATE_FOCUSED),
                 "the focus in the query box")

    # -- finding things --

    @staticmethod
    def find_window():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tessovar$"],
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    @staticmethod
    def parent_of(window_id):
        tree = run("xwininfo", "-id", window_id, "-tree")
        return re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)

    def focused_name(self):
        for accessible in descendants(self.app):
            if accessible.getState().contains(pyatspi.STATE_FOCUSED):
                return accessible.name
        return None

    @staticmethod
    def geometry(window_id):
        info = run("xwininfo", "-id", window_id)
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    def window_property(self, name):
        return run("xprop", "-id", self.window_id, name)

    # -- acting as the user --

    def click(self, accessible):
        x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        run("xdotool", "mousemove", str(x + min(width // 2, 8)), str(y + height // 2), "click", "1")

    @staticmethod
    def type(text):
        run("xdotool", "type", "--delay", "20", text)

    @staticmethod
    def key(*keys):
        run("xdotool", "key", "--delay", "20", *keys)

    def assert_centred_on(self, screen_x, screen_y, screen_width, screen_height):
        """The outer frame centred within a pixel of the X server, or two at a scale of 2 where
        the window is placed in its own pixels, each two of the server's."""
        frame_x, frame_y, outer_width, outer_height = self.geometry(self.frame_id)
        self.assertEqual(self.geometry(self.window_id)[2:], (466 * self.scale, 418 * self.scale))
        self.assertAlmostEqual(frame_x, screen_x + (screen_width - outer_width) / 2, delta=self.scale)
        self.assertAlmostEqual(frame_y, screen_y + (screen_height - outer_height) / 2, delta=self.scale)

    def assert_starts_centred(self):
        screen = run("xdpyinfo")
        screen_width, screen_height = map(int, re.search(r"dimensions:\s+(\d+)x(\d+)", screen).groups())
        self.assert_centred_on(0, 0, screen_width, screen_height)

    def assert_check_box_keeps_window_above(self):
        self.click(self.control("check box", "置于顶层"))
        wait_for(lambda: "_NET_WM_STATE_ABOVE" in self.window_property("_NET_WM_STATE"), "the window kept above")
        self.click(self.control("check box", "置于顶层"))
        wait_for(lambda: "_NET_WM_STATE_ABOVE" not in self.window_property("_NET_WM_STATE"), "the window back")


class RunningWindow(WindowDriver):
    """The window on an X display with a window manager."""

    def test_starts_centred_with_fixed_size_and_no_maximise(self):
        self.assert_starts_centred()
        self.assertNotIn("MAXIMIZE", self.window_property("_NET_WM_ALLOWED_ACTIONS"))
        self.assertIn("MINIMIZE", self.window_property("_NET_WM_ALLOWED_ACTIONS"))
        hints = self.window_property("WM_NORMAL_HINTS")
        self.assertIn("minimum size: 466 by 418", hints)
        self.assertIn("maximum size: 466 by 418", hints)
        self.assertTrue(self.control("radio button", "汇编指令").getState().contains(pyatspi.STATE_CHECKED))
        self.assertTrue(self.control("radio button", "us").getState().contains(pyatspi.STATE_CHECKED))

    def test_one_look_up(self):
        self.type("djnz")
        results = self.control("list", "搜索到的指令")
        wait_for(lambda: results.childCount == 2, "two results")
        self.assertEqual([row.name for row in results], ["DJNZ Rn,rel", "DJNZ direCt,rel"])
        self.assertTrue(results[0].getState().contains(pyatspi.STATE_SELECTED))
        self.assertEqual(text_of(self.control("text", "指令名称")), "DJNZ Rn,rel")
        self.assertIn("rel", text_of(self.control("text", "指令说明")))
        counts = {label.description: label.name for label in descendants(self.app) if label.getRoleName() == "label"}
        self.assertEqual((counts["字节数"], counts["执行周期"]), ("2", "2"))

    def test_one_delay(self):
        self.click(self.control("text", "精确延时 us"))
        self.type("100")
        call = self.control("text", "调用函数")
        wait_for(lambda: text_of(call) == "DELAYUS(46);", "the call text")
        lines = text_of(self.control("text", "延时程序")).splitlines()
        self.assertEqual(len(lines), 13)
        self.assertEqual(lines[0], ";In A51 File: 延时范围9us - 518us")
        self.assertEqual(lines[-1], "extern void DELAYUS(unsigned char i);")
        self.assertTrue(self.control("radio button", "us").getState().contains(pyatspi.STATE_CHECKED))

    def test_the_listing_read_from_the_keyboard(self):
        self.click(self.control("text", "精确延时 us"))
        self.type("100")
        listing = self.control("text", "延时程序")
        wait_for(lambda: len(text_of(listing).splitlines()) == 13, "the listing")
        first_line = text_of(listing).splitlines()[0]
        self.key("shift+Tab")
        wait_for(lambda: listing.getState().contains(pyatspi.STATE_FOCUSED), "the focus in the listing")
        self.assertTrue(listing.getState().contains(pyatspi.STATE_READ_ONLY))

        # A screen reader follows the caret and the selection: the first line and its line end.
        self.key("ctrl+End", "ctrl+Home", "shift+Down")
        text = listing.queryText()
        wait_for(lambda: text.caretOffset == len(first_line) + 1, "the caret on the second line")
        self.assertEqual(text.getNSelections(), 1)
        self.assertEqual(tuple(text.getSelection(0)), (0, len(first_line) + 1))

    def test_tab_order(self):
        visited = []
        for _ in range(13):
            self.key("Tab")
            before = visited[-1] if visited else "输入指令"
            visited.append(wait_for(lambda: (name := self.focused_name()) != before and name, "the focus to move"))
        self.assertEqual(visited, ["搜索到的指令", "指令说明", "置于顶层", "显示所有的指令", "指令名称", "延时程序",
                                   "精确延时 us", "us", "调用函数", "延时函数名", "精确延时 ms", "汇编指令", "输入指令"])

    def test_minimise_and_restore_keep_everything(self):
        self.type("djnz")
        results = self.control("list", "搜索到的指令")
        wait_for(lambda: results.childCount == 2, "two results")
        self.click(self.control("check box", "置于顶层"))
        wait_for(lambda: "_NET_WM_STATE_ABOVE" in self.window_property("_NET_WM_STATE"), "the window kept above")
        position = self.geometry(self.frame_id)

        run("xdotool", "windowminimize", "--sync", self.window_id)
        wait_for(lambda: "_NET_WM_STATE_HIDDEN" in self.window_property("_NET_WM_STATE"), "the window minimised")
        run("xdotool", "windowactivate", "--sync", self.window_id)
        wait_for(lambda: "_NET_WM_STATE_HIDDEN" not in self.window_property("_NET_WM_STATE"), "the window restored")

        self.assertIn("_NET_WM_STATE_ABOVE", self.window_property("_NET_WM_STATE"))
        # openbox animates the restore; the frame comes back to where it was.
        wait_for(lambda: self.geometry(self.frame_id) == position, f"the frame back at {position}")
        self.assertEqual([row.name for row in results], ["DJNZ Rn,rel", "DJNZ direCt,rel"])
        self.assertEqual(text_of(self.control("text", "输入指令")), "djnz")

    def test_stay_on_top(self):
        position = self.geometry(self.frame_id)
        check = self.control("check box", "置于顶层")
        self.click(check)
        wait_for(lambda: "_NET_WM_STATE_ABOVE" in self.window_property("_NET_WM_STATE"), "the window kept above")

        # Another program's window, activated over it, stays below it.
        other = subprocess.Popen(["xmessage", "-geometry", "+380+280", "another program"])
        try:
            other_id = wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "Xmessage"],
                                                        capture_output=True, text=True).stdout.split(),
                                "the other window")[0]
            run("xdotool", "windowactivate", "--sync", other_id)
            stacking = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
            ids = [int(i, 16) for i in re.findall(r"0x[0-9a-f]+", stacking)]
            self.assertGreater(ids.index(int(self.window_id)), ids.index(int(other_id)))
        finally:
            other.terminate()
            other.wait(timeout=10)

        # The space bar on the check box, which kept the focus, works as the mouse does.
        run("xdotool", "windowactivate", "--sync", self.window_id)
        wait_for(lambda: self.focused_name() == "置于顶层", "the focus back on the check box")
        self.key("space")
        wait_for(lambda: "_NET_WM_STATE_ABOVE" not in self.window_property("_NET_WM_STATE"), "the window back")
        self.key("space")
        wait_for(lambda: "_NET_WM_STATE_ABOVE" in self.window_property("_NET_WM_STATE"), "the window above again")
        self.click(check)
        wait_for(lambda: "_NET_WM_STATE_ABOVE" not in self.window_property("_NET_WM_STATE"), "the window back")
        self.assertEqual(self.geometry(self.frame_id), position)


class TwoMonitors(WindowDriver):
    """Two RandR monitors side by side on the one X screen, the primary one on the right."""

    def setUp(self):
        width, height = map(int, re.search(r"dimensions:\s+(\d+)x(\d+)", run("xdpyinfo")).groups())
        output = re.search(r"^(\S+) connected", run("xrandr"), re.MULTILINE).group(1)
        self.half = width // 2
        self.height = height
        # A name starting with * marks the primary monitor; the output goes to it.
        run("xrandr", "--setmonitor", "*right", f"{self.half}/1x{height}/1+{self.half}+0", output)
        self.addCleanup(run, "xrandr", "--delmonitor", "right")
        run("xrandr", "--setmonitor", "left", f"{self.half}/1x{height}/1+0+0", "none")
        self.addCleanup(run, "xrandr", "--delmonitor", "left")
        super().setUp()

    def test_starts_centred_on_the_primary_monitor(self):
        self.assertRegex(run("xrandr", "--listmonitors"), r"\*right")
        self.assert_centred_on(self.half, 0, self.half, self.height)


class LateWindowManager(WindowDriver):
    """A window manager that answers the request for the frame only after the program has stopped
    waiting for it and shown the window, as on a busy machine: stopped while the program starts."""

    def start(self):
        window_manager = int(os.environ["TESSOVAR_WM_PID"])
        os.kill(window_manager, signal.SIGSTOP)
        try:
            process = super().start()
            window = wait_for(lambda: self.window_of(process), "the window to be made")
            self.while_held(window)
        finally:
            os.kill(window_manager, signal.SIGCONT)
        return process

    @staticmethod
    def window_of(process):
        found = subprocess.run(["xdotool", "search", "--pid", str(process.pid), "--name", "^Tessovar$"],
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def while_held(self, window):
        time.sleep(1)  # the program shows it meanwhile, unframed

    def test_starts_centred_all_the_same(self):
        # The correction comes when the program reads the late answer, which on a busy machine
        # may be a while after the window manager has framed the window.
        def centred():
            try:
                self.assert_starts_centred()
                return True
            except AssertionError:
                return False
        wait_for(centred, "the window to be centred once framed")


class FramedOtherwiseThanAnswered(LateWindowManager):
    """A late window manager that frames the window otherwise than it first answered: while it is
    stopped and the window shown unframed, the program is told of a wider frame, and has placed the
    window by it, before the window manager goes on, answers again and frames the window. The order
    of a busy machine, made every time."""

    def while_held(self, window):
        shown = wait_for(lambda: self.placed_at(window), "the window placed and shown")
        run("xprop", "-id", window, "-f", "_NET_FRAME_EXTENTS", "32c", "-set", "_NET_FRAME_EXTENTS", "8,8,60,8")
        wait_for(lambda: self.placed_at(window) not in (None, shown), "the window placed by the first answer")

    @staticmethod
    def placed_at(window):
        """Where the program has put the window, as it tells the window manager."""
        found = re.search(r"specified location: (-?\d+), (-?\d+)", run("xprop", "-id", window, "WM_NORMAL_HINTS"))
        return found and found.groups()


if __name__ == "__main__":
    unittest.main()
