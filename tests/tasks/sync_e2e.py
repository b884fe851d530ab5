#!/usr/bin/env python3
"""A running `olvero-widgets sync` as task lists change around it.

usage: sync_e2e.py TOOL CASE

Cases:
  files     a vdir folder written as vdirsyncer writes it (a temporary file renamed over), a
            todo.txt edited in place and replaced by rename, a half-written file that must not
            empty the widget, and sources.ini changed while sync runs
  midnight  a clock started by --now two seconds before midnight: the document follows the day
  eds       Evolution Data Server's own daemons on a private session bus: tasks created,
            edited, completed and deleted through libecal, and task lists added, disabled,
            enabled and removed while sync runs; the document follows each
  caldav    a CalDAV server on loopback (radicale) behind an Evolution Data Server CalDAV
            list, as an online account makes one: its tasks, and its changes once the list is
            refreshed, reach the document

Every case owns its folders (and bus), and waits on the stored document, never on time alone.
Exit 77 when a program the case needs is missing."""

import base64
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

TOOL = sys.argv[1]
CASE = sys.argv[2]
SKIP = 77


class Session:
    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="olvero-sync-")
        self.env = dict(os.environ)
        for name in ("config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(self.root, name), mode=0o700)
        self.env.update(
            HOME=self.root,
            XDG_CONFIG_HOME=os.path.join(self.root, "config"),
            XDG_DATA_HOME=os.path.join(self.root, "data"),
            XDG_CACHE_HOME=os.path.join(self.root, "cache"),
            XDG_RUNTIME_DIR=os.path.join(self.root, "runtime"),
            DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.root, "no-bus"),
            LANGUAGE="",
            LC_ALL="C",
            # In sanitizer builds: what Evolution's libraries keep until exit is not the tool's leak.
            # The slow unwinder sees through libraries without frame pointers to the function the
            # suppression names.
            LSAN_OPTIONS="suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "eds.supp"),
            ASAN_OPTIONS=":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "fast_unwind_on_malloc=0"])),
        )
        self.store = os.path.join(self.root, "store.sqlite")
        self.processes = []
        os.makedirs(os.path.join(self.root, "config", "olvero-widgets"))

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def write(self, name, text):
        with open(self.path(name), "w") as out:
            out.write(text)

    def tool(self, *arguments):
        return subprocess.run([TOOL, "--store", self.store, *arguments], env=self.env, capture_output=True, text=True)

    def start_sync(self, *arguments):
        process = subprocess.Popen([TOOL, "--store", self.store, "sync", *arguments], env=self.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.processes.append(process)
        return process

    def document(self):
        got = self.tool("store", "get", "widget_reminders_data")
        return json.loads(got.stdout) if got.returncode == 0 else None

    def wait_for(self, what, condition, timeout=20):
        """Waits until condition(document) holds; the document is read as the widget reads it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            document = self.document()
            if document is not None and condition(document):
                return document
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what}; the document is {self.document()}")

    def stop(self):
        """Stops every sync still running; each must end cleanly on SIGTERM."""
        for process in self.processes:
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                _, err = process.communicate(timeout=10)
                expect(process.returncode == 0, f"sync exited {process.returncode} on SIGTERM: {err}")

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.root, ignore_errors=True)


def titles(document):
    return [item["title"] for item in document["reminders"]]


def vtodo(uid, summary, due, extra=""):
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VTODO\r\nUID:" + uid +
            "\r\nSUMMARY:" + summary + "\r\nDUE;VALUE=DATE:" + due + "\r\n" + extra + "END:VTODO\r\nEND:VCALENDAR\r\n")


def renamed_over(session, name, text):
    """As vdirsyncer writes: a temporary file in the same folder, renamed over the old one."""
    temporary = session.path(os.path.dirname(name), "." + os.path.basename(name) + ".tmp")
    with open(temporary, "w") as out:
        out.write(text)
    os.rename(temporary, session.path(name))


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def case_files(session):
    os.makedirs(session.path("calendars", "work"))
    session.write("config/olvero-widgets/sources.ini",
                  "[Work]\ntype=ics\npath=~/calendars/work\n\n[Home]\ntype=todotxt\npath=~/todo.txt\n")
    renamed_over(session, "calendars/work/a.ics", vtodo("a", "Report", "20261217"))
    session.write("todo.txt", "Call mum due:2026-12-17\n")
    process = session.start_sync("--now", "2026-12-17T09:00:00Z", "--time-zone", "Europe/Paris")
    session.wait_for("the first document", lambda d: titles(d) == ["Call mum", "Report"])

    renamed_over(session, "calendars/work/b.ics", vtodo("b", "Budget", "20261216"))
    session.wait_for("a file renamed into the folder", lambda d: titles(d) == ["Budget", "Call mum", "Report"])
    renamed_over(session, "calendars/work/b.ics", vtodo("b", "Budget", "20261216", "STATUS:COMPLETED\r\n"))
    session.wait_for("a file renamed over", lambda d: titles(d) == ["Call mum", "Report"])

    with open(session.path("todo.txt"), "a") as out:
        out.write("(A) Pay rent due:2026-12-17\n")
    session.wait_for("todo.txt edited in place", lambda d: titles(d) == ["Pay rent", "Call mum", "Report"])
    session.write("todo.new", "Water plants due:2026-12-17\n")
    os.rename(session.path("todo.new"), session.path("todo.txt"))
    session.wait_for("todo.txt replaced by rename", lambda d: titles(d) == ["Report", "Water plants"])

    # Half a file: its task stays until the file reads again.
    with open(session.path("calendars/work/a.ics"), "w") as out:
        out.write(vtodo("a", "Report", "20261217")[:40])
    session.wait_for("a renamed file after a half-written one",
                     lambda d: renamed_over(session, "calendars/work/c.ics", vtodo("c", "Cards", "20261217")) or
                     titles(d) == ["Cards", "Report", "Water plants"])
    renamed_over(session, "calendars/work/a.ics", vtodo("a", "Report v2", "20261217"))
    session.wait_for("the file read again", lambda d: titles(d) == ["Cards", "Report v2", "Water plants"])

    session.write("config/olvero-widgets/sources.ini", "[Home]\ntype=todotxt\npath=~/todo.txt\n")
    session.wait_for("sources.ini changed", lambda d: titles(d) == ["Water plants"])

    process.send_signal(signal.SIGTERM)
    _, err = process.communicate(timeout=10)
    expect(process.returncode == 0, f"sync exited {process.returncode}: {err}")
    half = session.path("calendars/work/a.ics")
    expect(f"olvero-widgets: Work: {half}: not a whole iCalendar file" in err, f"no line for the half file: {err}")
    expect("olvero-widgets: Work: reads again" in err, f"no line for the file reading again: {err}")


def case_midnight(session):
    session.write("todo.txt", "Today due:2026-12-17\nTomorrow due:2026-12-18\n")
    session.write("config/olvero-widgets/sources.ini", "[Home]\ntype=todotxt\npath=~/todo.txt\n")
    session.start_sync("--now", "2026-12-17T22:59:58Z", "--time-zone", "Europe/Berlin")
    session.wait_for("the evening", lambda d: d["date"] == "2026-12-17" and titles(d) == ["Today"])
    document = session.wait_for("midnight", lambda d: d["date"] == "2026-12-18")
    expect(titles(document) == ["Today", "Tomorrow"], f"after midnight: {document}")
    expect(document["reminders"][0].get("reminderTime") == "Dec 17", f"overdue date: {document}")
    session.stop()


def eds_task_lists(session):
    from gi.repository import ECal, EDataServer, ICalGLib

    registry = EDataServer.SourceRegistry.new_sync(None)
    source = registry.ref_builtin_task_list()
    # The clients wait a second at most for "online", which this thread, running no main
    # loop, never hears (30 s each); the local backend does not need it.
    client = ECal.Client.connect_sync(source, ECal.ClientSourceType.TASKS, 1, None)
    today = "20261217"

    def component(uid, summary, extra=""):
        return ICalGLib.Component.new_from_string(
            "BEGIN:VTODO\r\nUID:" + uid + "\r\nSUMMARY:" + summary + "\r\nDUE;VALUE=DATE:" + today + "\r\n" + extra +
            "END:VTODO\r\n")

    ok, uid = client.create_object_sync(component("first", "Written in Evolution"), ECal.OperationFlags.NONE, None)
    expect(ok, "could not create a task")

    once = session.tool("sync", "--once", "--now", "2026-12-17T09:00:00Z", "--time-zone", "Europe/Paris")
    expect(once.returncode == 0, f"sync --once: {once.returncode} {once.stderr}")
    expect(titles(session.document()) == ["Written in Evolution"], f"sync --once: {session.document()}")
    listed = json.loads(session.tool("sources", "list", "--json", "--now", "2026-12-17T09:00:00Z").stdout)
    expect(listed == {"sources": [{"name": "Tasks", "type": "eds", "state": "ok", "error": None, "tasks": 1}]},
           f"sources list: {listed}")

    session.start_sync("--now", "2026-12-17T09:00:00Z", "--time-zone", "Europe/Paris")
    client.modify_object_sync(component(uid, "Edited in Evolution"), ECal.ObjModType.ALL,
                              ECal.OperationFlags.NONE, None)
    session.wait_for("an edit", lambda d: titles(d) == ["Edited in Evolution"])
    ok, second = client.create_object_sync(component("second", "Another"), ECal.OperationFlags.NONE, None)
    session.wait_for("a new task", lambda d: titles(d) == ["Another", "Edited in Evolution"])
    client.modify_object_sync(component(uid, "Edited in Evolution", "STATUS:COMPLETED\r\nPERCENT-COMPLETE:100\r\n"),
                              ECal.ObjModType.ALL, ECal.OperationFlags.NONE, None)
    session.wait_for("a task completed", lambda d: titles(d) == ["Another"])
    client.remove_object_sync(second, None, ECal.ObjModType.ALL, ECal.OperationFlags.NONE, None)
    document = session.wait_for("a task deleted", lambda d: titles(d) == [])
    expect(document["total"] == 0, f"after the delete: {document}")

    # Task lists that come and go while sync runs, as an account added in Evolution or
    # GNOME Online Accounts makes them: a new list is followed, a disabled or removed one's
    # tasks go.
    added = EDataServer.Source.new(None, None)
    added.set_parent("local-stub")
    added.set_display_name("Errands")
    added.get_extension(EDataServer.SOURCE_EXTENSION_TASK_LIST).set_backend_name("local")
    registry.commit_source_sync(added, None)
    errands = ECal.Client.connect_sync(registry.ref_source(added.get_uid()), ECal.ClientSourceType.TASKS, 1,
                                       None)
    errands.create_object_sync(component("errand", "Post a letter"), ECal.OperationFlags.NONE, None)
    session.wait_for("a list added while sync runs", lambda d: titles(d) == ["Post a letter"])
    errands_source = registry.ref_source(added.get_uid())
    errands_source.set_enabled(False)
    errands_source.write_sync(None)
    session.wait_for("the list disabled", lambda d: titles(d) == [])
    errands_source.set_enabled(True)
    errands_source.write_sync(None)
    session.wait_for("the list enabled again", lambda d: titles(d) == ["Post a letter"])
    errands_source.remove_sync(None)
    session.wait_for("the list removed", lambda d: titles(d) == [])
    session.stop()


def on_eds_bus(session, case):
    """Runs case(session, gi) with Evolution Data Server's daemons on a private session bus; 77
    when they or libecal's introspection data are missing."""
    daemon = shutil.which("dbus-daemon")
    if daemon is None or not os.path.exists("/usr/share/dbus-1/services/org.gnome.evolution.dataserver.Sources5.service"):
        print("dbus-daemon or evolution-data-server is not installed")
        return SKIP
    try:
        import gi
        gi.require_version("ECal", "2.0")
        gi.require_version("EDataServer", "1.2")
        gi.require_version("ICalGLib", "3.0")
    except (ImportError, ValueError) as error:
        print(f"libecal's introspection data is missing: {error}")
        return SKIP
    bus = subprocess.Popen([daemon, "--session", "--nofork", "--print-address=1"], env=session.env,
                           stdout=subprocess.PIPE, text=True, start_new_session=True)
    try:
        address = bus.stdout.readline().strip()
        session.env["DBUS_SESSION_BUS_ADDRESS"] = address
        session.env["GSETTINGS_BACKEND"] = "memory"
        os.environ.update({k: session.env[k] for k in (
            "DBUS_SESSION_BUS_ADDRESS", "GSETTINGS_BACKEND", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
            "XDG_CACHE_HOME", "XDG_RUNTIME_DIR")})
        from gi.repository import Gio

        # The test outlives its bus: GLib would end it with SIGTERM when the bus goes away.
        Gio.bus_get_sync(Gio.BusType.SESSION, None).set_exit_on_close(False)
        case(session)
    finally:
        for process in session.processes:
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                process.wait(10)
        # The bus and the daemons it started share the bus's process group. The libraries this
        # test loaded raise SIGTERM in it when their bus connection closes: that is ignored.
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        os.killpg(bus.pid, signal.SIGTERM)
        bus.wait(10)
    return 0




def case_eds(session):
    return on_eds_bus(session, eds_task_lists)


def caldav_account(session, server, base):
    """An account's task list on a CalDAV server behind Evolution Data Server, as GNOME Online
    Accounts or Evolution makes one: what the server holds reaches the document, and so does
    what changes there once Evolution refreshes the list."""
    from gi.repository import ECal, EDataServer, GLib

    registry = EDataServer.SourceRegistry.new_sync(None)
    account = EDataServer.Source.new(None, None)
    account.set_parent("caldav-stub")
    account.set_display_name("Work account")
    account.get_extension(EDataServer.SOURCE_EXTENSION_TASK_LIST).set_backend_name("caldav")
    authentication = account.get_extension(EDataServer.SOURCE_EXTENSION_AUTHENTICATION)
    authentication.set_host("127.0.0.1")
    authentication.set_port(int(base.split(":")[2].split("/")[0]))
    authentication.set_user("alice")
    account.get_extension(EDataServer.SOURCE_EXTENSION_WEBDAV_BACKEND).set_uri(GLib.Uri.parse(base, GLib.UriFlags.NONE))
    registry.commit_source_sync(account, None)
    session.write("config/olvero-widgets/sources.ini", "[Work]\ntype=eds\nlists=Work account\n")

    # The list's backend tells that it has reached its server as a signal: sync --once hears it
    # rather than waiting out the 30 s it allows an unreachable server.
    once = subprocess.run([TOOL, "--store", session.store, "sync", "--once", "--now", "2026-12-17T09:00:00Z",
                           "--time-zone", "Europe/Paris"], env=session.env, capture_output=True, text=True, timeout=20)
    expect(once.returncode == 0, f"sync --once: {once.returncode} {once.stderr}")
    expect(titles(session.document()) == ["From the server"], f"sync --once: {session.document()}")

    session.start_sync("--now", "2026-12-17T09:00:00Z", "--time-zone", "Europe/Paris")
    session.wait_for("the server's task", lambda d: titles(d) == ["From the server"])
    server.put("b.ics", vtodo("caldav-b", "Added on the server", "20261217"))
    server.put("a.ics", vtodo("caldav-a", "From the server", "20261217", "STATUS:COMPLETED\r\n"))
    client = ECal.Client.connect_sync(registry.ref_source(account.get_uid()), ECal.ClientSourceType.TASKS, 1, None)
    client.refresh_sync(None)
    session.wait_for("the server's changes", lambda d: titles(d) == ["Added on the server"])
    session.stop()


class Radicale:
    """A CalDAV server on loopback with one task collection, alice/tasks, and no passwords."""

    def __init__(self, session):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        storage = session.path("radicale")
        collection = os.path.join(storage, "collection-root", "alice", "tasks")
        os.makedirs(collection)
        with open(os.path.join(collection, ".Radicale.props"), "w") as props:
            json.dump({"tag": "VCALENDAR", "C:supported-calendar-component-set": "VTODO"}, props)
        session.write("radicale.conf", f"[server]\nhosts = 127.0.0.1:{port}\n[auth]\ntype = none\n"
                      f"[storage]\nfilesystem_folder = {storage}\n[rights]\ntype = authenticated\n")
        self.base = f"http://127.0.0.1:{port}/alice/tasks/"
        # The port is free again once probed: another process may take it first, and then
        # this server fails to start and the case says so.
        self.process = subprocess.Popen(["/usr/bin/python3", "-m", "radicale", "--config", session.path("radicale.conf")],
                                        env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def put(self, name, text):
        request = urllib.request.Request(self.base + name, data=text.encode(), method="PUT", headers={
            "Content-Type": "text/calendar", "Authorization": "Basic " + base64.b64encode(b"alice:x").decode()})
        return urllib.request.urlopen(request, timeout=10).status

    def wait_until_up(self):
        deadline = time.monotonic() + 20
        while True:
            try:
                return self.put("a.ics", vtodo("caldav-a", "From the server", "20261217"))
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise AssertionError(f"radicale did not start: {self.process.stderr.read()}")
                time.sleep(0.05)

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def case_caldav(session):
    if subprocess.run(["/usr/bin/python3", "-c", "import radicale"], capture_output=True).returncode != 0:
        print("radicale is not installed")
        return SKIP
    server = Radicale(session)
    try:
        server.wait_until_up()
        return on_eds_bus(session, lambda session: caldav_account(session, server, server.base))
    finally:
        server.stop()


def main():
    cases = {"files": case_files, "midnight": case_midnight, "eds": case_eds, "caldav": case_caldav}
    session = Session()
    try:
        status = cases[CASE](session) or 0
    finally:
        session.close()
    if status == 0:
        print(f"sync_e2e {CASE}: passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
