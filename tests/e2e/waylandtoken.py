"""An activation token from a Wayland compositor, as a desktop's launcher
asks for one before it starts a program (xdg_activation_v1), spoken over the
compositor's socket directly: a few requests and events of the wire protocol,
no client library."""
import os
import socket
import struct


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def _message(object_id, opcode, payload=b""):
    return struct.pack("<II", object_id, (8 + len(payload)) << 16 | opcode) + payload


class _Connection:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(5)
        self.sock.connect(path)
        self.buffer = b""

    def send(self, data):
        self.sock.sendall(data)

    def events(self):
        """Yields (object, opcode, payload) as they come."""
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < (struct.unpack_from("<I", self.buffer, 4)[0] >> 16):
                chunk = self.sock.recv(4096)
                if not chunk:
                    raise ConnectionError("the compositor closed the connection")
                self.buffer += chunk
            object_id, word = struct.unpack_from("<II", self.buffer)
            size = word >> 16
            payload, self.buffer = self.buffer[8:size], self.buffer[size:]
            yield object_id, word & 0xFFFF, payload


def _read_string(payload, at):
    length = struct.unpack_from("<I", payload, at)[0]
    text = payload[at + 4:at + 4 + length - 1].decode()
    return text, at + 4 + length + (-length % 4)


def activation_token(runtime_dir, display):
    """A fresh token; raises when the compositor offers no xdg_activation_v1."""
    connection = _Connection(os.path.join(runtime_dir, display))
    display_id, registry, callback, activation, token = 1, 2, 3, 4, 5
    connection.send(_message(display_id, 1, struct.pack("<I", registry)) +  # get_registry
                    _message(display_id, 0, struct.pack("<I", callback)))   # sync
    offered = None
    for object_id, opcode, payload in connection.events():
        if object_id == registry and opcode == 0:  # global
            name = struct.unpack_from("<I", payload)[0]
            interface, _ = _read_string(payload, 4)
            if interface == "xdg_activation_v1":
                offered = name
        elif object_id == callback and opcode == 0:
            break
        elif object_id == display_id and opcode == 0:
            raise RuntimeError("the compositor refused a request")
    if offered is None:
        raise RuntimeError("the compositor offers no xdg_activation_v1")
    connection.send(_message(registry, 0, struct.pack("<I", offered) + _string("xdg_activation_v1") +
                             struct.pack("<II", 1, activation)) +          # bind
                    _message(activation, 1, struct.pack("<I", token)) +    # get_activation_token
                    _message(token, 3))                                    # commit
    for object_id, opcode, payload in connection.events():
        if object_id == token and opcode == 0:  # done
            return _read_string(payload, 0)[0]
        if object_id == display_id and opcode == 0:
            raise RuntimeError("the compositor refused the token's request")
