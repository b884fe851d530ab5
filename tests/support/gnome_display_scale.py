"""The scale of the headless GNOME Shell's monitor, set through Mutter's display configuration
on the case's session bus (as GNOME's Settings does), for gnome_shell_session.Shell."""

from desktop_session import wait_for

DISPLAY_CONFIG = ("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig", "org.gnome.Mutter.DisplayConfig")
TEMPORARY = 1  # ApplyMonitorsConfig's method: for this session, without asking the user


def current_state(shell):
    reply = shell.bus.call_sync(*DISPLAY_CONFIG, "GetCurrentState", None, None, 0, 10000, None)
    return reply.unpack()


def set_scale(shell, scale):
    """Gives the shell's one monitor `scale` (mutter's physical layout allows whole scales whose
    logical size is at least 800x480: a 2560x1440 monitor for 2), and waits until mutter has."""
    serial, monitors, _, _ = current_state(shell)
    (connector, _, _, _), modes, _ = monitors[0]
    mode = next(m[0] for m in modes if m[6].get("is-current"))
    config = shell.GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})",
                                (serial, TEMPORARY, [(0, 0, float(scale), 0, True, [(connector, mode, {})])], {}))
    shell.bus.call_sync(*DISPLAY_CONFIG, "ApplyMonitorsConfig", config, None, 0, 10000, None)
    wait_for(f"the monitor at scale {scale}", lambda: [m[2] for m in current_state(shell)[2]] == [float(scale)])


def set_logical_scale(shell, scale):
    """Gives the shell's one monitor the supported scale nearest `scale` in mutter's logical layout
    (monitors sized in logical pixels, where fractional scales are offered: the shell must run with
    the experimental feature `scale-monitor-framebuffer`), and waits until mutter has. Returns the
    scale set."""
    serial, monitors, _, _ = current_state(shell)
    (connector, _, _, _), modes, _ = monitors[0]
    mode = next(m for m in modes if m[6].get("is-current"))
    chosen = min(mode[5], key=lambda supported: abs(supported - scale))
    logical_layout = 1
    config = shell.GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})",
                                (serial, TEMPORARY, [(0, 0, chosen, 0, True, [(connector, mode[0], {})])],
                                 {"layout-mode": shell.GLib.Variant("u", logical_layout)}))
    shell.bus.call_sync(*DISPLAY_CONFIG, "ApplyMonitorsConfig", config, None, 0, 10000, None)
    wait_for(f"the monitor at scale {chosen}", lambda: [m[2] for m in current_state(shell)[2]] == [chosen])
    return chosen
