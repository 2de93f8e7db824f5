#!/usr/bin/env python3
"""Random keys, clicks, double clicks and drags on Kelvrin's windows, and the
window manager's minimise, restore and close.

Started by scripts/monkey, which installs and builds what this needs. Runs
the program under Xvfb and openbox, each in a bubblewrap sandbox in which
the whole file system is read-only except the run's scratch folder (the
program gets no network either), with a fresh HOME and a copy of the
program file. Every action is drawn from the seed and logged with its time,
so a run can be replayed with --replay LOG. A crash, a sanitizer report, a
hang (no answer to _NET_WM_PING from the program's event loop for 10 s) or a
window a restore did not bring back (see Hand) ends the run with the log and
the program's output, and exit status 1. A program that cannot be reached in
the sandbox, or that ends by itself before its first window shows, is
reported as not started, with exit status 2.
"""

import argparse
import ctypes
import ctypes.util
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

HANG_SECONDS = 10.0
PING_EVERY = 1.0
START_SECONDS = 120.0  # the sanitizer build takes a while to show its first window
SCREEN = (1600, 1000)

# ---------------------------------------------------------------- Xlib

class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


CLIENT_MESSAGE = 33
# Qt sends its answer to a ping to the root window for StructureNotify (and
# SubstructureRedirect, which only the window manager may select).
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
IS_VIEWABLE = 2
WITHDRAWN, NORMAL, ICONIC = 0, 1, 3
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Display:
    """One connection to the virtual display: the program's windows, and pings."""

    def __init__(self, name):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_void_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(XWindowAttributes)]
        x.XTranslateCoordinates.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(XEvent)]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSetErrorHandler.argtypes = [ERROR_HANDLER]
        self.x = x
        # A window may go between being listed and being asked about: ignore
        # such errors instead of letting Xlib end this process.
        self._on_error = ERROR_HANDLER(lambda d, e: 0)
        x.XSetErrorHandler(self._on_error)
        self.d = x.XOpenDisplay(name.encode())
        if not self.d:
            raise RuntimeError("cannot open display " + name)
        self.root = x.XDefaultRootWindow(self.d)
        self.atoms = {}
        x.XSelectInput(self.d, self.root, STRUCTURE_NOTIFY_MASK)
        x.XSync(self.d, 0)
        self.cookie = 1000
        self.answered = set()

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.x.XInternAtom(self.d, name.encode(), 0)
        return self.atoms[name]

    def _property(self, window, name, kind):
        actual, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self.x.XGetWindowProperty(self.d, window, self.atom(name), 0, 65536, 0, kind,
                                     ctypes.byref(actual), ctypes.byref(fmt), ctypes.byref(count),
                                     ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
            return None, 0, 0
        return data, fmt.value, count.value

    def _windows_property(self, window, name):
        return self._longs(window, name, 33)  # XA_WINDOW

    def name(self, window):
        data, fmt, count = self._property(window, "_NET_WM_NAME", self.atom("UTF8_STRING"))
        if not data:
            data, fmt, count = self._property(window, "WM_NAME", 31)  # XA_STRING
        if not data:
            return ""
        text = ctypes.string_at(data, count).decode("utf-8", "replace") if fmt == 8 else ""
        self.x.XFree(data)
        return text.replace("\t", " ").replace("\n", " ")

    def _geometry(self, window):
        a = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.d, window, ctypes.byref(a)):
            return None
        if a.map_state != IS_VIEWABLE or a.width < 4 or a.height < 4:
            return None
        rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        if not self.x.XTranslateCoordinates(self.d, window, self.root, 0, 0, ctypes.byref(rx),
                                            ctypes.byref(ry), ctypes.byref(child)):
            return None
        return (rx.value, ry.value, a.width, a.height, bool(a.override_redirect))

    def modal(self, window):
        return self.atom("_NET_WM_STATE_MODAL") in self.net_states(window)

    def clients(self):
        """The managed windows, bottom to top."""
        return self._windows_property(self.root, "_NET_CLIENT_LIST_STACKING")

    def windows(self):
        """The visible windows, bottom to top: managed ones and the popups
        (menus, lists) that sit straight on the root."""
        seen, found = set(), []
        for w in self.clients():
            g = self._geometry(w)
            if g:
                found.append((w, self.name(w), g, self.modal(w)))
                seen.add(w)
        root_ret, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if self.x.XQueryTree(self.d, self.root, ctypes.byref(root_ret), ctypes.byref(parent),
                             ctypes.byref(children), ctypes.byref(n)):
            tops = list(children[:n.value])
            if children:
                self.x.XFree(children)
            for w in tops:
                g = self._geometry(w)
                if g and g[4] and w not in seen and g[2] < SCREEN[0]:
                    found.append((w, self.name(w) or "(popup)", g, False))
        return found

    def ping(self, window):
        """Asks the window's event loop for an answer; returns the cookie."""
        self.cookie += 1
        e = XEvent()
        e.xclient.type = CLIENT_MESSAGE
        e.xclient.window = window
        e.xclient.message_type = self.atom("WM_PROTOCOLS")
        e.xclient.format = 32
        e.xclient.l[0] = self.atom("_NET_WM_PING")
        e.xclient.l[1] = self.cookie
        e.xclient.l[2] = window
        self.x.XSendEvent(self.d, window, 0, 0, ctypes.byref(e))
        self.x.XFlush(self.d)
        return self.cookie

    def _read_pongs(self):
        e = XEvent()
        while self.x.XPending(self.d):
            self.x.XNextEvent(self.d, ctypes.byref(e))
            if (e.type == CLIENT_MESSAGE and e.xclient.message_type == self.atom("WM_PROTOCOLS")
                    and e.xclient.l[0] == self.atom("_NET_WM_PING")):
                self.answered.add(e.xclient.l[1])

    def pongs(self):
        """The cookies answered since the last call (sent back to the root)."""
        self._read_pongs()
        got, self.answered = self.answered, set()
        return got

    def settle(self, window, seconds):
        """Waits until the window's event loop has answered a ping, so that
        the input sent before has been handled; at most the seconds given.
        The answer stays for pongs() (the hang watch's)."""
        cookie = self.ping(window)
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self._read_pongs()
            if cookie in self.answered:
                return True
            time.sleep(0.01)
        return False

    # The window manager's side of a window: what it holds it as, and the
    # requests a pager, a task bar or a person's click on a frame button send.

    def _longs(self, window, name, kind):
        data, fmt, count = self._property(window, name, kind)
        if not data:
            return []
        items = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count]) if fmt == 32 else []
        self.x.XFree(data)
        return items

    def wm_state(self, window):
        """WM_STATE's state: WITHDRAWN, NORMAL or ICONIC; None when the
        window manager does not hold the window (or it is gone)."""
        items = self._longs(window, "WM_STATE", self.atom("WM_STATE"))
        return items[0] if items else None

    def net_states(self, window):
        return set(self._longs(window, "_NET_WM_STATE", 4))  # XA_ATOM

    def viewable(self, window):
        a = XWindowAttributes()
        return bool(self.x.XGetWindowAttributes(self.d, window, ctypes.byref(a))
                    and a.map_state == IS_VIEWABLE)

    def exists(self, window):
        a = XWindowAttributes()
        return bool(self.x.XGetWindowAttributes(self.d, window, ctypes.byref(a)))

    def role(self, window):
        """"main" for a top-level window of the program's own (no owner, a
        normal window), "box" for a modal window or a dialog, "floating" for
        one that floats over its owner (a tool window)."""
        states = self.net_states(window)
        types = self._longs(window, "_NET_WM_WINDOW_TYPE", 4)
        if self.atom("_NET_WM_STATE_MODAL") in states or (
                types and types[0] == self.atom("_NET_WM_WINDOW_TYPE_DIALOG")):
            return "box"
        if self._windows_property(window, "WM_TRANSIENT_FOR"):
            return "floating"
        if not types or types[0] == self.atom("_NET_WM_WINDOW_TYPE_NORMAL"):
            return "main"
        return "floating"

    def managed(self):
        """The managed windows, bottom to top, with what the window manager
        holds them as: (window, name, role, WM_STATE state, viewable)."""
        found = []
        for w in self.clients():
            state = self.wm_state(w)
            if state is None or not self.exists(w):
                continue
            found.append((w, self.name(w), self.role(w), state, self.viewable(w)))
        return found

    def _to_root(self, window, message, *values):
        e = XEvent()
        e.xclient.type = CLIENT_MESSAGE
        e.xclient.window = window
        e.xclient.message_type = self.atom(message)
        e.xclient.format = 32
        for i, v in enumerate(values):
            e.xclient.l[i] = v
        self.x.XSendEvent(self.d, self.root, 0, SUBSTRUCTURE_REDIRECT_MASK | SUBSTRUCTURE_NOTIFY_MASK,
                          ctypes.byref(e))
        self.x.XFlush(self.d)

    def minimise(self, window):
        """The ICCCM's request to iconify, as a frame's minimise button does."""
        self._to_root(window, "WM_CHANGE_STATE", ICONIC)

    def activate(self, window):
        """_NET_ACTIVE_WINDOW from a pager or a task bar: brings the window
        back from the minimised state and gives it the focus."""
        self._to_root(window, "_NET_ACTIVE_WINDOW", 2, 0, 0)

    def map(self, window):
        """Maps the window: an iconic window goes back to the normal state."""
        self.x.XMapWindow(self.d, window)
        self.x.XFlush(self.d)

    def close(self, window):
        """_NET_CLOSE_WINDOW, as a frame's close button does."""
        self._to_root(window, "_NET_CLOSE_WINDOW", 0, 2)


# ---------------------------------------------------------------- sandbox

# The folders the sandbox puts fresh ones over.
REPLACED = ("/tmp", "/dev", "/proc")


def inside(path, folder):
    """Whether path is folder or lies below it (both absolute and resolved)."""
    return path == folder or path.startswith(folder.rstrip("/") + "/")


def sandbox(scratch, network, program_folder):
    """bwrap arguments: everything read-only but the scratch folder, whose
    tmp/ is the sandbox's /tmp (and so holds the X socket). A program folder
    in the machine's /tmp, which the fresh one hides, is bound back read-only
    (and the scratch folder, which may lie in it, writable over that)."""
    args = ["bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc",
            "--bind", os.path.join(scratch, "tmp"), "/tmp"]
    if inside(program_folder, "/tmp"):
        args += ["--ro-bind", program_folder, program_folder]
    args += ["--bind", scratch, scratch, "--unshare-pid", "--die-with-parent", "--new-session"]
    if not network:
        args.append("--unshare-net")
    return args


def sandbox_refusal(scratch, app):
    """Why the program cannot run in its sandbox, or None when it can: a
    program folder the sandbox would hide without a way back, or any other
    reason the program cannot be reached there (bwrap's own words)."""
    if not os.path.isfile(app) or not os.access(app, os.X_OK):
        return "there is no such program (is it built?)"
    folder = os.path.dirname(app)
    for replaced in REPLACED:
        if inside(folder, replaced) and replaced != "/tmp":
            return "its folder %s lies in %s, which the sandbox replaces" % (folder, replaced)
        if inside(replaced, folder):
            return ("its folder %s %s %s, which the sandbox replaces: build it in a folder "
                    "of its own" % (folder, "is" if folder == replaced else "holds", replaced))
    os.makedirs(os.path.join(scratch, "tmp"), exist_ok=True)
    probe = subprocess.run(sandbox(scratch, False, folder) + ["/bin/sh", "-c", 'test -x "$1"', "sh", app],
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if probe.returncode != 0:
        said = probe.stdout.decode("utf-8", "replace").strip()
        return "it cannot be reached inside the sandbox" + (": " + said if said else "")
    return None


def environment(scratch, display):
    home = os.path.join(scratch, "home")
    env = {k: v for k, v in os.environ.items() if k in ("PATH", "LANG", "LC_ALL", "TERM")}
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_RUNTIME_DIR=os.path.join(scratch, "run"), TMPDIR="/tmp", DISPLAY=display,
               ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:detect_stack_use_after_return=1",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    return env


class Session:
    """Xvfb, openbox and the program, each in its own sandbox."""

    def __init__(self, scratch, program, app):
        self.scratch, self.program, self.app = scratch, program, app
        self.folder = os.path.dirname(app)
        for sub in ("home", "tmp", "run", "work"):
            os.makedirs(os.path.join(scratch, sub), exist_ok=True)
        os.chmod(os.path.join(scratch, "run"), 0o700)
        self.procs = []
        self.app_proc = None
        self.app_out = None
        self.starts = 0
        self.display = self._start_x()
        env = environment(scratch, self.display)
        self.procs.append(subprocess.Popen(
            sandbox(scratch, True, self.folder) + ["openbox"], env=env, stdin=subprocess.DEVNULL,
            stdout=open(os.path.join(scratch, "openbox.log"), "ab"), stderr=subprocess.STDOUT))
        self.x = None
        for _ in range(100):
            try:
                self.x = Display(self.display)
                break
            except RuntimeError:
                time.sleep(0.1)
        if not self.x:
            raise RuntimeError("the virtual display did not start")
        for _ in range(100):
            if self.x._property(self.x.root, "_NET_SUPPORTING_WM_CHECK", 33)[0]:
                break
            time.sleep(0.1)

    def _start_x(self):
        # A free display number. Xvfb's socket file is in the sandbox's own
        # /tmp, but its abstract socket is shared with the machine: a number
        # whose abstract socket is taken would have this run's keys reach
        # somebody else's display.
        n = 800 + os.getpid() % 1000
        for _ in range(50):
            n += 1
            with open("/proc/net/unix") as f:
                taken = "@/tmp/.X11-unix/X%d\n" % n in f.read()
            if taken or os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
                continue
            log = open(os.path.join(self.scratch, "xvfb.log"), "ab")
            p = subprocess.Popen(sandbox(self.scratch, True, self.folder) + [
                "Xvfb", ":%d" % n, "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                env=environment(self.scratch, ""))
            for _ in range(100):
                if p.poll() is not None:
                    break
                if os.path.exists(os.path.join(self.scratch, "tmp", ".X11-unix", "X%d" % n)):
                    self.procs.append(p)
                    return ":%d" % n
                time.sleep(0.1)
            if p.poll() is None:
                p.kill()
                p.wait()
        raise RuntimeError("no free display for Xvfb")

    def start_app(self):
        self.starts += 1
        out = os.path.join(self.scratch, "program-%d.log" % self.starts)
        self.app_out = out
        info_r, info_w = os.pipe()
        cmd = sandbox(self.scratch, False, self.folder) + [
            "--chdir", os.path.join(self.scratch, "work"), "--info-fd", str(info_w),
            self.app, self.program]
        self.app_proc = subprocess.Popen(
            cmd, env=environment(self.scratch, self.display), stdin=subprocess.DEVNULL,
            stdout=open(out, "ab"), stderr=subprocess.STDOUT, pass_fds=(info_w,))
        os.close(info_w)
        self.info = os.fdopen(info_r)
        self.sandbox_pid = None

    def app_pid(self):
        """The program's own process id as the machine sees it (for a backtrace)."""
        if self.sandbox_pid is None:
            try:
                self.sandbox_pid = json.loads(self.info.read() or "{}").get("child-pid")
            except ValueError:
                return None
        pid = self.sandbox_pid
        for _ in range(3):
            try:
                with open("/proc/%d/exe" % pid, "rb"):
                    pass
                if os.path.realpath("/proc/%d/exe" % pid) == os.path.realpath(self.app):
                    return pid
                kids = open("/proc/%d/task/%d/children" % (pid, pid)).read().split()
                if not kids:
                    return None
                pid = int(kids[0])
            except (OSError, ValueError, TypeError):
                return None
        return None

    def wait_for_window(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.app_proc.poll() is not None:
                return False
            if self.x.clients():
                return True
            time.sleep(0.1)
        return False

    def finish_report(self):
        """A sanitizer ends the program once its report (symbolized, which
        takes a while) is written: give it that time."""
        with open(self.app_out, "rb") as f:
            reporting = SANITIZER.search(f.read())
        try:
            self.app_proc.wait(60 if reporting else 1)
        except subprocess.TimeoutExpired:
            pass

    def stop(self):
        for p in [self.app_proc] + self.procs[::-1]:
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()


# ---------------------------------------------------------------- actions

LETTERS = "abcdefghijklmnopqrstuvwxyz"
KEYS = (["Return"] * 4 + ["Escape"] * 4 + ["Tab"] * 3 + ["Delete"] * 2 + ["BackSpace"] * 2 +
        ["Up", "Down", "Left", "Right", "space"] +
        ["ctrl+c", "ctrl+v", "ctrl+x", "ctrl+n", "ctrl+s"])


def random_key(rng):
    r = rng.random()
    if r < 0.25:
        return rng.choice(LETTERS)
    if r < 0.35:
        return rng.choice("0123456789")
    if r < 0.50:
        return "alt+" + rng.choice(LETTERS)
    if r < 0.58:
        return "F%d" % rng.randint(1, 12)
    return rng.choice(KEYS)


def random_point(rng, g):
    x, y, w, h = g[:4]
    if rng.random() < 0.2:  # the menu bar and the toolbars get their share
        return rng.randrange(w), rng.randrange(min(h, 80))
    return rng.randrange(w), rng.randrange(h)


def random_action(rng, windows):
    """One action drawn from the seed, given the windows now visible."""
    kind = rng.random()
    if kind < 0.55 or not windows:
        return ["key", random_key(rng)]
    # A box or an open menu on top gets most of the clicks; else the program
    # windows get their share, the main window (the largest) twice.
    top = windows[-1]
    if (top[2][4] or top[3]) and rng.random() < 0.7:
        w = top
    else:
        largest = max(windows, key=lambda w: w[2][2] * w[2][3])
        w = rng.choice(windows + [largest])
    _, name, g = w[:3]
    rx, ry = random_point(rng, g)
    if kind < 0.80:
        return ["click", "3" if rng.random() < 0.1 else "1", "%d,%d" % (g[0] + rx, g[1] + ry),
                name, "%d,%d" % (rx, ry)]
    if kind < 0.90:
        return ["double", "1", "%d,%d" % (g[0] + rx, g[1] + ry), name, "%d,%d" % (rx, ry)]
    sx, sy = random_point(rng, g)
    return ["drag", "%d,%d" % (g[0] + rx, g[1] + ry), "%d,%d" % (g[0] + sx, g[1] + sy), name,
            "%d,%d" % (rx, ry), "%d,%d" % (sx, sy)]


def point(text):
    a, b = text.split(",")
    return int(a), int(b)


def place(windows, name, relative, absolute):
    """Where a logged click goes now: where it went, when a window of the
    logged name is still there; else relative to the topmost window of that
    name (it may have opened elsewhere); else at the logged place on the
    screen ("-": nowhere)."""
    rx, ry = point(relative)
    named = [w[2] for w in windows if w[1] == name]
    if absolute != "-":
        ax, ay = point(absolute)
        if any(g[0] == ax - rx and g[1] == ay - ry for g in named):
            return ax, ay
    if named:
        return named[-1][0] + rx, named[-1][1] + ry
    return None if absolute == "-" else point(absolute)


# ---------------------------------------------------------------- the window manager's hand

# A restored main window is in the normal state, and the windows shown
# before its minimising are shown again, within this time of the restore.
RESTORE_SECONDS = 2.0
# How long a fault's windows are watched further, to tell one late from one
# lost.
LATE_SECONDS = 10.0
# The longest wait for the program to have handled the input sent before a
# minimise, so that what it shows then is what it means to show.
SETTLE_SECONDS = 2.0
STATE_NAMES = {WITHDRAWN: "Withdrawn", NORMAL: "Normal", ICONIC: "Iconic"}


class Hand:
    """The window manager's actions: minimise, restore (by activation, as a
    task bar does, or by a map), close (as a frame's close button does), and
    what a restore must lead to.

    A minimise notes the program's windows shown just then (its floating
    windows and boxes). The main window's restore must bring it back in the
    normal state (WM_STATE Normal, not hidden) and each noted window
    viewable, within RESTORE_SECONDS of the restore; else a fault. Minimising
    a floating window takes its owner with it (openbox minimises a window
    with the windows it belongs to), so it is the main window's restore that
    brings it back; a floating window restored on its own while the main
    window is in the normal state must show within the same time. What the
    program may rightly have closed or hidden in between is not counted
    against it: a window that is gone; every noted window once a key, a
    click, a drag or a close other than the main window's was sent in
    between (they may close a box, leave a line or stop a run); a window the
    program has put away itself, which the window manager no longer holds
    (a box that ends by itself, as a progress box does; the terminal display
    hidden as the restore drew a current line without a preview); all of it
    once the program has ended. A floating window restored while the main
    window is not in the normal state is not checked: the program keeps its
    floating windows away while the main window is minimised."""

    def __init__(self, session):
        self.session = session
        self.restores = 0  # restores checked
        self.actions = 0
        self.note = lambda text: None  # a comment line in the log
        self.reset()

    def reset(self):
        """A new start of the program: nothing noted."""
        self.main = None
        self.noted = {}  # the windows shown at a minimise, to come back: their roles

    def main_window(self, managed=None):
        mains = [w for w in (managed or self.session.x.managed()) if w[2] == "main"]
        if self.main not in [w[0] for w in mains]:
            self.main = mains[0][0] if mains else None
        return self.main

    def find(self, role, name, iconic):
        """The window an action names: the main window, or the topmost one of
        the role and name, one in the state the action wants first."""
        managed = self.session.x.managed()
        if role == "main":
            return self.main_window(managed)
        named = [w for w in managed if w[2] == role and w[1] == name]
        wanted = [w for w in named if (w[3] == ICONIC) == iconic]
        chosen = (wanted or named)[-1:]
        return chosen[0][0] if chosen else None

    def random_action(self, rng):
        """A window manager's action drawn from the seed, or None for an
        ordinary one: now and then, and mostly a restore while the main
        window is minimised."""
        managed = self.session.x.managed()
        main = self.main_window(managed)
        if main is None:
            return None
        main_iconic = any(w[0] == main and w[3] == ICONIC for w in managed)
        floating = [w for w in managed if w[2] == "floating"]
        shown = [w for w in floating if w[4]]
        iconic = [w for w in floating if w[3] == ICONIC]
        boxes = [w for w in managed if w[2] == "box" and w[4]]
        r = rng.random()
        if main_iconic:
            if r < 0.45:
                return ["wm", "activate", "main", ""]
            if r < 0.6:
                return ["wm", "map", "main", ""]
            if r < 0.66:
                return ["wm", "close", "main", ""]
            if r < 0.8 and iconic:
                w = rng.choice(iconic)
                return ["wm", rng.choice(["activate", "map"]), w[2], w[1]]
            return None
        if r >= 0.06:
            return None
        r = rng.random()
        if r < 0.3:
            # Now and then at once, the program still busy with what came
            # before (a key that opens a box meets the minimise).
            return ["wm", "minimise", "main", ""] + (["at once"] if rng.random() < 0.3 else [])
        if r < 0.5 and shown:
            w = rng.choice(shown)
            return ["wm", "minimise", w[2], w[1]]
        if r < 0.6 and iconic:
            w = rng.choice(iconic)
            return ["wm", rng.choice(["activate", "map"]), w[2], w[1]]
        if r < 0.85:
            targets = [("main", "")] + [(w[2], w[1]) for w in shown + boxes]
            role, name = rng.choice(targets)
            return ["wm", "close", role, name]
        return ["key", "alt+F4"]

    def before(self, action):
        """What an action does to the windows noted: a minimise notes them
        (once the program has handled the input sent before it, unless it is
        one sent at once: then as they are); anything
        but the window manager's minimise, restore and the main window's
        close lets the program close or hide them."""
        if action[0] != "wm" or (action[1] == "close" and action[2] != "main"):
            self.noted = {}
            return
        if action[1] != "minimise":
            return
        x = self.session.x
        window = self.find(action[2], (action[3:] or [""])[0], False)
        if window is None:
            return
        if action[4:5] != ["at once"]:
            x.settle(window, SETTLE_SECONDS)
        shown = [w for w in x.managed() if w[4] and w[2] != "main"]
        self.noted.update((w[0], w[2]) for w in shown)
        self.note("shown: %s" % (", ".join('"%s"' % w[1] for w in shown) or "no other window"))

    def perform(self, action):
        """Sends a window manager's action; for a restore, what it must lead
        to is checked: a fault's words, or None."""
        self.actions += 1
        verb, role, name = action[1], action[2], (action[3:] or [""])[0]
        x = self.session.x
        window = self.find(role, name, verb in ("activate", "map"))
        if window is None:
            self.note("no such window")
            return None
        if verb == "minimise":
            x.minimise(window)
            return None
        if verb == "close":
            x.close(window)
            return None
        main = self.main_window()
        main_normal = main is not None and x.wm_state(main) == NORMAL
        (x.activate if verb == "activate" else x.map)(window)
        deadline = time.monotonic() + RESTORE_SECONDS
        if role == "main":
            noted, self.noted = self.noted, {}
        elif not main_normal:
            self.note("not checked: the main window is not in the normal state")
            return None
        else:
            noted = {window: role}
            self.noted.pop(window, None)
        self.restores += 1
        fault = self._back(window if role == "main" else None, noted, deadline)
        if fault:
            fault = "not back %g s after %s of %s: %s" % (
                RESTORE_SECONDS, "an activation" if verb == "activate" else "a map",
                "the main window" if role == "main" else '"%s"' % name, fault)
        else:
            self.note("back after %.2f s: %s" % (
                time.monotonic() - deadline + RESTORE_SECONDS,
                ", ".join(["the main window"] * (role == "main") +
                          ['"%s"' % x.name(w) for w in sorted(noted) if x.viewable(w)]) or "nothing noted"))
        return fault

    def _back(self, main, noted, deadline):
        """Waits until the main window (when given) is in the normal state and
        each noted window is viewable; a fault's words when that has not
        happened by the deadline, saying whether it happened later."""
        late = self._late(main, noted, deadline)
        if not late:
            return None
        x = self.session.x
        boxes = ['"%s"' % w[1] for w in x.managed() if w[2] == "box" and w[4]]
        said = []
        for what, state, hidden in late:
            said.append("%s is %s%s" % (what, STATE_NAMES.get(state, "not held by the window manager"),
                                        " and hidden" if hidden else ""))
        restored = deadline - RESTORE_SECONDS
        later = self._late(main, noted, restored + LATE_SECONDS)
        return "%s%s; %s" % (
            "; ".join(said), " (a box is up: %s)" % ", ".join(boxes) if boxes else "",
            "still so %g s after the restore" % LATE_SECONDS if later else
            "all back %.1f s after the restore" % (time.monotonic() - restored))

    def _late(self, main, noted, deadline):
        """Waits until the main window (when given) is in the normal state and
        each noted window is viewable, or the deadline: what is not."""
        x = self.session.x
        while True:
            if self.session.app_proc.poll() is not None:
                self.note("not checked: the program has ended")
                return []
            late = []
            if main is not None and x.exists(main):
                state = x.wm_state(main)
                hidden = x.atom("_NET_WM_STATE_HIDDEN") in x.net_states(main)
                if state != NORMAL or hidden:
                    late.append(("the main window", state, hidden))
            for w, role in sorted(noted.items()):
                if not x.exists(w) or x.viewable(w):
                    continue
                state = x.wm_state(w)
                if state in (None, WITHDRAWN):
                    # Put away by the program itself: a box that ended, or the
                    # terminal display hidden as the restore drew a current
                    # line without a preview. What the window manager still
                    # holds minimised is what was lost.
                    continue
                late.append(('"%s"' % x.name(w), state, False))
            if not late or time.monotonic() >= deadline:
                return late
            time.sleep(0.02)


def perform(session, hand, action, windows):
    """Does an action; a fault's words when a window manager's restore did
    not bring back what it must, else None."""
    env = dict(os.environ, DISPLAY=session.display)

    def xdo(*args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)

    verb = action[0]
    if verb == "key":
        xdo("key", "--clearmodifiers", action[1])
    elif verb in ("click", "double"):
        at = place(windows, action[3], action[4], action[2])
        if at:
            xdo("mousemove", at[0], at[1], "click", "--repeat", 2 if verb == "double" else 1,
                "--delay", 80, action[1])
    elif verb == "drag":
        a = place(windows, action[3], action[4], action[1])
        b = place(windows, action[3], action[5], action[2])
        if a and b:
            xdo("mousemove", a[0], a[1], "mousedown", 1)
            for i in range(1, 5):
                xdo("mousemove", a[0] + (b[0] - a[0]) * i // 4, a[1] + (b[1] - a[1]) * i // 4)
                time.sleep(0.02)
            xdo("mouseup", 1)
    elif verb == "wm":
        return hand.perform(action)
    return None


# ---------------------------------------------------------------- the run

SANITIZER = re.compile(rb"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|"
                       rb"WARNING: ThreadSanitizer|ERROR: UndefinedBehaviorSanitizer")


class Watch:
    """Pings the program's windows and says when its event loop stops answering."""

    def __init__(self, session, now):
        self.session = session
        self.last_answer = now
        self.last_ping = 0.0

    def restart(self, now):
        self.last_answer, self.last_ping = now, 0.0

    def check(self, now):
        x = self.session.x
        if x.pongs():
            self.last_answer = now
        if now - self.last_ping >= PING_EVERY:
            clients = x.clients()
            if clients:
                x.ping(clients[-1])
            self.last_ping = now
        return now - self.last_answer < HANG_SECONDS


def fault_of(session):
    """A crash or a sanitizer report of the program, or None."""
    with open(session.app_out, "rb") as f:
        out = f.read()
    m = SANITIZER.search(out)
    if m:
        return "a sanitizer report: " + m.group(0).decode()
    rc = session.app_proc.poll()
    if rc is not None and rc != 0:
        return "a crash: the program ended with %s" % (
            "signal %d" % (rc - 128) if rc > 128 else "exit code %d" % rc)
    return None


def not_started(session):
    """Why the program, which has shown no window, never started: it ended
    by itself with an exit code and no sanitizer report. None while it runs
    and after a crash (a signal or a report), which is a fault."""
    rc = session.app_proc.poll()
    if rc is None or rc < 0 or rc > 128:
        return None
    with open(session.app_out, "rb") as f:
        if SANITIZER.search(f.read()):
            return None
    return "it ended with exit code %d before showing a window" % rc


def backtrace(session, path):
    pid = session.app_pid()
    if not pid or not shutil.which("gdb"):
        return
    with open(path, "wb") as f:
        subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt"],
                       stdout=f, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=120)


def read_log(path):
    header, actions = {}, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#"):
                m = re.match(r"#\s*(\w+):\s*(.*)", line)
                if m:
                    header[m.group(1)] = m.group(2)
                continue
            if line.strip():
                fields = line.split("\t")
                actions.append((float(fields[0]), fields[1:]))
    return header, actions


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("seconds", nargs="?", type=float, default=60)
    p.add_argument("seed", nargs="?", type=int)
    p.add_argument("file", nargs="?")
    p.add_argument("--replay", metavar="LOG")
    p.add_argument("--app", required=True)
    p.add_argument("--scratch", required=True)
    p.add_argument("--generate", metavar="LINES", type=int, default=1200)
    p.add_argument("--keep-going", action="store_true",
                   help="after a fault, start the program again and go on")
    p.add_argument("--shots", action="store_true",
                   help="a screenshot after each action, in shots/ of the scratch folder")
    a = p.parse_args()

    # Resolved: a name through a link into a folder the sandbox replaces
    # would not lead there inside it.
    os.makedirs(a.scratch, exist_ok=True)
    scratch = os.path.realpath(a.scratch)
    a.app = os.path.realpath(a.app)
    refusal = sandbox_refusal(scratch, a.app)
    if refusal:
        print("monkey: the program %s was not started: %s" % (a.app, refusal))
        return 2
    replay = None
    if a.replay:
        header, replay = read_log(a.replay)
        a.seed = int(header.get("seed", 0))
        a.file = a.file or header.get("file") or None
        if a.file and not os.path.isabs(a.file):  # a log written by hand names it from the top
            a.file = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", a.file)
        a.generate = int(header.get("generate", a.generate))
        a.seconds = replay[-1][0] if replay else 0
    if a.seed is None:
        a.seed = int.from_bytes(os.urandom(4), "little")

    work = os.path.join(scratch, "work")
    os.makedirs(work, exist_ok=True)
    if a.file:
        source = os.path.abspath(a.file)
        folder = os.path.dirname(source)
        stem = os.path.splitext(os.path.basename(source))[0]
        # The program, its side file and the data files beside it: the copy
        # is what the program reads and writes.
        for n in os.listdir(folder):
            full = os.path.join(folder, n)
            if os.path.isfile(full) and (os.path.splitext(n)[0] == stem
                                         or n.lower().endswith(".dat")):
                shutil.copy(full, os.path.join(work, n))
        program = os.path.join(work, os.path.basename(source))
    else:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import monkey_program
        program = os.path.join(work, "monkey.app")
        with open(program, "w", encoding="latin-1", newline="\r\n") as f:
            f.write(monkey_program.program(a.generate))

    # The file the program opens, or the size of the one generated (a
    # replay makes the same): a file in this checkout is named from its top.
    if a.file:
        top = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
        named = os.path.realpath(a.file)
        what_runs = "# file: %s\n" % (os.path.relpath(named, top) if inside(named, top) else named)
    else:
        what_runs = "# generate: %d\n" % a.generate
    log_path = os.path.join(scratch, "actions.log")
    log = open(log_path, "w", encoding="utf-8")
    log.write("# kelvrin monkey: time (s), action, then for a click the place on the screen,\n"
              "# the window and the place in it; for the window manager's (wm) what it does,\n"
              "# the window's role and its name\n")
    log.write("# seed: %d\n# seconds: %g\n%s# program: %s\n" % (a.seed, a.seconds, what_runs, a.app))
    log.flush()

    rng = random.Random(a.seed)
    session = Session(scratch, program, a.app)
    hand = Hand(session)

    def note(text):
        log.write("# %s\n" % text)
        log.flush()
    hand.note = note
    hand_fault = None  # what the last restore did not bring back
    faults = []  # (time, start, what, the log of the actions since that start)
    sent = 0
    segment = []  # the actions since the program's last start, for a fault's own log
    keep_going = a.keep_going and replay is None

    def write(t, fields):
        line = "%.3f\t%s\n" % (t, "\t".join(fields))
        log.write(line)
        log.flush()
        segment.append((t, fields))

    def fault_log(number, t_start):
        path = os.path.join(scratch, "fault-%d.log" % number)
        with open(path, "w", encoding="utf-8") as f:
            f.write("# the actions from the program's start to fault %d of %s\n" % (number, log_path))
            f.write("# seed: %d\n%s" % (a.seed, what_runs))
            for t, fields in segment:
                if fields[0] != "start":
                    f.write("%.3f\t%s\n" % (t - t_start, "\t".join(fields)))
        return path

    never_started = None  # why the program never started, if it did not
    elapsed = 0.0
    try:
        session.start_app()
        t0 = time.monotonic()
        if not session.wait_for_window(START_SECONDS):
            never_started = not_started(session)
            if not never_started:
                faults.append((0.0, 1, fault_of(session) or "no window within %d s of the start"
                               % START_SECONDS, None))
        t_start = time.monotonic() - t0
        watch = Watch(session, time.monotonic())
        queue = list(replay) if replay is not None else None
        replay_end = None
        stopped_by_fault = bool(faults) or bool(never_started)
        next_at = 0.0
        while not stopped_by_fault:
            now = time.monotonic()
            t = now - t0
            fault = fault_of(session) or hand_fault
            hand_fault = None
            if not fault and session.app_proc.poll() is None and not watch.check(now):
                fault = "a hang: no answer from the event loop for %d s" % HANG_SECONDS
                backtrace(session, os.path.join(scratch, "hang-backtrace-%d.txt" % session.starts))
            if fault:
                number = len(faults) + 1
                faults.append((t, session.starts, fault, fault_log(number, t_start)))
                log.write("# fault %d at %.3f: %s (program-%d.log)\n" % (number, t, fault,
                                                                         session.starts))
                if not keep_going or t >= a.seconds:
                    stopped_by_fault = True
                    break
                if session.app_proc.poll() is None:
                    session.finish_report()
                    session.app_proc.kill()
                    session.app_proc.wait()
            if session.app_proc.poll() is not None:
                # Ended by itself (File > Exit, the last window closed) or after a
                # fault: start again.
                if queue is None or (queue and queue[0][1][0] == "start"):
                    if queue:
                        queue.pop(0)
                    segment = []
                    if queue is None:
                        write(t, ["start"])
                    session.start_app()
                    hand.reset()
                    t_start = time.monotonic() - t0
                    if not session.wait_for_window(START_SECONDS):
                        why = not_started(session)
                        faults.append((t, session.starts, fault_of(session) if not why
                                       else "the program did not start again: " + why, None))
                        break
                    watch.restart(time.monotonic())
                    continue
            if queue is None and t >= a.seconds:
                break
            if queue is not None:
                if not queue:
                    # What the last action does may take its time to show.
                    replay_end = replay_end or now
                    if now - replay_end > HANG_SECONDS + 1:
                        break
                    time.sleep(0.05)
                    continue
                if queue[0][0] > t:
                    time.sleep(0.02)
                    continue
                action = queue.pop(0)[1]
                if action[0] == "start":
                    time.sleep(0.05)  # the program has not ended yet: wait for it
                    queue.insert(0, (t, action))
                    continue
            else:
                if t < next_at:
                    time.sleep(min(0.05, next_at - t))
                    continue
                action = hand.random_action(rng) or random_action(rng, session.x.windows())
                # Mostly quick, now and then a pause long enough for a box to open.
                next_at = t + (rng.uniform(0.8, 2.0) if rng.random() < 0.08 else rng.uniform(0.03, 0.3))
            write(t, action)
            hand.before(action)
            hand_fault = perform(session, hand, action, session.x.windows())
            sent += 1
            if a.shots:
                time.sleep(0.3)
                os.makedirs(os.path.join(scratch, "shots"), exist_ok=True)
                subprocess.run(["import", "-display", session.display, "-window", "root",
                                os.path.join(scratch, "shots", "%04d.png" % sent)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not stopped_by_fault and not never_started:
            # The last action may take its time to show a fault.
            end = time.monotonic() + 3
            while time.monotonic() < end and session.app_proc.poll() is None:
                time.sleep(0.2)
            t = time.monotonic() - t0
            fault = fault_of(session)
            if not fault and session.app_proc.poll() is None and not watch.check(time.monotonic()):
                fault = "a hang: no answer from the event loop for %d s" % HANG_SECONDS
            if fault:
                faults.append((t, session.starts, fault, fault_log(len(faults) + 1, t_start)))
        elapsed = time.monotonic() - t0
    finally:
        if faults and session.app_proc and session.app_proc.poll() is None:
            session.finish_report()
        session.stop()
        log.close()

    if never_started:
        # No fault of the program's: it did not get as far as running.
        out = os.path.join(scratch, "program-1.log")
        print("monkey: the program %s did not start: %s; nothing was tried" % (a.app, never_started))
        print("monkey:   its output: %s" % out)
        with open(out, "rb") as f:
            sys.stdout.write(f.read()[-3000:].decode("utf-8", "replace") + "\n")
        return 2
    print("monkey: %s, seed %d, %.0f s, %d actions, %d start(s), %d fault(s)" % (
        "replay of " + a.replay if a.replay else "run", a.seed, elapsed, sent, session.starts,
        len(faults)))
    print("monkey: %d of the window manager's actions, %d restores checked" % (
        hand.actions, hand.restores))
    print("monkey: actions logged in %s" % log_path)
    for number, (t, start, what, segment_log) in enumerate(faults, 1):
        out = os.path.join(scratch, "program-%d.log" % start)
        print("monkey: FAULT %d at %.1f s: %s" % (number, t, what))
        print("monkey:   the program's output: %s" % out)
        with open(out, "rb") as f:
            text = f.read()
        m = SANITIZER.search(text)
        report = text[max(0, m.start() - 200):][:6000] if m else text[-3000:]
        sys.stdout.write(report.decode("utf-8", "replace") + "\n")
        hang = os.path.join(scratch, "hang-backtrace-%d.txt" % start)
        if os.path.exists(hang):
            print("monkey:   backtrace: %s" % hang)
        if segment_log:
            print("monkey:   replay with: scripts/monkey --replay %s" % segment_log)
        elif start == 1 and t == 0.0:
            print("monkey:   at the program's start, before any action: no log to replay")
    if faults:
        return 1
    print("monkey: no fault")
    return 0


if __name__ == "__main__":
    sys.exit(main())
