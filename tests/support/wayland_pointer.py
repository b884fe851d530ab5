"""A pointer a test moves on a Wayland compositor, spoken straight on the compositor's socket.

Two compositors let a client feed them pointer input: KWin through `org_kde_kwin_fake_input`
(granted to any client when KWIN_WAYLAND_NO_PERMISSION_CHECKS is set), wlroots compositors such
as sway through `zwlr_virtual_pointer_manager_v1`. Both take positions in the compositor's
global (logical) coordinates. The requests need no file descriptors, so the wire protocol is
written here in a few lines rather than through a binding the machine may not have.

Every request is followed by a round trip (`wl_display.sync`): when a call returns, the
compositor has handled the input and sent its events to the client under the pointer."""

import os
import socket
import struct

BUTTON_LEFT = 0x110  # BTN_LEFT


class Failure(Exception):
    pass


class Connection:
    def __init__(self, display):
        path = display if os.path.isabs(display) else os.path.join(os.environ["XDG_RUNTIME_DIR"], display)
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.next_id = 2
        self.buffer = b""
        self.globals = {}  # interface: (name, version)
        self.registry = self.new_id()
        self.send(1, 1, struct.pack("=I", self.registry))  # wl_display.get_registry
        self.roundtrip()

    def close(self):
        self.socket.close()

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, object_id, opcode, payload=b""):
        self.socket.sendall(struct.pack("=II", object_id, (8 + len(payload)) << 16 | opcode) + payload)

    def roundtrip(self):
        callback = self.new_id()
        self.send(1, 0, struct.pack("=I", callback))  # wl_display.sync
        while True:
            object_id, opcode, payload = self.receive()
            if object_id == 1 and opcode == 0:  # wl_display.error
                _, code = struct.unpack("=II", payload[:8])
                raise Failure(f"the compositor sent error {code}: {string_at(payload, 8)[0]}")
            if object_id == self.registry and opcode == 0:  # wl_registry.global
                name, = struct.unpack("=I", payload[:4])
                interface, end = string_at(payload, 4)
                version, = struct.unpack("=I", payload[end:end + 4])
                self.globals[interface] = (name, version)
            if object_id == callback and opcode == 0:  # wl_callback.done
                return

    def receive(self):
        while True:
            if len(self.buffer) >= 8:
                object_id, word = struct.unpack("=II", self.buffer[:8])
                size = word >> 16
                if len(self.buffer) >= size:
                    message, self.buffer = self.buffer[:size], self.buffer[size:]
                    return object_id, word & 0xFFFF, message[8:]
            chunk = self.socket.recv(65536)
            if not chunk:
                raise Failure("the compositor closed the connection")
            self.buffer += chunk

    def bind(self, interface, version):
        if interface not in self.globals:
            raise Failure(f"the compositor offers no {interface}")
        name, offered = self.globals[interface]
        new = self.new_id()
        self.send(self.registry, 0, struct.pack("=I", name) + wire_string(interface)
                  + struct.pack("=II", min(version, offered), new))
        return new


def wire_string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def string_at(payload, offset):
    length, = struct.unpack("=I", payload[offset:offset + 4])
    start = offset + 4
    return payload[start:start + length - 1].decode(), start + length + (-length % 4)


def fixed(value):
    return struct.pack("=i", round(value * 256))


class KWinPointer:
    """The pointer through KWin's fake input."""

    def __init__(self, display):
        self.connection = Connection(display)
        self.device = self.connection.bind("org_kde_kwin_fake_input", 4)
        self.connection.send(self.device, 0, wire_string("olvero test") + wire_string("end-to-end test"))

    def move(self, x, y):
        self.connection.send(self.device, 9, fixed(x) + fixed(y))  # pointer_motion_absolute
        self.connection.roundtrip()

    def button(self, pressed, button=BUTTON_LEFT):
        self.connection.send(self.device, 2, struct.pack("=II", button, 1 if pressed else 0))
        self.connection.roundtrip()

    def close(self):
        self.connection.close()


class WlrootsPointer:
    """The pointer through wlroots' virtual pointer, over a layout of `width` x `height`."""

    def __init__(self, display, width, height):
        self.connection = Connection(display)
        self.extent = (width, height)
        manager = self.connection.bind("zwlr_virtual_pointer_manager_v1", 1)
        self.device = self.connection.new_id()
        self.connection.send(manager, 0, struct.pack("=II", 0, self.device))  # on the default seat
        self.time = 0

    def frame(self, opcode, payload):
        self.time += 10
        self.connection.send(self.device, opcode, struct.pack("=I", self.time) + payload)
        self.connection.send(self.device, 4)  # frame
        self.connection.roundtrip()

    def move(self, x, y):
        self.frame(1, struct.pack("=IIII", round(x), round(y), *self.extent))  # motion_absolute

    def button(self, pressed, button=BUTTON_LEFT):
        self.frame(2, struct.pack("=II", button, 1 if pressed else 0))

    def close(self):
        self.connection.close()
