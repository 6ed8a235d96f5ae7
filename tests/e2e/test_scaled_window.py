"""The window at a scale factor of 2, on a screen of 2560x1600 pixels (X_SESSION_SCREEN): the
window manager's frame, given in the X server's pixels, counts as half as many of the window's
own, and the outer frame opens centred."""

import unittest

from test_window import WindowDriver, x11_environment


class ScaledWindow(WindowDriver):
    scale = 2

    def environment(self):
        return dict(x11_environment(), QT_SCALE_FACTOR="2")

    def test_starts_centred(self):
        self.assert_starts_centred()


if __name__ == "__main__":
    unittest.main()
