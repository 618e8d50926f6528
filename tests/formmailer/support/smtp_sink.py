#!/usr/bin/env python3
"""An SMTP server on 127.0.0.1 that keeps every mail it receives in the folder
named by the first argument and refuses recipients that contain the second
argument, if given. With --hang it accepts connections and never answers.
Prints its port, then runs until stdin closes."""

import os
import socket
import sys

from aiosmtpd.controller import Controller

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mailstore import keep  # noqa: E402


class Keep:
    def __init__(self, folder, refused):
        self.folder = folder
        self.refused = refused

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refused and self.refused in address:
            return '550 5.1.1 Mailbox unavailable'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        keep(self.folder, envelope.original_content, list(envelope.rcpt_tos))
        return '250 Message accepted'


def free_port() -> int:
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


args = [arg for arg in sys.argv[1:] if arg != '--hang']
if '--hang' in sys.argv:
    # A server that takes the connection and says nothing, as a stuck one does.
    with socket.socket() as listener:
        listener.bind(('127.0.0.1', 0))
        listener.listen(16)
        print(listener.getsockname()[1], flush=True)
        sys.stdin.read()
    sys.exit(0)

controller = Controller(Keep(args[0], args[1] if len(args) > 1 else ""), hostname='127.0.0.1', port=free_port())
controller.start()
print(controller.port, flush=True)
try:
    sys.stdin.read()
finally:
    controller.stop()
