#!/usr/bin/python3
"""Snippora end to end, as a user: the real program in a fresh data folder, driven through its
windows, controls and keyboard over the accessibility bus.

    e2e_test.py <snippora program> <work folder> <screenshot folder>

With SNIPPORA_E2E_LANG=en the program runs in English (--lang en) on a shorter path: start, add a
code, find, export, driven by the English names of the controls.

Run inside run-e2e.sh, which provides the X server, the window manager and the buses. Each step
leaves a screenshot NN-step.png in the screenshot folder. The store is checked from outside with
the sqlcipher shell, and exported files byte for byte.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (MOD_CONTROL, KEY_DOWN, KEY_ESCAPE, KEY_F4, KEY_HOME, KEY_RETURN, Bus, E2EFailure, PopupWatcher,
                          children, click, find, find_all, has_state, name_of, poll, poll_equal, press_chord,
                          press_key, pyatspi, role_name, screenshot, set_text, text_of, type_text, walk)

# The key the program opens every store with unless told otherwise.
STORE_KEY = "_QuorbaxMelvint_"
OTHER_KEY = "another key, not the program one"
OVERALL_LIMIT = 200  # seconds; the ctest timeout is the outer guard

GROUP = "工具单元"
UNIT_FILE = "Counter.Tools.pas"  # the dialog proposes "Counter.Tools": only the last extension goes
UNIT_NAME = "Counter.Tools"
RENAMED = "计数器单元"
UNIT_TEXT = (
    "unit Counter.Tools;\n"
    "\n"
    "interface\n"
    "\n"
    "type\n"
    "  TCounter = class\n"
    "  private\n"
    "    FCounter: Integer;\n"
    "  public\n"
    "    procedure Step;\n"
    "    property Counter: Integer read FCounter;\n"
    "  end;\n"
    "\n"
    "implementation\n"
    "\n"
    "procedure TCounter.Step;\n"
    "begin\n"
    "  Inc(FCounter);\n"
    "end;\n"
    "\n"
    "end.\n"
)
ADDED_LINE = "// Step counts one more."
UNSAVED_LINE = "// Kept when leaving it."


def log(message):
    print(f"[e2e {time.monotonic() - START:6.2f}s] {message}", flush=True)


START = time.monotonic()


class Store:
    """Reads a store file from outside the program, with the sqlcipher shell."""

    def __init__(self, path, key=STORE_KEY):
        self.path = path
        self.key = key

    def query(self, sql, copy=True):
        # A reader holding the file's lock would make the program's next write fail (it does not
        # wait for locks), so a running program's store is read from a copy. A copy taken in the
        # middle of a write fails to read or shows the state before it; polls try again.
        path = self.path
        if copy:
            path = self.path + ".e2e-copy"
            for suffix in ("", "-journal"):
                if os.path.exists(path + suffix):
                    os.remove(path + suffix)
                if os.path.exists(self.path + suffix):
                    shutil.copyfile(self.path + suffix, path + suffix)
        script = f"PRAGMA key = '{self.key}';\n{sql}\n"
        done = subprocess.run(["sqlcipher", "-batch", path], input=script.encode(),
                              capture_output=True, timeout=30)
        if done.returncode != 0:
            # Not an E2EFailure: a poll tries again until its deadline.
            raise RuntimeError(f"sqlcipher failed on {self.path}: {done.stderr.decode(errors='replace')}")
        return [line.split("|") for line in done.stdout.decode().splitlines() if line]

    def group_table(self, group):
        rows = self.query(f"SELECT ID FROM TABNames WHERE TABNAME = '{group}';")
        if len(rows) != 1:
            raise E2EFailure(f"group {group!r} registered {len(rows)} times")
        return "_" + rows[0][0]

    def codes(self, group):
        """(name, text bytes, version) of each code of the group."""
        table = self.group_table(group)
        rows = self.query(f"SELECT CodeName, hex(Code), DelphiVersion FROM {table} ORDER BY rowid;")
        return [(r[0], bytes.fromhex(r[1]), int(r[2])) for r in rows]


class Program:
    """One run of the real program with its data folder given on the command line."""

    def __init__(self, exe, data_dir, work, extra=()):
        self.exe = exe
        self.extra = list(extra)
        self.data_dir = data_dir
        self.work = work
        self.proc = None
        self.app = None
        self.frame = None
        self.runs = 0

    def start(self):
        self.runs += 1
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_ACCESSIBILITY="1", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("SNIPPORA_STORE_KEY", None)
        env.pop("SNIPPORA_CODEPAGE", None)
        self.log = open(os.path.join(self.work, f"program-{self.runs}.log"), "wb")
        self.proc = subprocess.Popen([self.exe, "--data-dir", self.data_dir] + self.extra, env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        desktop = pyatspi.Registry.getDesktop(0)

        def own_app():
            for a in desktop:
                try:
                    if a is not None and a.get_process_id() == self.proc.pid:
                        return a
                except Exception:
                    pass
            if self.proc.poll() is not None:
                raise E2EFailure(f"the program ended at start-up with {self.proc.returncode}")
            return None

        self.app = poll("the program on the accessibility bus", own_app, timeout=30)
        self.frame = poll("the main window", lambda: find(self.app, "frame", "Snippora", max_depth=1),
                          timeout=30)
        poll("the main window to be active", lambda: has_state(self.frame, pyatspi.STATE_ACTIVE), timeout=15)
        return self

    def window_id(self):
        listing = subprocess.run(["wmctrl", "-lp"], capture_output=True, text=True, timeout=10).stdout
        for line in listing.splitlines():
            parts = line.split(None, 4)
            if len(parts) == 5 and parts[2] == str(self.proc.pid) and parts[4] == "Snippora":
                return parts[0]
        return None

    def close(self):
        """Closes the main window as its close button does, and waits for the program to end."""
        wid = poll("the main window's X id", self.window_id)
        subprocess.run(["wmctrl", "-i", "-c", wid], check=True, timeout=10)
        try:
            code = self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise E2EFailure("the program did not end after its window was closed")
        self.log.close()
        if code != 0:
            raise E2EFailure(f"the program ended with {code}")

    def kill(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Steps:
    def __init__(self, exe, work, shots, extra=()):
        self.exe = exe
        self.work = work
        self.shots = shots
        self.data = os.path.join(work, "data")
        self.files = os.path.join(work, "files")
        os.makedirs(self.data)
        os.makedirs(self.files)
        self.program = Program(exe, self.data, work, extra)
        self.bus = None
        self.popups = None
        self.shot_number = 0
        self.store = Store(os.path.join(self.data, "CodeData.db3"))

    # --- what a person sees and does ------------------------------------------------------

    def shot(self, step):
        self.shot_number += 1
        screenshot(os.path.join(self.shots, f"{self.shot_number:02d}-{step}.png"))
        log(f"step {self.shot_number:02d} {step}")

    @property
    def frame(self):
        return self.program.frame

    def control(self, role, name, root=None):
        root = root or self.frame
        return poll(f"{role} '{name}'", lambda: find(root, role, name))

    def toolbar(self, name):
        return self.control("push button", name)

    def menu_item(self, menu, item):
        """The item of a main menu ("文件" > "保存代码文件"). Qt exposes the menus' items
        without opening them."""
        top = self.control("menu item", menu, root=self.control("menu bar", None))
        return poll(f"menu item {menu} > {item}", lambda: find(top, "menu item", item, max_depth=3))

    def dialog(self, name=None, roles=("dialog", "alert", "file chooser")):
        def shown():
            for c in children(self.program.app):
                if role_name(c) in roles and (name is None or name_of(c).rstrip(".") == name.rstrip(".")) \
                        and has_state(c, pyatspi.STATE_SHOWING):
                    return c
            return None
        return poll(f"dialog '{name}'", shown)

    def no_dialog(self, name):
        def gone():
            return not any(name_of(c).rstrip(".") == name.rstrip(".") and has_state(c, pyatspi.STATE_SHOWING)
                           for c in children(self.program.app))
        poll(f"dialog '{name}' to close", gone)

    def focus(self, acc):
        ok = acc.queryComponent().grabFocus()
        try:
            poll(f"focus on {role_name(acc)} '{name_of(acc)}'", lambda: has_state(acc, pyatspi.STATE_FOCUSED), timeout=3)
        except E2EFailure:
            print("DEBUG grab", ok, acc.getState().getStates(), has_state(self.frame, pyatspi.STATE_ACTIVE))
            for n in find_all(self.program.app):
                if has_state(n, pyatspi.STATE_FOCUSED): print("DEBUG focused", role_name(n), name_of(n))
            raise

    def tree(self):
        return self.control("tree", "TitleTree")

    def rows(self):
        return [name_of(c) for c in children(self.tree()) if role_name(c) == "table cell"]

    def wait_rows(self, what, test, timeout=15):
        return poll(what, lambda: test(self.rows()) and self.rows(), timeout=timeout)

    def row(self, name):
        return poll(f"tree row '{name}'", lambda: find(self.tree(), "table cell", name, max_depth=1))

    def select_row(self, name):
        """Clicks a tree row."""
        tree = self.tree()
        click(self.row(name))

        def selected():
            cell = find(tree, "table cell", name, max_depth=1)
            return cell is not None and has_state(cell, pyatspi.STATE_SELECTED) and \
                has_state(tree, pyatspi.STATE_FOCUSED)
        poll(f"row '{name}' selected", selected)

    def tree_menu(self, row, item):
        """Right-clicks a tree row and returns the item of the context menu that opens."""
        click(self.row(row), button=3)
        return poll(f"context menu item '{item}'", lambda: self.popups.shown_item(item))

    def expand_all(self, rows, group=GROUP, item="展开所有组"):
        """Expands every group from the context menu until the tree shows these rows: the
        codes come from a reload in the background and may not all be there yet."""
        def shown():
            if self.rows() == rows:
                return True
            self.bus.press(self.tree_menu(group, item))
            self.close_menus()
            try:
                return self.wait_rows("the codes under their groups", lambda r: r == rows, timeout=1)
            except E2EFailure:
                return False
        poll(f"the tree to show {rows}", shown, timeout=20)

    def close_menus(self):
        """A menu item run through accessibility may leave its menu open: Escape closes it."""
        def closed():
            if not self.popups.any_showing():
                return True
            press_key(KEY_ESCAPE)
            return False
        poll("the context menu to close", closed, timeout=3, interval=0.1)

    def input_box(self, text):
        box = self.dialog("请输入...")
        set_text(self.control("text", None, root=box), text, "the input box")
        return box

    def press_and_confirm(self, box, button):
        name = name_of(box)
        self.bus.press(self.control("push button", button, root=box))
        self.no_dialog(name)

    def file_dialog(self, path, accept, field_name="File name:"):
        """Fills the file name (or the folder: field_name "Directory:") of the Qt file dialog and
        accepts it."""
        def file_dialog():
            for c in children(self.program.app):
                if role_name(c) in ("dialog", "file chooser") and has_state(c, pyatspi.STATE_SHOWING):
                    field = find(c, "text", field_name)
                    if field is not None:
                        return c, field
            return None
        dlg, field = poll("the file dialog", file_dialog)
        set_text(field, path, "the file name")
        self.shot(f"{accept.lower()}-dialog")
        self.bus.press(self.control("push button", accept, root=dlg))
        poll("the file dialog to close", lambda: not has_state(dlg, pyatspi.STATE_SHOWING))

    def memo(self):
        return self.control("text", "CodeMemo")

    def memo_text(self):
        return text_of(self.memo())

    def path_bar(self):
        bar = poll("the path bar", lambda: find(self.frame, None, "PathBar"))
        return [l.description for l in find_all(bar, "label") if name_of(l) != "PathBarSeparator"]

    # --- the steps ------------------------------------------------------------------------

    def run(self):
        unit_path = os.path.join(self.files, UNIT_FILE)
        with open(unit_path, "w", encoding="ascii", newline="\n") as f:
            f.write(UNIT_TEXT)

        # First start in an empty folder: the store is made with the default group, there and
        # not beside the program.
        beside = [os.path.join(os.path.dirname(self.exe), n) for n in ("Config.ini", "CodeData.db3")]
        untouched = [p for p in beside if not os.path.exists(p)]
        self.program.start()
        self.bus = Bus()
        self.popups = PopupWatcher()
        self.wait_rows("the default group", lambda r: r == ["DefaultGroup"])
        poll("CodeData.db3 in the data folder", lambda: os.path.exists(self.store.path))
        self.shot("first-start")

        # A new group through the toolbar and the input box.
        self.bus.press(self.toolbar("新建代码组."))
        box = self.input_box(GROUP)
        self.shot("new-group-input")
        self.press_and_confirm(box, "OK")
        self.wait_rows("the new group", lambda r: r == ["DefaultGroup", GROUP])
        self.shot("new-group")

        # A unit file added through the add-code dialog, into the new group, as Delphi 7.
        self.bus.press(self.toolbar("添加代码."))
        dlg = self.dialog("添加代码")
        # The file comes from the open dialog behind the field's button, which also proposes
        # the name: the file name without its last extension.
        click(self.control("push button", "打开文件", root=dlg))
        self.file_dialog(unit_path, "Open")
        file_field = self.control("text", "文件", root=dlg)
        name_field = self.control("text", "名称", root=dlg)
        poll("the chosen file in the file field", lambda: text_of(file_field) == unit_path)
        poll("the proposed name", lambda: text_of(name_field) == UNIT_NAME)
        # The encoding found is shown, and the preview shows the text read in it.
        poll("the encoding shown", lambda: name_of(self.combo(dlg, "Cb_Encoding")) == "UTF-8")
        preview = self.control("text", "预览", root=dlg)
        poll("the preview", lambda: text_of(preview).startswith("unit Counter.Tools;"))
        self.choose(poll("the version list", lambda: self.combo(dlg, "Cb_DelphiVersion")), 1)
        self.choose(self.combo(dlg, "Cb_Nodes"), 1)
        poll("the group chosen", lambda: name_of(self.combo(dlg, "Cb_Nodes")) == GROUP)
        poll("the version chosen", lambda: name_of(self.combo(dlg, "Cb_DelphiVersion")) == "Delphi7")
        self.shot("add-code-dialog")
        self.press_and_confirm(dlg, "确定")
        codes = poll("the code in the store", lambda: self.store.codes(GROUP))
        expected_added = UNIT_TEXT.replace("\n", "\r\n").encode()
        check(codes == [(UNIT_NAME, expected_added, 1)], f"stored code {codes!r}")

        # Show it: expand all groups, select the code; its text comes into the editor.
        self.expand_all(["DefaultGroup", GROUP, UNIT_NAME])
        self.select_row(UNIT_NAME)
        lines = UNIT_TEXT.rstrip("\n").split("\n")
        poll("the code in the editor", lambda: self.memo_text() == "\n".join(lines))
        self.shot("code-shown")

        # Edit at the end of the text and save.
        memo = self.memo()
        self.focus(memo)
        memo.queryText().setCaretOffset(memo.queryText().characterCount)
        type_text("\n" + ADDED_LINE)
        lines.append(ADDED_LINE)
        poll("the typed line in the editor", lambda: self.memo_text() == "\n".join(lines))
        self.shot("edited")
        self.bus.press(self.toolbar("保存代码."))
        saved = "\r\n".join(lines).encode()
        poll_equal("the edit saved", lambda: self.store.codes(GROUP)[0][1], saved)
        self.shot("saved")

        # Rename through the tree's context menu.
        self.bus.press(self.tree_menu(UNIT_NAME, "更改代码名"))
        box = self.input_box(RENAMED)
        self.shot("rename-input")
        self.press_and_confirm(box, "OK")
        self.close_menus()
        self.wait_rows("the new name in the tree", lambda r: r == ["DefaultGroup", GROUP, RENAMED])
        poll("the new name in the store", lambda: self.store.codes(GROUP)[0][0] == RENAMED)
        self.shot("renamed")

        # Change the version through the submenu.
        submenu = self.tree_menu(RENAMED, "更改代码版本")
        self.bus.press(submenu, "ShowMenu")
        self.bus.press(poll("the version item", lambda: self.popups.shown_item("DelphiXE2")))
        self.close_menus()
        poll("the version in the store", lambda: self.store.codes(GROUP)[0][2] == 8)
        self.shot("version-changed")

        # Find: the first "Counter" from the top of the text is selected.
        self.focus(memo)
        memo.queryText().setCaretOffset(0)
        self.bus.press(self.toolbar("查找."))
        find_dlg = self.dialog("Find")
        what = self.control("text", "Find what", root=find_dlg)
        set_text(what, "counter", "the search text")
        self.bus.press(self.control("push button", "Find Next", root=find_dlg))
        text = self.memo_text()
        first = text.lower().index("counter")

        def selection():
            t = self.memo().queryText()
            return t.getNSelections() == 1 and t.getSelection(0) == (first, first + len("counter"))
        poll("the first hit selected", selection)
        self.shot("find")
        self.bus.press(self.control("push button", "Cancel", root=find_dlg))
        self.no_dialog("Find")

        # Replace all from the top: every "Counter" becomes "Total" (case ignored).
        self.focus(memo)
        memo.queryText().setCaretOffset(0)
        self.bus.press(self.toolbar("替换."))
        rep = self.dialog("Replace")
        set_text(self.control("text", "Find what", root=rep), "Counter", "the search text")
        set_text(self.control("text", "Replace with", root=rep), "Total", "the replacement")
        self.bus.press(self.control("push button", "Replace All", root=rep))
        replaced = [replace_nocase(line, "counter", "Total") for line in lines]
        poll("every hit replaced", lambda: self.memo_text() == "\n".join(replaced))
        self.shot("replace-all")
        self.bus.press(self.control("push button", "Cancel", root=rep))
        self.no_dialog("Replace")
        self.bus.press(self.toolbar("保存代码."))
        saved = "\r\n".join(replaced).encode()
        poll_equal("the replaced text saved", lambda: self.store.codes(GROUP)[0][1], saved)

        # Export: the file holds the saved text in the unit file's own form (LF, a break after
        # the last line), as the code's record of its source file says.
        exported = os.path.join(self.files, "exported.pas")
        self.bus.press(self.menu_item("文件", "保存代码文件"))
        self.file_dialog(exported, "Save")
        written = ("\n".join(replaced) + "\n").encode()
        poll("the exported file", lambda: os.path.exists(exported) and read(exported) == written)
        self.shot("exported")

        self.find_everywhere(replaced)

        # Close, and find everything as it was at the next start.
        self.program.close()
        check(os.path.exists(os.path.join(self.data, "Config.ini")), "Config.ini written at closing")
        log("closed; starting again")
        self.program.start()
        self.wait_rows("the groups again", lambda r: r[:2] == ["DefaultGroup", GROUP])
        self.expand_all(["DefaultGroup", GROUP, RENAMED])
        self.select_row(RENAMED)
        poll("the saved text in the editor", lambda: self.memo_text() == "\n".join(replaced))
        poll("the version in the path bar", lambda: any("XE2" in item for item in self.path_bar()))
        self.shot("second-start")

        # A store made under another key: the error is shown, the window stays usable.
        other = os.path.join(self.files, "other.db3")
        Store(other, OTHER_KEY).query("CREATE TABLE Secret (Word TEXT); INSERT INTO Secret VALUES ('x');",
                                      copy=False)
        self.bus.press(self.menu_item("文件", "打开数据库"))
        self.file_dialog(other, "Open")
        alert = self.dialog(roles=("alert", "dialog"))
        message = " ".join(name_of(l) for l in find_all(alert, "label"))
        log(f"error box '{name_of(alert)}': {message}")
        check("not a database" in message or "encrypted" in message, f"the error names the cause: {message!r}")
        self.shot("other-key-error")
        self.bus.press(self.control("push button", "OK", root=alert))
        poll("the error box to close", lambda: not has_state(alert, pyatspi.STATE_SHOWING))
        # The window was emptied before the open failed.
        poll("an empty tree", lambda: self.rows() == [])
        # Still usable: open the first store again.
        self.bus.press(self.menu_item("文件", "打开数据库"))
        self.file_dialog(self.store.path, "Open")
        self.wait_rows("the first store's groups", lambda r: r[:2] == ["DefaultGroup", GROUP])
        self.shot("store-reopened")

        self.keep_and_copy()
        self.import_folder()
        self.program.close()
        config = read(os.path.join(self.data, "Config.ini")).decode(errors="replace")
        check(self.store.path in config, "Config.ini records the reopened store")
        check(not any(os.path.exists(p) for p in untouched), "nothing written beside the program")

    def run_english(self):
        """The English window on a shorter path: start, add a code, find, export."""
        unit_path = os.path.join(self.files, UNIT_FILE)
        with open(unit_path, "w", encoding="ascii", newline="\n") as f:
            f.write(UNIT_TEXT)
        self.program.start()
        self.bus = Bus()
        self.popups = PopupWatcher()
        self.wait_rows("the default group", lambda r: r == ["DefaultGroup"])
        self.shot("en-first-start")

        # Add a code through the add-code dialog, into the default group, as Delphi 7.
        self.bus.press(self.toolbar("Add code"))
        dlg = self.dialog("Add Code")
        click(self.control("push button", "Open file", root=dlg))
        self.file_dialog(unit_path, "Open")
        poll("the chosen file", lambda: text_of(self.control("text", "File", root=dlg)) == unit_path)
        poll("the proposed name", lambda: text_of(self.control("text", "Name", root=dlg)) == UNIT_NAME)
        poll("the preview", lambda: text_of(self.control("text", "Preview", root=dlg)).startswith("unit Counter.Tools;"))
        self.choose(poll("the version list", lambda: self.combo(dlg, "Cb_DelphiVersion")), 1)
        poll("the version chosen", lambda: name_of(self.combo(dlg, "Cb_DelphiVersion")) == "Delphi7")
        poll("the group", lambda: name_of(self.combo(dlg, "Cb_Nodes")) == "DefaultGroup")
        self.shot("en-add-code-dialog")
        self.press_and_confirm(dlg, "OK")
        expected = UNIT_TEXT.replace("\n", "\r\n").encode()
        poll_equal("the code in the store", lambda: self.store.codes("DefaultGroup"), [(UNIT_NAME, expected, 1)])

        self.expand_all(["DefaultGroup", UNIT_NAME], group="DefaultGroup", item="Expand All Groups")
        self.select_row(UNIT_NAME)
        lines = UNIT_TEXT.rstrip("\n").split("\n")
        poll("the code in the editor", lambda: self.memo_text() == "\n".join(lines))
        poll("the path bar in English", lambda: "Delphi version" in self.path_bar())
        self.shot("en-code-shown")

        # Find from the top of the text.
        memo = self.memo()
        self.focus(memo)
        memo.queryText().setCaretOffset(0)
        self.bus.press(self.toolbar("Find"))
        find_dlg = self.dialog("Find")
        set_text(self.control("text", "Find what", root=find_dlg), "counter", "the search text")
        self.bus.press(self.control("push button", "Find Next", root=find_dlg))
        first = self.memo_text().lower().index("counter")

        def selection():
            t = self.memo().queryText()
            return t.getNSelections() == 1 and t.getSelection(0) == (first, first + len("counter"))
        poll("the first hit selected", selection)
        self.shot("en-find")
        self.bus.press(self.control("push button", "Cancel", root=find_dlg))
        self.no_dialog("Find")

        # Export through the English menu: the unchanged code comes back as the file that was added
        # (its LF line breaks and the break after its last line, as its source record says).
        exported = os.path.join(self.files, "exported.pas")
        self.bus.press(self.menu_item("File", "Save Code to File"))
        self.file_dialog(exported, "Save")
        written = UNIT_TEXT.encode()
        poll("the exported file", lambda: os.path.exists(exported) and read(exported) == written)
        self.shot("en-exported")
        self.program.close()

    def import_folder(self):
        """文件 > 导入文件夹...: a folder of units in three encodings, one group per folder; the
        summary, and every character in the store."""
        root = os.path.join(self.files, "legacy")
        units = {
            "Latin.pas": ("unit Latin;\r\n// Größe der Fläche, façade\r\nend.\r\n", "cp1252"),
            "Chinese.pas": ("unit Chinese;\n// 这是一个测试单元，用于计算窗口的大小。\nend.\n", "gbk"),
            os.path.join("sub", "Wide.Unit.pas"): ("unit Wide.Unit;\rend.", "utf-8-sig"),
        }
        for name, (text, encoding) in units.items():
            os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
            with open(os.path.join(root, name), "wb") as f:
                f.write(text.encode(encoding))
        with open(os.path.join(root, "Program.pas"), "wb") as f:
            f.write(b"MZ\x90\x00\x03\x00\x00\x00" + bytes(200))

        self.bus.press(self.menu_item("文件", "导入文件夹..."))
        dlg = self.dialog("导入文件夹")
        set_text(self.control("text", "文件夹", root=dlg), root, "the folder")
        click(self.control("radio button", "每个文件夹一个组", root=dlg))
        poll("one group per folder", lambda: has_state(find(dlg, "radio button", "每个文件夹一个组"),
                                                          pyatspi.STATE_CHECKED))
        self.shot("import-folder-dialog")
        self.press_and_confirm(dlg, "确定")
        summary = poll("the import summary", lambda: self.shown_dialog("导入结果"), timeout=60)
        counts = " ".join(name_of(l) for l in find_all(summary, "label"))
        check("已导入: 3 个文件 (共找到 4 个)" in counts, f"the summary's counts: {counts!r}")
        self.shot("import-summary")
        listing = text_of(self.control("text", "导入结果列表", root=summary))
        check("Program.pas: 二进制文件" in listing, f"the binary file is listed with its reason: {listing!r}")
        self.bus.press(self.control("push button", "复制到剪贴板", root=summary))
        self.press_and_confirm(summary, "关闭")
        self.wait_rows("the imported groups", lambda r: "legacy" in r and "sub" in r, timeout=20)
        for group, names in (("legacy", ["Chinese", "Latin"]), ("sub", ["Wide.Unit"])):
            codes = poll(f"the codes of {group}", lambda: self.store.codes(group))
            check(sorted(c[0] for c in codes) == names, f"codes of {group}: {codes!r}")
            for name, stored, _ in codes:
                text = next(t for n, (t, _) in units.items() if os.path.basename(n).rsplit(".", 1)[0] == name)
                lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
                if lines[-1] == "":
                    lines.pop()
                expected = "".join(line + "\r\n" for line in lines).encode()
                check(stored == expected, f"{name}: stored {stored!r}, expected {expected!r}")
        self.shot("imported")

    def shown_dialog(self, name):
        for c in children(self.program.app):
            if role_name(c) in ("dialog", "alert") and name_of(c) == name and has_state(c, pyatspi.STATE_SHOWING):
                return c
        return None

    def find_everywhere(self, lines):
        """Search across every code: the panel lists the hits by code while typing; Return on a hit
        opens it with the hit selected, F4 goes to the next. Quick open (Ctrl+P) opens a code by
        part of its name."""
        self.bus.press(self.toolbar("全局搜索."))
        set_text(self.control("text", "搜索内容"), "FTotal", "the search text")
        results = self.control("tree", "搜索结果")
        expected = [f"{GROUP} > {RENAMED} (3)", "7: FTotal: Integer;", "10: property Total: Integer read FTotal;",
                    "17: Inc(FTotal);"]

        def listed():
            return [name_of(c) for c in children(results) if role_name(c) == "table cell"]
        poll_equal("the hits listed by code", listed, expected)
        self.shot("global-search")

        def selected_at(line):
            start = sum(len(l) + 1 for l in lines[:line]) + lines[line].index("FTotal")
            t = self.memo().queryText()
            return t.getNSelections() == 1 and t.getSelection(0) == (start, start + len("FTotal"))
        click(poll("the hit row", lambda: find(results, "table cell", expected[2], max_depth=1)))
        press_key(KEY_RETURN)
        poll("the hit of line 10 selected in the editor", lambda: selected_at(10))
        self.shot("search-hit-opened")
        press_key(KEY_F4)
        poll("F4: the hit of line 17 selected", lambda: selected_at(17))

        # Quick open, from a group row (no code shown).
        self.select_row("DefaultGroup")
        poll("no code shown", lambda: self.memo_text() == "")
        press_chord(MOD_CONTROL, ord("p"))
        field = self.control("text", "代码名")
        poll("the quick open field focused", lambda: has_state(field, pyatspi.STATE_FOCUSED))
        set_text(field, "计数", "the name typed")
        codes = self.control("list", "匹配的代码")
        poll("the code listed", lambda: [name_of(c) for c in children(codes)][:1] == [f"{RENAMED}  —  {GROUP}"])
        self.shot("quick-open")
        press_key(KEY_RETURN)
        poll("the code opened", lambda: self.memo_text() == "\n".join(lines))
        poll("its name in the path bar", lambda: RENAMED in self.path_bar())

    def keep_and_copy(self):
        """An edit not saved is asked about when the user leaves it; the store is backed up, its
        groups exported to a folder, and a compaction leaves a safety copy beside it."""
        self.expand_all(["DefaultGroup", GROUP, RENAMED])
        self.select_row(RENAMED)
        memo = self.memo()
        poll("the code in the editor", lambda: self.memo_text().startswith("unit Total.Tools;"))
        before = self.memo_text()
        self.focus(memo)
        memo.queryText().setCaretOffset(memo.queryText().characterCount)
        type_text("\n" + UNSAVED_LINE)
        poll("the typed line in the editor", lambda: self.memo_text() == before + "\n" + UNSAVED_LINE)
        self.shot("unsaved-edit")
        click(self.row("DefaultGroup"))
        question = self.dialog(roles=("alert", "dialog"))
        message = " ".join(name_of(l) for l in find_all(question, "label"))
        check("保存对代码的修改?" in message, f"the question asked: {message!r}")
        self.shot("save-question")
        self.bus.press(self.control("push button", "保存", root=question))
        poll("the question to close", lambda: not has_state(question, pyatspi.STATE_SHOWING))
        kept = (before + "\n" + UNSAVED_LINE).replace("\n", "\r\n").encode()
        poll_equal("the edit saved on leaving it", lambda: self.store.codes(GROUP)[0][1], kept)

        # 文件 > 备份数据库...: a copy that opens under the program's key, with the same codes.
        backup = os.path.join(self.files, "backup.db3")
        self.bus.press(self.menu_item("文件", "备份数据库"))
        self.file_dialog(backup, "Save")
        done = self.dialog("备份数据库")
        self.shot("backup-done")
        self.bus.press(self.control("push button", "确定", root=done))
        poll("the message to close", lambda: not has_state(done, pyatspi.STATE_SHOWING))
        check(Store(backup).codes(GROUP) == self.store.codes(GROUP), "the backup holds the store's codes")

        # 文件 > 导出全部...: a folder per group, a file per code.
        folder = os.path.join(self.files, "all")
        os.makedirs(folder)
        self.bus.press(self.menu_item("文件", "导出全部"))
        self.file_dialog(folder, "Choose", "Directory:")
        summary = self.dialog("导出全部")
        self.shot("export-all-summary")
        self.bus.press(self.control("push button", "确定", root=summary))
        poll("the summary to close", lambda: not has_state(summary, pyatspi.STATE_SHOWING))
        unit = os.path.join(folder, GROUP, RENAMED + ".pas")
        check(os.path.isdir(os.path.join(folder, "DefaultGroup")), "a folder for the default group")
        # Written as the file it was added from: UTF-8 without a mark, LF, a break after the last line.
        check(read(unit) == (before + "\n" + UNSAVED_LINE + "\n").encode(), f"the exported unit {unit}")

        # Compaction: a safety copy in "Backups" beside the store first.
        backups = os.path.join(self.data, "Backups")
        self.bus.press(self.toolbar("整理清除数据库."))
        copies = poll("a safety copy", lambda: os.path.isdir(backups) and
                      [n for n in os.listdir(backups) if n.startswith("CodeData ") and n.endswith(".db3")])
        check(Store(os.path.join(backups, copies[0])).codes(GROUP) == self.store.codes(GROUP),
              "the safety copy holds the store's codes")
        self.shot("compacted")

    def dump_windows(self, path):
        """Writes what the accessibility bus shows of the program, for the failure report."""
        if self.program.app is None:
            return
        with open(path, "w", encoding="utf-8") as f:
            for node in walk(self.program.app, max_depth=14):
                states = [str(s).split("_")[-1].split(" ")[0] for s in node.getState().getStates()]
                f.write(f"{role_name(node)} '{name_of(node)}' {' '.join(states)}\n")

    def combo(self, dlg, object_name):
        """One of the add-code dialog's lists. A combo box is named by its current item, so they
        are told apart by place: the version list stands above the group list, the encoding list
        right of the group list (the list of several files is hidden here)."""
        boxes = [b for b in find_all(dlg, "combo box") if has_state(b, pyatspi.STATE_SHOWING)]
        if len(boxes) != 3:
            return None
        boxes.sort(key=lambda b: tuple(reversed(b.queryComponent().getPosition(pyatspi.DESKTOP_COORDS))))
        return boxes[{"Cb_DelphiVersion": 0, "Cb_Nodes": 1, "Cb_Encoding": 2}[object_name]]

    def choose(self, combo, index):
        """Chooses an item of a combo box as the keyboard does: open it, Home, Down, Return."""
        self.bus.press(combo, "ShowMenu")
        poll("the list open", lambda: any(has_state(c, pyatspi.STATE_SHOWING) for c in children(combo)))
        press_key(KEY_HOME)
        for _ in range(index):
            press_key(KEY_DOWN)
        press_key(KEY_RETURN)


def replace_nocase(line, old, new):
    out, i = [], 0
    low = line.lower()
    while True:
        j = low.find(old, i)
        if j < 0:
            out.append(line[i:])
            return "".join(out)
        out.append(line[i:j])
        out.append(new)
        i = j + len(old)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check(condition, what):
    if not condition:
        raise E2EFailure(f"check failed: {what}")


def main():
    exe, work, shots = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    os.makedirs(shots, exist_ok=True)

    def too_long(signum, frame):
        raise E2EFailure(f"the test ran longer than {OVERALL_LIMIT} s")
    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(OVERALL_LIMIT)

    english = os.environ.get("SNIPPORA_E2E_LANG") == "en"
    steps = Steps(exe, work, shots, ["--lang", "en"] if english else [])
    try:
        if english:
            steps.run_english()
        else:
            steps.run()
    except Exception:
        try:
            steps.shot("FAILED")
            steps.dump_windows(os.path.join(work, "windows-at-failure.txt"))
        except Exception:
            pass
        raise
    finally:
        signal.alarm(0)
        steps.program.kill()
    log("passed")


if __name__ == "__main__":
    main()
