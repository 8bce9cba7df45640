"""Drives a Qt program the way a person does, through the accessibility bus (AT-SPI).

Windows, controls and menu items are found by their role and accessible name; buttons and menu
items are pressed through their "Press" action, text fields are filled through their editable
text, and keys are typed into whatever has the X focus. Every wait polls a condition until a
deadline; nothing sleeps for a fixed time to let the program catch up.

Pressing something that opens a modal dialog with exec() would block the accessibility call
until the dialog closes, so presses are sent as plain D-Bus calls whose reply is not awaited.
"""

import subprocess
import time

import dbus
import pyatspi
from gi.repository import Atspi

# Short call timeout so a hung call fails fast; the second value covers a program still starting.
pyatspi.setTimeout(5000, 15000)

KEY_RETURN = 0xFF0D
KEY_ESCAPE = 0xFF1B
KEY_MENU = 0xFF67
KEY_DOWN = 0xFF54
KEY_UP = 0xFF56
KEY_HOME = 0xFF50
KEY_END = 0xFF57
KEY_RIGHT = 0xFF53
KEY_F4 = 0xFFC1
# Modifier masks for press_chord.
MOD_CONTROL = 1 << 2


class E2EFailure(AssertionError):
    pass


def poll(what, condition, timeout=10.0, interval=0.05):
    """Calls condition until it returns something true; returns that, or fails after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except E2EFailure:
            raise
        except Exception as error:  # the object may be gone or not there yet
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise E2EFailure(f"timed out waiting for {what}{detail}")
        time.sleep(interval)


def poll_equal(what, get, expected, timeout=10.0):
    """Waits until get() returns expected; the failure shows the last value seen."""
    seen = []

    def same():
        seen[:] = [get()]
        return seen[0] == expected
    try:
        poll(what, same, timeout)
    except E2EFailure as failure:
        raise E2EFailure(f"{failure}: expected {expected!r}, last seen {seen[0] if seen else None!r}")


def set_text(field, text, what="the text field"):
    """Fills a text field, and fills it again should the program replace it meanwhile (a file
    dialog still setting itself up does)."""
    def taken():
        if text_of(field) == text:
            return True
        field.queryEditableText().setTextContents(text)
        return False
    poll(f"{what} to take {text!r}", taken, interval=0.1)


def role_name(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return ""


def name_of(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def children(acc):
    try:
        return [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return []


def walk(acc, max_depth=12, skip_roles=("table cell",)):
    """Breadth-first walk of acc's descendants (acc included)."""
    level = [acc]
    depth = 0
    while level and depth <= max_depth:
        following = []
        for node in level:
            if node is None:
                continue
            yield node
            if role_name(node) in skip_roles:
                continue
            following.extend(children(node))
        level = following
        depth += 1


def find(root, role=None, name=None, test=None, max_depth=12):
    """First descendant with this role (AT-SPI role name) and name (exact, or ending dots
    ignored), or None."""
    wanted = name.rstrip(".") if name is not None else None
    for node in walk(root, max_depth):
        if role is not None and role_name(node) != role:
            continue
        if wanted is not None and name_of(node).rstrip(".") != wanted:
            continue
        if test is not None and not test(node):
            continue
        return node
    return None


def find_all(root, role=None, max_depth=12):
    return [n for n in walk(root, max_depth) if role is None or role_name(n) == role]


def has_state(acc, state):
    try:
        return acc.getState().contains(state)
    except Exception:
        return False


def text_of(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True, timeout=30,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def type_text(text):
    """Types text into the X focus, one key at a time (ASCII)."""
    for ch in text:
        if ch == "\n":
            press_key(KEY_RETURN)
        else:
            Atspi.generate_keyboard_event(0, ch, Atspi.KeySynthType.STRING)


def click(acc, button=1):
    """Clicks the middle of acc with the mouse (button 1 left, 3 right)."""
    x, y, w, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if w <= 0 or h <= 0:
        raise E2EFailure(f"{role_name(acc)} '{name_of(acc)}' is not on screen")
    Atspi.generate_mouse_event(x + w // 2, y + h // 2, f"b{button}c")


def press_key(keysym):
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)


def press_chord(modifiers, keysym):
    """Presses keysym with the modifiers locked on (MOD_CONTROL and ord("p") is Ctrl+P)."""
    Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.LOCKMODIFIERS)
    try:
        Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    finally:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


class Bus:
    """The accessibility bus, for calls whose reply is not awaited."""

    def __init__(self):
        session = dbus.SessionBus()
        address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
            dbus_interface="org.a11y.Bus")
        self.connection = dbus.bus.BusConnection(str(address))

    def press(self, acc, action="Press"):
        """Runs acc's action without waiting for the program to finish it."""
        index = action_index(acc, action)
        proxy = self.connection.get_object(acc.app.bus_name, acc.path, introspect=False)
        proxy.DoAction(dbus.Int32(index), dbus_interface="org.a11y.atspi.Action", ignore_reply=True)


def action_index(acc, action):
    a = acc.queryAction()
    names = [a.getName(i) for i in range(a.nActions)]
    if action not in names:
        raise E2EFailure(f"{role_name(acc)} '{name_of(acc)}' has no action {action} (has {names})")
    return names.index(action)


class PopupWatcher:
    """Remembers the popup menus that appear: they are not children of the application and are
    reached only through the 'showing' event."""

    def __init__(self):
        self.popups = []
        pyatspi.Registry.registerEventListener(self._on_event, "object:state-changed:showing")

    def _on_event(self, event):
        try:
            if event.detail1 == 1 and role_name(event.source) in ("popup menu", "menu"):
                self.popups.append(event.source)
        except Exception:
            pass

    def pump(self):
        # Events are delivered while the main loop of the library runs; a short iteration of the
        # GLib context lets them in.
        from gi.repository import GLib
        ctx = GLib.MainContext.default()
        while ctx.pending():
            ctx.iteration(False)

    def shown_item(self, name):
        """The menu item with this name in a popup menu currently showing, or None."""
        self.pump()
        for popup in reversed(self.popups):
            if not has_state(popup, pyatspi.STATE_SHOWING):
                continue
            item = find(popup, role="menu item", name=name, max_depth=3)
            if item is not None:
                return item
        return None

    def any_showing(self):
        self.pump()
        return any(has_state(p, pyatspi.STATE_SHOWING) for p in self.popups)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_event, "object:state-changed:showing")
