#!/usr/bin/env python3
"""An SMTP server on 127.0.0.1 that keeps every mail it receives in the folder
named by the first argument. Prints its port, then runs until stdin closes."""

import os
import socket
import sys

from aiosmtpd.controller import Controller

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mailstore import keep  # noqa: E402


class Keep:
    def __init__(self, folder):
        self.folder = folder

    async def handle_DATA(self, server, session, envelope):
        keep(self.folder, envelope.original_content, list(envelope.rcpt_tos))
        return '250 Message accepted'


def free_port() -> int:
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


controller = Controller(Keep(sys.argv[1]), hostname='127.0.0.1', port=free_port())
controller.start()
print(controller.port, flush=True)
try:
    sys.stdin.read()
finally:
    controller.stop()
