#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming them, when source files of ours lack the licence's SPDX line
# (scripts/add-spdx.sh says which files and where the line goes, and adds it).
set -euo pipefail
exec "$(cd "$(dirname "$0")" && pwd)/add-spdx.sh" --check
