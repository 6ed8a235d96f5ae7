"""The program in a Wayland session of weston's headless backend: with the suite's X server
beside it the window goes to X, where centring and staying on top work, also when the session was
started from a console; with Wayland alone it runs natively, tells the compositor its desktop id,
and offers no stay-on-top switch."""

import os
import subprocess
import unittest

import pyatspi

from test_window import AccessibleProgram, WindowDriver, start_program, text_of, wait_for

NO_STAY_ON_TOP = "在 Wayland 桌面上，程序无法让自己的窗口保持在其他窗口之上"


def start_weston(test_class):
    """A headless weston for the tests of the class; its socket name, once it accepts clients."""
    runtime = os.environ["XDG_RUNTIME_DIR"]
    socket = f"tessovar-e2e-{os.getpid()}"
    environment = dict(os.environ)
    environment.pop("DISPLAY", None)  # weston would start on X otherwise, whatever the backend
    log = open(os.path.join(runtime, socket + ".log"), "w")
    weston = subprocess.Popen(["weston", "--backend=headless-backend.so", f"--socket={socket}", "--no-config",
                               "--idle-time=0"], env=environment, stdout=log, stderr=subprocess.STDOUT)

    def stop():
        weston.terminate()
        weston.wait(timeout=10)
        log.close()

    test_class.addClassCleanup(stop)
    wait_for(lambda: weston.poll() is not None or os.path.exists(os.path.join(runtime, socket + ".lock"))
             and os.path.exists(os.path.join(runtime, socket)), "weston's socket")
    if weston.poll() is not None:
        raise AssertionError("weston ended at start: " + open(log.name).read())
    return socket


def wayland_session(socket):
    environment = dict(os.environ, XDG_SESSION_TYPE="wayland", WAYLAND_DISPLAY=socket,
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("QT_QPA_PLATFORM", None)
    return environment


class WaylandSessionWithX(WindowDriver):
    """XDG_SESSION_TYPE=wayland and a Wayland socket, with an X server reachable, as Xwayland gives."""

    @classmethod
    def setUpClass(cls):
        cls.socket = start_weston(cls)

    def environment(self):
        return wayland_session(self.socket)

    def test_an_x_window_that_starts_centred(self):
        # setUp found it among the X server's windows, under the window manager's frame.
        self.assert_starts_centred()

    def test_check_box_keeps_the_window_above(self):
        self.assertTrue(self.control("check box", "置于顶层").getState().contains(pyatspi.STATE_ENABLED))
        self.assert_check_box_keeps_window_above()


class CompositorFromConsoleWithX(WaylandSessionWithX):
    """A compositor started from a console, as sway often is: the session's type is "tty", the
    Wayland socket named all the same, and an X server reachable beside it."""

    def environment(self):
        return dict(wayland_session(self.socket), XDG_SESSION_TYPE="tty")


class WaylandAlone(AccessibleProgram):
    """No X server: the program runs on Wayland and is driven through the accessibility tree."""

    @classmethod
    def setUpClass(cls):
        cls.socket = start_weston(cls)

    def setUp(self):
        environment = wayland_session(self.socket)
        environment.pop("DISPLAY", None)
        environment["WAYLAND_DEBUG"] = "client"  # the requests to the compositor, on stderr
        self.requests = open(os.path.join(os.environ["XDG_RUNTIME_DIR"], f"requests-{self.id()}.log"), "w+")
        self.addCleanup(self.requests.close)
        start_program(self, environment, stderr=self.requests)
        self.app = wait_for(self.find_application, "the program on the accessibility bus")

    def sent_requests(self):
        self.requests.flush()
        with open(self.requests.name, encoding="utf-8", errors="replace") as sent:
            return sent.read()

    def test_desktop_id_and_no_stay_on_top(self):
        wait_for(lambda: 'set_app_id("org.tessovar.Tessovar")' in self.sent_requests(), "the app id")
        self.assertIn("xdg_toplevel", self.sent_requests())  # a Wayland window, not an X one
        check = self.control("check box", "置于顶层")
        self.assertFalse(check.getState().contains(pyatspi.STATE_ENABLED))
        self.assertFalse(check.getState().contains(pyatspi.STATE_CHECKED))
        self.assertEqual(check.description, NO_STAY_ON_TOP)

    def test_look_up_and_generator(self):
        self.control("text", "输入指令").queryEditableText().setTextContents("djnz")
        results = self.control("list", "搜索到的指令")
        wait_for(lambda: results.childCount == 2, "two results")
        self.assertEqual([row.name for row in results], ["DJNZ Rn,rel", "DJNZ direCt,rel"])
        self.assertEqual(text_of(self.control("text", "指令名称")), "DJNZ Rn,rel")

        self.control("text", "精确延时 us").queryEditableText().setTextContents("100")
        call = self.control("text", "调用函数")
        wait_for(lambda: text_of(call) == "DELAYUS(46);", "the call text")
        self.assertEqual(len(text_of(self.control("text", "延时程序")).splitlines()), 13)


if __name__ == "__main__":
    unittest.main()
