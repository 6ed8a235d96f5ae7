"""The window heard through Orca, the screen reader of GNOME, driven by the keyboard alone as
a blind user drives it: Orca speaks through speech-dispatcher with espeak-ng's voice into no
sound device, and what it says is read from its debug log, where every utterance stands on a
line of its own ("SPEECH OUTPUT: '...'"). Orca and speech-dispatcher keep their settings in a
home folder of the test's own."""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from test_window import end_process, start_program, wait_for, x11_environment

BIN = os.environ["TESSOVAR_BIN"]
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(\{.*\})?$")


def private_environment(home):
    """An environment whose home and XDG folders lie in `home`."""
    return dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/.config", XDG_DATA_HOME=f"{home}/.local/share",
                XDG_CACHE_HOME=f"{home}/.cache", XDG_STATE_HOME=f"{home}/.local/state",
                SPEECHD_ADDRESS=f"unix_socket:{home}/speechd.sock")


def write_speech_dispatcher_settings(home):
    """espeak-ng's voice written through libao to its null device: no sound card needed."""
    folder = f"{home}/speech-dispatcher"
    os.makedirs(f"{folder}/modules")
    os.symlink("/etc/speech-dispatcher/modules/espeak-ng.conf", f"{folder}/modules/espeak-ng.conf")
    with open(f"{folder}/speechd.conf", "w", encoding="utf-8") as conf:
        conf.write('AudioOutputMethod "libao"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\n')
    with open(f"{home}/.libao", "w", encoding="utf-8") as libao:
        libao.write("default_driver=null\n")
    return folder


def write_orca_settings(folder):
    """Orca's defaults, but typed characters are echoed as the box receives them, not as keys
    are pressed, so that each spoken character is the box's own news; and without Orca's own
    guard against a hang, which ends it when loading its settings and starting its speech take
    ten seconds, as they can on a busy machine: the test's wait for it to speak is the guard."""
    os.makedirs(folder)
    default = ["Default", "default"]
    settings = {
        "general": {"enableKeyEcho": False, "enableEchoByCharacter": True, "timeoutTime": 0,
                    "speechServerFactory": "speechdispatcherfactory",
                    "profile": default, "activeProfile": default, "startingProfile": default},
        "profiles": {"default": {"profile": default, "pronunciations": {}, "keybindings": {}}},
        "pronunciations": {}, "keybindings": {},
    }
    with open(f"{folder}/user-settings.conf", "w", encoding="utf-8") as conf:
        json.dump(settings, conf)
    # Orca writes its debug log through a buffer of some kilobytes, so that what it has just
    # said stands in the file only once more has followed; the test reads the log as Orca goes.
    # Orca runs the Python of this file of the user's on starting, after it has opened the log.
    with open(f"{folder}/orca-customizations.py", "w", encoding="utf-8") as customizations:
        customizations.write("import orca.debug\n"
                             "orca.debug.debugFile.reconfigure(line_buffering=True)\n")


def in_pid_namespace(command):
    """The command in a PID namespace of its own, where it sees no process but its own and
    those it starts; with a user namespace around it that maps the user to itself, so that no
    privilege is needed. Ending the command ends the namespace."""
    return ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--mount-proc", "--kill-child", *command]


def end_process_group(process):
    """Asks the process started as the leader of a process group of its own, and every process
    of that group, to end; kills them if the leader has not ended within ten seconds."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


class HeardThroughOrca(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        home = cls.folder.name
        environment = private_environment(home)
        speech_folder = write_speech_dispatcher_settings(home)
        cls.processes = []
        cls.addClassCleanup(cls.stop)
        cls.start(["speech-dispatcher", "-s", "-t", "0", "-C", speech_folder,
                   "-S", f"{home}/speechd.sock"], environment)
        wait_for(lambda: os.path.exists(f"{home}/speechd.sock"), "speech-dispatcher to listen", 30)
        write_orca_settings(f"{home}/orca")
        cls.log = f"{home}/orca.log"
        # Orca will not start while another Orca of the same user runs, as another run of this
        # test does, or the user's own screen reader: it looks for a process named "orca" and
        # quits. In a PID namespace of its own the test's Orca sees only itself; a process of
        # that name stands beside it throughout, so that each run shows it.
        os.makedirs(f"{home}/bin")
        os.symlink(shutil.which("sleep"), f"{home}/bin/orca")
        cls.start([f"{home}/bin/orca", "infinity"], environment)
        output = open(f"{home}/orca.out", "wb")
        cls.orca = subprocess.Popen(in_pid_namespace(["orca", "-u", f"{home}/orca", "--debug-file", cls.log]),
                                    env=environment, stdout=output, stderr=subprocess.STDOUT, start_new_session=True)
        output.close()
        cls.addClassCleanup(end_process_group, cls.orca)
        try:
            wait_for(lambda: cls.spoken(0) or cls.orca.poll() is not None, "Orca to speak", 60)
            if not cls.spoken(0):
                raise AssertionError(f"Orca ended with {cls.orca.returncode} before it spoke")
        except AssertionError:
            for name, path in (("what Orca wrote", f"{home}/orca.out"), ("the end of Orca's log", cls.log)):
                if os.path.exists(path):
                    with open(path, encoding="utf-8", errors="replace") as text:
                        print(f"{name}:", text.read()[-3000:])
            raise
        cls.start([BIN], x11_environment())

    @classmethod
    def start(cls, command, environment):
        cls.processes.append(subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))

    @classmethod
    def stop(cls):
        for process in reversed(cls.processes):
            end_process(process)
        cls.folder.cleanup()

    @classmethod
    def spoken(cls, start):
        """What Orca has said since the log's `start`-th utterance."""
        try:
            with open(cls.log, encoding="utf-8", errors="replace") as log:
                return [m.group(1) for line in log for m in [SPOKEN.search(line)] if m][start:]
        except FileNotFoundError:
            return []

    def settled(self, settle=1.0):
        """Returns once Orca has done with the events so far: its log has not grown for `settle`
        seconds, or half a minute has gone by."""
        size = -1
        quiet_since = time.monotonic()
        deadline = quiet_since + 30
        while time.monotonic() - quiet_since < settle and time.monotonic() < deadline:
            time.sleep(0.1)
            if os.path.getsize(self.log) != size:
                size, quiet_since = os.path.getsize(self.log), time.monotonic()

    def heard(self, key):
        """What Orca says after the key is pressed, once it has done with the events the key
        caused. A key pressed earlier, while Orca is still on a row the window has since
        replaced, would find it on a row that is gone."""
        start = len(self.spoken(0))
        subprocess.run(["xdotool", "key", key], check=True)
        self.settled()
        return self.spoken(start)

    def heard_each(self, keys):
        """What Orca says for a series of keys pressed one by one, as a user waits for each."""
        return [said for key in keys for said in self.heard(key)]

    def assert_heard_in_order(self, expected, heard, within=False):
        """Orca said the expected utterances in this order, or, `within`, utterances holding them."""
        rest = iter(heard)
        missing = [wanted for wanted in expected
                   if not any(wanted in said if within else wanted == said for said in rest)]
        self.assertEqual(missing, [], f"heard {heard}")

    def assert_look_up_heard(self, expected, heard):
        """The same, and never a bare number: the table indices of the hidden list."""
        self.assert_heard_in_order(expected, heard)
        self.assertFalse([said for said in heard if re.fullmatch(r"\d+\.?", said)], f"heard {heard}")

    def test_look_up_and_delay(self):
        # Orca has come to the window and to the search box, where the keys go, and is done.
        wait_for(lambda: "输入指令 text." in self.spoken(0), "Orca in the search box", 60)
        self.settled()
        # The search: each typed and each deleted character, and the first match with the
        # result list's name whenever typing changes it.
        self.assert_look_up_heard(["d", "j", "n", "z", "搜索到的指令.", "DJNZ Rn,rel."], self.heard_each("djnz"))
        self.assert_look_up_heard(["z", "n", "j", "d"], self.heard_each(["BackSpace"] * 4))
        # The result list: the instruction names as the current row moves.
        self.assert_look_up_heard(["m", "o", "v", "MOV  A,direCt."], self.heard_each("mov"))
        self.assert_look_up_heard(["搜索到的指令.", "MOV  A,#dAtA.", "MOV  A,Rn.", "MOV Bit,C.", "MOV  A,direCt."],
                                   self.heard_each(["Down", "Down", "Down", "End", "Home"]))
        # Showing all instructions and back to the matches, which returns to the first.
        # Unchecked, the list's first row becomes current and Orca goes there, as with Qt's list.
        self.assert_look_up_heard(["显示所有的指令 check box not checked.", "checked", "搜索到的指令.", "MOV  A,direCt."],
                                   self.heard_each(["Tab", "Tab", "Tab", "space", "space"]))
        # The generator: the delay typed, then the call and the listing it wrote.
        self.heard_each(["Tab", "Tab"])
        self.assert_heard_in_order(["精确延时 us text.", "1", "0", "0"], self.heard_each(["Tab"]) + self.heard_each("100"))
        # Orca reads the call's box, whose text is selected as it takes the focus, in either order.
        self.assert_heard_in_order(["DELAYUS(46);"], self.heard_each(["Tab", "Tab"]), within=True)
        self.assert_heard_in_order(["延时程序 read only text.", ";In A51 File: 延时范围9us - 518us."],
                                   self.heard_each(["shift+Tab"] * 4), within=True)


if __name__ == "__main__":
    unittest.main()
