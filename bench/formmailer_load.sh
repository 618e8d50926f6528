#!/usr/bin/env bash
# The form-mailer's load run (bench/formmailer_load.mjs) and its CPU per order
# against a bare mail() floor (bench/formmailer_cpu.mjs), against the package
# of the given build (default: build/). ORDERS, CLIENTS (at most 4) and
# PHP_WORKERS may be set in the environment.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
export ORDIVO_EXPORT=$build/bin/ordivo-export
export ORDIVO_PYTHON=${ORDIVO_PYTHON:-/usr/bin/python3}
# playwright-core and the helpers live with the browser tests.
cd "$root/tests/browser"
node "$root/bench/formmailer_load.mjs"
node "$root/bench/formmailer_cpu.mjs"
