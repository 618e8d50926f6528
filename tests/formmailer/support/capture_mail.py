#!/usr/bin/env python3
"""sendmail_path for PHP: keeps the mail that PHP's mail() hands over in the
folder named by the first argument (sendmail's own options follow it)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mailstore import store  # noqa: E402

store(sys.argv[1], sys.stdin.buffer.read())
